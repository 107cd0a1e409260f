#pragma once

#include <string>

#include "jobs/RewardedVideo.h"
#include "platform/core/Component.h"

namespace lh {

// A rewarded-video controller without an ads backend: every video ends as `answer` says,
// "Watched" (the feature is called back at once), "NotLoaded" or "Error". It stands on
// "Assets/Ads/RewardedVideo" until a real ads backend takes its place, and serves tests.
class ScriptedRewardedVideo : public Component, public RewardedVideo {
  public:
    std::string answer = "Watched";
    std::string rewardKind;

    void SetRewardKind(const std::string& kind) override { rewardKind = kind; }
    void ShowVideo(GameObject* askingButton) override;

    void Fields(FieldReader& fields) override;
};

}  // namespace lh
