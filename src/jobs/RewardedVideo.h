#pragma once

#include <string>

namespace lh {

class GameObject;

// The rewarded-video controller on "Assets/Ads/RewardedVideo", as a feature asks it for a
// video. The reward kinds are "GetJob", "Double", "Rescue", "Repair", "Gas", "RepairService"
// and "GasService". Once a video has been watched the controller calls the feature back by
// kind (the job board's GetJobFromAd(false) for "GetJob", the result panel's DoubleReward for
// "Double"); a video that cannot be shown turns the asking button's text into "Ad not loaded"
// or "Video Error" and disables that button.
class RewardedVideo {
  public:
    virtual ~RewardedVideo() = default;

    virtual void SetRewardKind(const std::string& kind) = 0;
    // askingButton is the button that asked, where a failure is shown; it may be nullptr.
    virtual void ShowVideo(GameObject* askingButton) = 0;
};

}  // namespace lh
