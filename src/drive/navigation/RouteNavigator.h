#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drive/RouteNavigation.h"
#include "drive/navigation/NavPercentage.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lh {

class GameObject;
class Image;
class Init;
class Material;
class NavigationNetwork;
class Text;

// The current job's route, beside the driving-scene controller on the main camera. It lays
// the route as copies of the road network template's segments under a scene root
// "NavigationPath", places the destination's parking spot, and while the trailer is coupled
// measures every 3 seconds how much of the route the truck has covered: the remaining
// kilometres on the dashboard and its progress bar. The progress per segment is what the
// driving state saves, so a restarted game goes on where it stopped.
class RouteNavigator : public Component, public RouteNavigation {
  public:
    static constexpr float kMeasureInterval = 3.0f;    // scaled seconds
    static constexpr float kFirstMeasureDelay = 1.0f;  // after the route is shown
    static constexpr float kEntryReach = 120.0f;       // metres to an unstarted segment
    static constexpr float kCompletedFraction = 0.99f;

    // --- route state, read by the job menu, the rescue and the job's completion ----------
    Ref<GameObject> _navPath;
    std::vector<NavPercentage> navperc;
    bool _calculatePerc = false;
    float _percTotatlKm = 0;           // the job's kilometres
    float _navPercTotalLength = 0;     // metres of the counted segments
    float _navPercFinishedLength = 0;  // metres covered
    float _navYuzde = 0;               // progress in percent, 0..100
    Ref<Text> KMLeft;
    Ref<Text> KMLeftInside;
    bool isInside = false;
    Ref<Image> NavPercImage;

    // instantiate: lay the route (and the parking spot) anew; setActive: show it and start
    // measuring. (false, false) only forgets the measured progress.
    void SetNavigation(bool instantiate, bool setActive) override;
    // Nothing until the progress saved by the last run has been taken up, so that saving in
    // between keeps it; afterwards the progress text of navperc.
    std::optional<std::string> ProgressText() const override;

    // One measurement of the covered route: the records, the percentage, the texts and the
    // bar, as the measuring sequence does every 3 seconds.
    void MeasureProgress();
    // The job is over: measuring stops, the progress is forgotten here and in the profile,
    // the texts and the bar are cleared and the route is destroyed.
    void EndRoute();

    // The saved progress this run starts from; the controller's copy when there is one.
    const std::string& savedPercentage() const;

  protected:
    void Awake() override;

  private:
    Sequence CalculateNavigationLength();
    Sequence CalculateLeftLength();
    void LayRoute(bool shown);
    void PlaceParkingSpot();
    void StopMeasuring();
    void SetSavedPercentage(std::string text);
    std::optional<glm::vec3> TruckPosition() const;
    const NavigationNetwork* Network();

    Ref<Init> init_;
    std::string savedPercentage_;
    // The saved progress has not been taken up yet: saving must not overwrite it.
    bool restorePending_ = false;
    std::vector<SequenceId> sequences_;
    std::shared_ptr<const NavigationNetwork> network_;
    std::shared_ptr<Material> lineMaterial_;
};

}  // namespace lh
