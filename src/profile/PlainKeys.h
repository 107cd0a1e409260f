#pragma once

#include <string_view>

// Flags and counters that features keep directly in the plain store, beside the Prefs
// properties, so that the whole save format can be read in one place. Each is an int with
// default 0 unless its comment says otherwise. The strings are the save format: never change one.
namespace lh::plain_keys {

// Native screen width in pixels, recorded once at the first start.
inline constexpr std::string_view kScreenWidth = "width";
// Native screen height in pixels, recorded once at the first start.
inline constexpr std::string_view kScreenHeight = "height";
// Float: screen x of the steering-wheel control, recorded once; 0 means not recorded.
inline constexpr std::string_view kSteeringWheelX = "steerx";
// Float: screen y of the steering-wheel control, recorded once; 0 means not recorded.
inline constexpr std::string_view kSteeringWheelY = "steery";
// 1 once the notice of the first drive has been shown.
inline constexpr std::string_view kFirstDriveNoticeShown = "IeWrn";

// Menu starts counted for the rating prompt.
inline constexpr std::string_view kRatingPromptStarts = "Vote";
// 1 once the player has answered the rating prompt.
inline constexpr std::string_view kRatingPromptAnswered = "Voted";

// 1 once the quality preset has been chosen from the device's score.
inline constexpr std::string_view kQualityPresetChosen = "IsQualitySet";
// 1 once the device tier has been recorded.
inline constexpr std::string_view kDeviceTierRecorded = "IsQualitySet1";
// Device tier: 0 low, 1 medium, 2 high.
inline constexpr std::string_view kDeviceTier = "qlty";

// Number of collisions of the player's truck.
inline constexpr std::string_view kCollisionCount = "asdasakazaasdasdk3tim";
// 1 once the 10-collision achievement was reported.
inline constexpr std::string_view kTenCollisionsReported = "ahgjh33d4xgjgr4f";
// 1 once the 50-collision achievement was reported.
inline constexpr std::string_view kFiftyCollisionsReported = "ahgjh33d4xgjgr4f211";
// 1 once the 100-collision achievement was reported.
inline constexpr std::string_view kHundredCollisionsReported = "ahgjh33d4xgjgr4f21134xs";

// 1 once the achievement for owning every truck was reported.
inline constexpr std::string_view kAllTrucksReported = "trnasdbaoogn2sd";
// 1 once the achievement for owning every trailer was reported.
inline constexpr std::string_view kAllTrailersReported = "tra3xnasdbaoogn2sd";

// 1 once the achievement for the first completed job was reported.
inline constexpr std::string_view kOnTheRoadReported = "ondsad3k3kk3xylcn";
// 1 once the achievement for 20 completed jobs was reported.
inline constexpr std::string_view kEnthusiasticReported = "ask3xx45abdkl";
// 1 once the achievement for 50 completed jobs was reported.
inline constexpr std::string_view kWorkaholicReported = "asds323fftgyaner";
// 1 once the achievement for 1000 km driven on jobs was reported.
inline constexpr std::string_view kNewbieDriverReported = "r2rkzasd23kbardak";
// 1 once the achievement for 5000 km driven on jobs was reported.
inline constexpr std::string_view kTravelerReported = "asd223l23llosmn2saetr";
// 1 once the achievement for 10000 km driven on jobs was reported.
inline constexpr std::string_view kKingOfTheRoadsReported = "asd23asmtnssmmskx34";
// 1 once the achievement for reaching level 3 was reported.
inline constexpr std::string_view kBeginnerReported = "23mmasdm23bergksadse";
// 1 once the achievement for reaching level 7 was reported.
inline constexpr std::string_view kTruckerReported = "eldifsadm3m4mdsfm";
// 1 once the achievement for reaching level 12 was reported.
inline constexpr std::string_view kExpertReported = "oyna52ma34bilader";
// 1 once the achievement for 200 000 euros earned was reported.
inline constexpr std::string_view kBusinessmanReported = "isi423cnebak";
// 1 once the achievement for 500 000 euros earned was reported.
inline constexpr std::string_view kWealthyReported = "hadihadi233";

}  // namespace lh::plain_keys
