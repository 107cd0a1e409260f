/*
 * Assembles the shared street furniture from boxes and quads and returns it as one model. Most
 * meshes go the same way: a builder collects shapes, Take hands over the geometry, and one
 * primitive spanning its indices ties it to a material. The signal joins two builders instead,
 * because its pole and stop line use different materials. Templates refer to the meshes by name,
 * as in World/Street#Signal, so renaming one breaks those references.
 */
#include "StreetFurniture.h"

#include "Atlas.h"
#include "MeshBuilder.h"
#include "Signs.h"

namespace lh::worldgen {

Model StreetModel() {
    Model model;
    const glm::vec2 dark = PropUv(PropTile::SignBack);
    const glm::vec2 metal = PropUv(PropTile::Metal);

    MeshBuilder pole("Signal"), paint("Signal");
    pole.Box({0, 0, 0}, {0.14f, 3.3f, 0.14f}, 0.0f, metal, metal, {0, 0}, true);
    // The housing spans 2.2 to 3.25 m, which holds the lamps at 2.45, 2.75 and 3.05 m; its front
    // at z 0.15 lies just behind kSignalLampForward.
    pole.Box({0, 2.2f, 0.02f}, {0.38f, 1.05f, 0.26f}, 0.0f, dark, dark, {0, 0}, true);
    // The stop line across the lane, 0.5 m deep, on the road surface.
    const float y = 0.03f;
    paint.Quad({0.9f, y, -0.25f}, {0.9f, y, 0.25f}, {5.6f, y, 0.25f}, {5.6f, y, -0.25f},
               {kPaintColumn.u0, 0.0f}, {kPaintColumn.u1, 0.1f});
    model.meshes.push_back(
        JoinMeshes("Signal", {{pole.Take(), "World/Props"}, {paint.Take(), "World/Road"}}));

    MeshBuilder lamp("SignalLamp");
    lamp.Box({0, -0.11f, 0}, {0.22f, 0.22f, 0.05f}, 0.0f, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, true);
    ModelMesh signalLamp = lamp.Take();
    // The material stays empty because each placed lamp names its own, so red, amber and green
    // share this mesh.
    signalLamp.primitives.push_back({0, static_cast<std::uint32_t>(signalLamp.indices.size()), ""});
    model.meshes.push_back(std::move(signalLamp));

    MeshBuilder mast("LampPost");
    mast.Box({0, 0, 0}, {0.22f, kLampHeight + 0.2f, 0.22f}, 0.0f, metal, metal, {0, 0}, true);
    mast.Box({kLampReach * 0.5f, kLampHeight, 0}, {kLampReach, 0.14f, 0.14f}, 0.0f, metal, metal,
             {0, 0}, true);
    ModelMesh post = mast.Take();
    post.primitives.push_back({0, static_cast<std::uint32_t>(post.indices.size()), "World/Props"});
    model.meshes.push_back(std::move(post));

    MeshBuilder head("LampHead");
    head.Box({kLampReach, kLampHeight - 0.18f, 0}, {0.9f, 0.22f, 0.4f}, 0.0f, {0.5f, 0.5f},
             {0.5f, 0.5f}, {0, 0}, true);
    // The glass underneath, which is what the street sees.
    const float low = kLampHeight - 0.18f;
    head.Quad({kLampReach + 0.45f, low, -0.2f}, {kLampReach + 0.45f, low, 0.2f},
              {kLampReach - 0.45f, low, 0.2f}, {kLampReach - 0.45f, low, -0.2f}, {0.5f, 0.5f},
              {0.5f, 0.5f});
    ModelMesh lampHead = head.Take();
    lampHead.primitives.push_back(
        {0, static_cast<std::uint32_t>(lampHead.indices.size()), "World/LampHead"});
    model.meshes.push_back(std::move(lampHead));
    return model;
}

}  // namespace lh::worldgen
