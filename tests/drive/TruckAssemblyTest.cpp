/*
 * Checks how accessories are placed in a slot of the truck and when the cab's two parts share a
 * material. The constructor writes the accessory templates before any scene loads. Some tests then
 * call FitAccessory on the slot of a loaded truck, while others set the profile first and look at
 * what loading made of it. After a direct fit, a frame runs before the slot's children are
 * counted.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "drive/Custom.h"
#include "drive/DriveFixture.h"
#include "drive/TruckAssembly.h"
#include "platform/render/MeshRenderer.h"
#include "profile/Prefs.h"

namespace lh::test {
namespace {

class TruckAssemblyTest : public DriveTest {
  protected:
    TruckAssemblyTest() {
        // The four templates are identical, with a placement that matches none of the rows
        // expected below, so a fitted object's position tells whether a row or the template placed
        // it.
        for (int item = 1; item <= 4; ++item) {
            Write("templates/Truck/Upgrade/Middle/" + std::to_string(item) + ".json",
                  R"({"name": "Spoiler", "position": [1, 2, 3], "scale": [2, 2, 2]})");
        }
    }

    // Loads the scene on each call, so profile values must be set beforehand, and a test that fits
    // several items calls this once and keeps the reference.
    GameObject& Slot() {
        Init& init = Load();
        return *init.truck->Find("Chassis/Upgrade/Middle");
    }
};

TEST_F(TruckAssemblyTest, PlacesAnAccessoryByItsRowOrKeepsTheTemplatePlacement) {
    struct Case {
        int item;
        glm::vec3 position;
        glm::vec3 scale;
    };
    // Renault has rows for middle items 1 to 3; item 4 has none.
    const Case cases[] = {
        {3, {0.64168f, 0.343f, 1.3107f}, {0.3587642f, 0.4172243f, 0.4172243f}},
        {1, {0, 0.681f, 2.94f}, {0.4525122f, 0.4525122f, 0.4525122f}},
        {4, {1, 2, 3}, {2, 2, 2}},
    };
    GameObject& slot = Slot();
    // The same slot serves all the cases, so from the second one on each fit also has to replace
    // the accessory before it.
    for (const Case& c : cases) {
        GameObject* fitted = TruckAssembly::FitAccessory(
            engine(), slot, "Truck/Upgrade/Middle/", c.item, Custom::MiddleItemsPos(), "Renault");
        ASSERT_NE(fitted, nullptr) << c.item;
        EXPECT_EQ(fitted->parent(), &slot);
        EXPECT_EQ(fitted->transform().localPosition(), c.position) << c.item;
        EXPECT_EQ(fitted->transform().localScale(), c.scale) << c.item;
        // The count is taken only after a frame, because a replaced accessory may still hang in
        // the slot until then.
        Frames(1);
        EXPECT_EQ(slot.childCount(), 1u);
    }
}

TEST_F(TruckAssemblyTest, RotatesAnAccessoryByTheRowsEulerAngles) {
    GameObject* fitted = TruckAssembly::FitAccessory(engine(), Slot(), "Truck/Upgrade/Middle/", 3,
                                                     Custom::MiddleItemsPos(), "Renault");
    ASSERT_NE(fitted, nullptr);
    // The template gives no rotation, so the half turn must come from the row. Turns of -180 and
    // 180 degrees give quaternions of opposite sign, hence the absolute value below.
    const glm::quat expected = Transform::FromEuler({0, -180, 0});
    EXPECT_NEAR(std::abs(glm::dot(fitted->transform().localRotation(), expected)), 1.0f, 1e-5f);
}

TEST_F(TruckAssemblyTest, ANewAccessoryReplacesTheOldOneAndItemZeroEmptiesTheSlot) {
    GameObject& slot = Slot();
    TruckAssembly::FitAccessory(engine(), slot, "Truck/Upgrade/Middle/", 1,
                                Custom::MiddleItemsPos(), "Renault");
    Frames(1);
    TruckAssembly::FitAccessory(engine(), slot, "Truck/Upgrade/Middle/", 2,
                                Custom::MiddleItemsPos(), "Renault");
    Frames(1);
    ASSERT_EQ(slot.childCount(), 1u);
    // Item 2 sits at a height of 0.877 and item 1 at 0.681, so this shows that the newer one
    // stayed.
    EXPECT_EQ(slot.GetChild(0)->transform().localPosition(), glm::vec3(0, 0.877f, 2.94f));

    // Item 0 stands for no accessory: nothing is returned, yet the one already fitted still goes.
    EXPECT_EQ(TruckAssembly::FitAccessory(engine(), slot, "Truck/Upgrade/Middle/", 0,
                                          Custom::MiddleItemsPos(), "Renault"),
              nullptr);
    Frames(1);
    EXPECT_EQ(slot.childCount(), 0u);
}

TEST_F(TruckAssemblyTest, TheProfileChoosesTheFittedAccessoryAtStart) {
    // Must come before Slot(), which loads the scene that reads the choice.
    Prefs::SetTruckMiddleItem(2);
    GameObject& slot = Slot();
    ASSERT_EQ(slot.childCount(), 1u);
    EXPECT_EQ(slot.GetChild(0)->name(), "Spoiler(Clone)");
    EXPECT_EQ(slot.GetChild(0)->transform().localPosition(), glm::vec3(0, 0.877f, 2.94f));
}

TEST_F(TruckAssemblyTest, OneColourSharesTheCabsMaterialAndTwoColoursDoNot) {
    struct Case {
        const char* top;
        const char* bottom;
        bool shared;
    };
    for (const Case& c : {Case{"Red", "Red", true}, Case{"Red", "Blue", false}}) {
        Prefs::SetTruckTopColor(c.top);
        Prefs::SetTruckBottomColor(c.bottom);
        // Reloads for each pair of colours, so the renderers are looked up again in the new scene.
        Init& init = Load();
        auto* body = init.truck->Find("Chassis/Body")->GetComponent<MeshRenderer>();
        auto* head = init.truck->Find("Chassis/Head")->GetComponent<MeshRenderer>();
        // Asks whether both parts hold the same material, not whether their colours look alike.
        // The message prints the bottom colour because the top one is Red in both cases.
        EXPECT_EQ(body->sharedMaterial() == head->sharedMaterial(), c.shared) << c.bottom;
    }
}

}  // namespace
}  // namespace lh::test
