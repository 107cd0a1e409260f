/*
 * Checks that terrain patches swap between detail materials and plain grass as a moving trigger
 * box reaches and leaves them. The fixture puts the zone on a kinematic observer far from the
 * origin, and each test places a patch at the origin before driving the observer in small steps.
 * Real physics frames raise the trigger events, so layers and colliders matter here. Results are
 * compared as lists of material names.
 */
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "world/CheckSplat.h"
#include "world/SplatChange.h"
#include "world/zones/ZonesFixture.h"

namespace lh::test {
namespace {

// Names come in slot order, so a comparison covers the number of materials as well as their order.
std::vector<std::string> Names(MeshRenderer& renderer) {
    std::vector<std::string> names;
    for (const auto& material : renderer.sharedMaterials())
        names.push_back(material->name);
    return names;
}

// The CheckSplat zone rides on a kinematic observer, as it follows the camera in the game;
// terrain patches are static boxes at x = 0, and the observer drives past them along x.
class SplatTest : public ZonesTest {
  protected:
    SplatTest() {
        observer_ = &world().CreateObject("Observer");
        // The trigger reaches 10 m either side, here from -110 to -90, so it starts clear of a
        // patch at the origin.
        observer_->transform().SetPosition({-100, 0, 0});
        observer_->AddComponent<Rigidbody>().SetKinematic(true);
        auto& box = observer_->AddComponent<BoxCollider>();
        box.SetTrigger(true);
        box.SetSize({20, 20, 20});
        CheckSplat& zone = observer_->AddComponent<CheckSplat>();
        zone.grass = "Grass";
    }

    MeshRenderer& Patch(const std::string& name, int layer, bool withSplat) {
        GameObject& patch = world().CreateObject(name);
        patch.SetLayer(layer);
        patch.AddComponent<BoxCollider>().SetSize({4, 1, 4});
        MeshRenderer& renderer = patch.AddComponent<MeshRenderer>();
        // One placeholder material, so a patch that was never swapped can be told from one showing
        // detail or grass.
        renderer.SetSharedMaterials({std::make_shared<Material>("Authored")});
        if (withSplat) {
            patch.AddComponent<SplatChange>().materials = {"Rock", "Meadow", "Soil"};
        }
        return renderer;
    }

    // Moves the observer a metre a step to x.
    void DriveTo(float x) {
        Transform& at = observer_->transform();
        // Steps of 1 m are small against the 20 m trigger, so it cannot jump over a patch. The
        // half-metre tolerance lets the loop end without an exact float match.
        while (std::abs(at.position().x - x) > 0.5f) {
            at.SetPosition(at.position() + glm::vec3(x > at.position().x ? 1.0f : -1.0f, 0, 0));
            Frames(1);
        }
        // Runs a frame at the destination even when the observer was already there and the loop
        // did nothing.
        Frames(1);
    }

    GameObject* observer_ = nullptr;
};

struct SplatCase {
    const char* name;
    int layer;
    bool withSplat;
    std::vector<std::string> near;  // materials while the observer is over the patch
    std::vector<std::string> away;  // after it has driven on
};

class SplatSwapTest : public SplatTest, public ::testing::WithParamInterface<SplatCase> {};

// The patch spans -2 to 2, so the observer's box overlaps it at 0 and is well clear at 100, where
// it starts at 90. Grass then replaces all three detail slots with a single one.
TEST_P(SplatSwapTest, PatchDrawsItsDetailNearTheObserverAndGrassAway) {
    const SplatCase& c = GetParam();
    MeshRenderer& patch = Patch("Patch", c.layer, c.withSplat);
    DriveTo(0);
    EXPECT_EQ(Names(patch), c.near);
    DriveTo(100);
    EXPECT_EQ(Names(patch), c.away);
}

INSTANTIATE_TEST_SUITE_P(
    Patches, SplatSwapTest,
    ::testing::Values(
        SplatCase{"TerrainPatch", SplatChange::kLayer, true, {"Rock", "Meadow", "Soil"}, {"Grass"}},
        SplatCase{"PatchWithoutSplatChangeKeepsItsMaterials",
                  SplatChange::kLayer,
                  false,
                  {"Authored"},
                  {"Authored"}},
        SplatCase{"SplatChangeOnAnotherLayerIsIgnored", 0, true, {"Authored"}, {"Authored"}}),
    [](const auto& instance) { return std::string(instance.param.name); });

// The second approach has to bring back the list held by SplatChange, not the material the
// renderer began with.
TEST_F(SplatTest, ComingBackRestoresTheDetail) {
    MeshRenderer& patch = Patch("Patch", SplatChange::kLayer, true);
    DriveTo(0);
    DriveTo(100);
    DriveTo(0);
    EXPECT_EQ(Names(patch), (std::vector<std::string>{"Rock", "Meadow", "Soil"}));
}

}  // namespace
}  // namespace lh::test
