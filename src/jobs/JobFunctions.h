#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lh {

class Image;
class Text;

// The job result panel "UI" -> "JobDone", and the parking prompt's modes. Completing a job
// pays it, raises levels, saves, and opens the panel: the game slows almost to a stop behind
// it, the pause music plays and the experience ring fills through every level gained.
class JobFunctions : public Component {
  public:
    Ref<Image> ring;
    Ref<Text> xpText;
    float xp = 0;
    float xp2lvl = 1000;
    float lastRealTime = 0;
    float time = 0;
    bool startAnimate = false;
    int lvlRaised = 0;
    int xpToLevelUp = 1000;
    int lvlBefore = 1;
    int xpBefore = 0;
    bool isProfileImgSet = false;
    float totalRew = 0;
    bool doubled = false;

    // Completes the current job; isAutoPark when the prompt's button did the parking (no
    // parking bonus). Nothing happens without a current job, so a job is paid once.
    void AutoPark(bool isAutoPark);
    // Slows the game behind the panel once the parking has settled.
    Sequence TimeStop();
    // Asks for a rewarded video that doubles the money of this job.
    void Double();
    // The video was watched: the job's money is paid once more.
    void DoubleReward();
    // Closes the panel and hands the game back to the pause mode's fade.
    void Continue();
    // The parking prompt: "slider", "wrong", or anything else for the auto-park button.
    void ShowParkUi(const std::string& item);

  protected:
    void Awake() override;
    void Update() override;

  private:
    void FindWidgets();
    void SetLevelText(int level);
    void SetXpText(float shown, float of);
};

}  // namespace lh
