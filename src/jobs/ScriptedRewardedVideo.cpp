/*
 * Answers a video request on the spot according to the answer field. SetRewardKind has to come
 * before ShowVideo, which calls the feature back before it returns.
 */
#include "jobs/ScriptedRewardedVideo.h"

#include "jobs/JobFunctions.h"
#include "jobs/JobList.h"
#include "jobs/JobScene.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/ui/Button.h"

namespace lh {

void ScriptedRewardedVideo::Fields(FieldReader& fields) {
    fields("answer", answer);
}

void ScriptedRewardedVideo::ShowVideo(GameObject* askingButton) {
    World& world = engine().world();
    // Anything but "Watched" is a failure, and any failure other than "NotLoaded" reads "Video
    // Error".
    if (answer != "Watched") {
        SetTextAt(askingButton, "Text", answer == "NotLoaded" ? "Ad not loaded" : "Video Error");
        if (Button* button = askingButton ? askingButton->GetComponent<Button>() : nullptr) {
            button->interactable = false;
        }
        return;
    }
    // Only these two kinds have a callback here; a watched video of another kind changes nothing.
    if (rewardKind == "GetJob") {
        GameObject* nav = world.Find("UI/SettingsPanel/Navigation");
        if (auto* board = nav ? nav->GetComponent<JobList>() : nullptr) board->GetJobFromAd(false);
    } else if (rewardKind == "Double") {
        GameObject* panel = BelowRoot(world, "UI", "JobDone");
        if (auto* done = panel ? panel->GetComponent<JobFunctions>() : nullptr)
            done->DoubleReward();
    }
}

}  // namespace lh
