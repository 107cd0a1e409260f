#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lh {

class AudioSource;

// Pause mode, on the pause button "UI/Pause": while the pause panel is open every sound of
// the scene is muted, the pause music loops and the navigation map shows; closing it brings
// the sounds back and eases the game's speed from a crawl back to normal.
class MenuEnable : public Component {
  public:
    // The pause music's clip; the job result panel plays it too.
    std::string song;
    // The navigation map, shown while the panel is open.
    Ref<GameObject> MenuNav;

    static constexpr double kCrawl = 0.02;
    static constexpr double kCrawlStep = 0.0004;

    void Enabled();
    // Does nothing unless this object is active (not while the scene is torn down).
    void Disabled();
    // From a crawl to time scale 1 in steps of 0.04 every 0.03 scaled seconds.
    Sequence FadeTimeScale();

    void Fields(FieldReader& fields) override;

  private:
    void SetChaseOrbit(bool orbit) const;

    Ref<AudioSource> music_;
};

}  // namespace lh
