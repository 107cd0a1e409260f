/*
 * Paints a truck and fits its accessories from the profile. SetUpgrade handles the paint first,
 * sharing one material between body and cab when their colours match, then passes each slot found
 * on the truck to FitAccessory with its template prefix and placement table. A missing node skips
 * just its own part of the work.
 */
#include "drive/TruckAssembly.h"

#include <fmt/format.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "profile/Prefs.h"

namespace lh {

namespace {

constexpr std::string_view kPaintProperty = "_DetailAlbedoMap";

// "Grey" is the bare body; a colour without a texture looks the same.
std::shared_ptr<Texture> PaintTexture(Engine& engine, std::string_view colour) {
    // A null texture clears the paint map, which leaves the bare body. Without a renderer the
    // result is the same.
    if (colour == "Grey") return nullptr;
    auto* renderer = engine.Get<Renderer>();
    if (!renderer) return nullptr;
    return renderer->assets().FindTexture(fmt::format("Truck/Colors/{}", colour));
}

// Null covers both a missing node and a node without a mesh renderer.
MeshRenderer* RendererAt(GameObject& truck, std::string_view path) {
    GameObject* node = truck.Find(path);
    return node ? node->GetComponent<MeshRenderer>() : nullptr;
}

}  // namespace

void TruckAssembly::SetUpgrade(Engine& engine, GameObject& truck) {
    MeshRenderer* body = RendererAt(truck, "Chassis/Body");
    MeshRenderer* head = RendererAt(truck, "Chassis/Head");
    const std::string top = Prefs::TruckTopColor();
    const std::string bottom = Prefs::TruckBottomColor();
    if (body) {
        if (bottom != top) {
            // Two colours need two materials, so the body is painted through its own material and
            // not through the shared one.
            body->material().SetTexture(kPaintProperty, PaintTexture(engine, bottom));
        } else if (head && !head->sharedMaterials().empty()) {
            // One material for both, so that a later change of the cab shows on the body.
            body->SetSharedMaterial(head->sharedMaterials().front());
        }
    }
    if (head) {
        if (Material* cab = head->sharedMaterial()) {
            // When the colours match, this also paints the body, which was given the cab's
            // material above.
            cab->SetTexture(kPaintProperty, PaintTexture(engine, top));
        }
    }

    const std::string name = Prefs::CurrentTruck();
    if (GameObject* slot = truck.Find("Chassis/Upgrade/Middle")) {
        FitAccessory(engine, *slot, "Truck/Upgrade/Middle/", Prefs::TruckMiddleItem(),
                     Custom::MiddleItemsPos(), name);
    }
    if (GameObject* slot = truck.Find("Chassis/Upgrade/Bottom")) {
        FitAccessory(engine, *slot, "Truck/Upgrade/Bottom/", Prefs::TruckBottomItem(),
                     Custom::BottomItemsPos(), name);
    }
    if (GameObject* slot = truck.Find("Chassis/Head/Upgrade/Top")) {
        FitAccessory(engine, *slot, "Truck/Upgrade/Top/", Prefs::TruckTopItem(),
                     Custom::TopItemsPos(), name);
    }
}

GameObject* TruckAssembly::FitAccessory(Engine& engine, GameObject& slot,
                                        std::string_view templatePrefix, int item,
                                        std::span<const Custom::UpgradePos> table,
                                        std::string_view truckName) {
    // The slot is emptied before the item is looked at, so item 0 removes the old accessory and a
    // repeated call does not stack a second one.
    for (std::size_t i = 0; i < slot.childCount(); ++i) {
        engine.world().Destroy(*slot.GetChild(i));
    }
    if (item == 0) return nullptr;
    // Item 2 with the prefix \"Truck/Upgrade/Top/\" asks for the template \"Truck/Upgrade/Top/2\".
    GameObject* accessory = engine.Instantiate(fmt::format("{}{}", templatePrefix, item), &slot);
    if (!accessory) return nullptr;
    if (const Custom::UpgradePos* row = Custom::Find(table, truckName, item)) {
        Transform& place = accessory->transform();
        // The row's values are local to the slot, so the accessory keeps its fit as the truck
        // moves.
        place.SetLocalPosition(row->pos);
        place.SetLocalRotation(Transform::FromEuler(row->rot));
        place.SetLocalScale(row->scale);
    }
    return accessory;
}

}  // namespace lh
