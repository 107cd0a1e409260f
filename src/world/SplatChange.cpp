/*
 * Turns a terrain patch's material names into shared materials on demand and keeps the result
 * until its fields are read again.
 */
#include "world/SplatChange.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace lh {

const std::vector<std::shared_ptr<Material>>& SplatChange::detailedMaterials() {
    if (!isResolved_) {
        Renderer* renderer = engine().Get<Renderer>();
        resolved_.clear();
        for (const std::string& name : materials) {
            resolved_.push_back(renderer ? renderer->assets().FindMaterial(name)
                                         : std::make_shared<Material>(name));
        }
        // Without a renderer the list holds bare materials made from the names and stays
        // unresolved, so the next call builds it anew.
        isResolved_ = renderer != nullptr;
    }
    return resolved_;
}

void SplatChange::Fields(FieldReader& fields) {
    fields("materials", materials);
    isResolved_ = false;
}

}  // namespace lh
