#pragma once

#include <optional>
#include <string>

namespace lh {

// The route of the current job, as the driving-scene controller asks for it. A component on
// the controller's object that implements this interface lays and measures the route; without
// one the scene starts without a route and the saved progress is left as it is.
class RouteNavigation {
  public:
    virtual ~RouteNavigation() = default;

    // instantiate lays the route (and the destination's parking spot); setActive shows it and
    // starts measuring the progress.
    virtual void SetNavigation(bool instantiate, bool setActive) = 0;
    // The progress text to store, or nothing when there is no progress to save.
    virtual std::optional<std::string> ProgressText() const = 0;
};

}  // namespace lh
