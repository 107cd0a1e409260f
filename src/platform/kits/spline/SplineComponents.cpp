/*
 * Ties the spline component types to their registry names, and some of their methods to names they
 * can be reached by; a changed string no longer matches content that uses the old one.
 */
#include "platform/kits/spline/SplineComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/kits/spline/Spline.h"
#include "platform/kits/spline/SplineController.h"

namespace lh {

void RegisterSplineComponents(ComponentRegistry& registry) {
    registry.Register<Spline>("Spline")
        .Method("Rebuild", &Spline::Rebuild)
        .Method("ComputeOrientation", &Spline::ComputeOrientation);
    registry.Register<SplineController>("SplineController")
        .Method("SetStartPosition", &SplineController::SetStartPosition)
        .Method("ComputeOrientation", &SplineController::ComputeOrientation);
}

}  // namespace lh
