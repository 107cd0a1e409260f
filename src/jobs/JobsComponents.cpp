/*
 * Ties the job cycle's component classes to the names by which the registry knows them, and some
 * of their methods to names as well. It has one entry point, which fills the registry it is handed
 * and keeps nothing itself.
 */
#include "jobs/JobsComponents.h"

#include "jobs/DeliverArea.h"
#include "jobs/JobFunctions.h"
#include "jobs/JobList.h"
#include "jobs/MapShape.h"
#include "jobs/OpenJobList.h"
#include "jobs/OrbitMap.h"
#include "jobs/ParkSpot.h"
#include "jobs/ScriptedRewardedVideo.h"
#include "jobs/SetCity.h"
#include "menus/pause/PauseComponents.h"
#include "platform/core/ComponentRegistry.h"

namespace lh {

void RegisterJobsComponents(ComponentRegistry& registry) {
    // The pause panel's components go into the same registry, so a caller needs only this one call
    // for both sets.
    RegisterPauseComponents(registry);
    // The strings are separate from the C++ names: a renamed method keeps its string, or content
    // using the old one no longer matches. GetJob is not bound here, so this entry offers no such
    // name.
    registry.Register<JobList>("JobList")
        .Method("SetList", &JobList::SetList)
        .Method("RefreshList", &JobList::RefreshList)
        .Method("Refresh", &JobList::Refresh)
        .Method("ShowJob", &JobList::ShowJob)
        .Method("CancelSelection", &JobList::CancelSelection)
        .Method("WatchAd", &JobList::WatchAd)
        .Method("GetJobFromAd", &JobList::GetJobFromAd)
        .Method("SetCurrentJobMenu", &JobList::SetCurrentJobMenu)
        .Method("CancelJob", &JobList::CancelJob);
    registry.Register<SetCity>("SetCity");
    registry.Register<OpenJobList>("OpenJobList").Method("ShowList", &OpenJobList::ShowList);
    registry.Register<OrbitMap>("OrbitMap");
    registry.Register<MapShape>("MapShape");
    registry.Register<DeliverArea>("DeliverArea");
    registry.Register<ParkSpot>("ParkSpot");
    registry.Register<JobFunctions>("JobFunctions")
        .Method("AutoPark", &JobFunctions::AutoPark)
        .Method("Double", &JobFunctions::Double)
        .Method("DoubleReward", &JobFunctions::DoubleReward)
        .Method("Continue", &JobFunctions::Continue)
        .Method("ShowParkUi", &JobFunctions::ShowParkUi);
    registry.Register<ScriptedRewardedVideo>("ScriptedRewardedVideo");
}

}  // namespace lh
