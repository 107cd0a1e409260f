/*
 * Gives a map object its look once, on Awake: a strip mesh along its spline if a line width is
 * set, then an unlit material in its colour. Later changes to either field are not picked up here.
 */
#include "jobs/MapShape.h"

#include <memory>

#include "drive/navigation/RouteLine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/kits/spline/Spline.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace lh {

void MapShape::Fields(FieldReader& fields) {
    fields("color", color)("lineWidth", lineWidth);
}

void MapShape::Awake() {
    if (lineWidth > 0) {
        const Spline* spline = GetComponent<Spline>();
        MeshFilter* filter = GetComponent<MeshFilter>();
        // A line needs two points; with fewer the filter keeps its mesh.
        if (spline && filter && spline->controlPointCount() >= 2) {
            filter->SetMesh(BuildRouteLine(*spline, lineWidth));
        }
    }
    if (MeshRenderer* renderer = GetComponent<MeshRenderer>()) {
        // Each shape makes its own material, so colours stay independent.
        auto paint = std::make_shared<Material>("Navigation/MenuMap", "Unlit");
        paint->SetColor(color);
        renderer->SetSharedMaterial(std::move(paint));
    }
}

}  // namespace lh
