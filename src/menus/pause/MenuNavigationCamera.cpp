/*
 * Swaps the scene's fog and ambient light for the map's own around one camera's drawing.
 * OnPreRender saves and overrides them, and OnPostRender writes them back, so the two have to run
 * as a pair.
 */
#include "menus/pause/MenuNavigationCamera.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/FindInScene.h"
#include "platform/render/RenderSettings.h"

namespace lh {

void MenuNavigationCamera::Fields(FieldReader& fields) {
    fields("bcolor", bcolor);
}

void MenuNavigationCamera::OnPreRender() {
    RenderSettings* lighting = FindInScene<RenderSettings>(engine().world());
    if (!lighting) return;
    // Saved before the override; otherwise the map's values would be restored.
    revertFogState = lighting->fog;
    acolor = lighting->ambientLight;
    skyColor_ = lighting->ambientSkyColor;
    lighting->fog = false;
    lighting->ambientLight = bcolor;
    lighting->ambientSkyColor = bcolor;
}

void MenuNavigationCamera::OnPostRender() {
    RenderSettings* lighting = FindInScene<RenderSettings>(engine().world());
    if (!lighting) return;
    lighting->fog = revertFogState;
    lighting->ambientLight = acolor;
    lighting->ambientSkyColor = skyColor_;
}

}  // namespace lh
