/*
 * Checks where rays enter boxes, first in the bare geometry and then through the physics world. A
 * table of segments goes straight to EnterBox, which must give the fraction of the way and the
 * face normal, or nothing. The later tests build real colliders and cast with Raycast, so
 * distance, normal and collider are tested after positions, rotations and parents have been
 * applied.
 */
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/physics/ExactRay.h"
#include "platform/physics/PhysicsFixture.h"

namespace lh::test {
namespace {

// The fraction runs from 0 at from to 1 at to. In cases that expect no hit, the fraction and
// normal are not looked at.
struct EntryCase {
    const char* name;
    btVector3 from;
    btVector3 to;
    bool hit;
    btScalar fraction;
    btVector3 normal;
};

class EnterBoxTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EnterBoxTest, FindsWhereTheSegmentEntersTheBox) {
    const EntryCase& c = GetParam();
    const auto entry = EnterBox(c.from, c.to, btVector3(1, 1, 1));
    // This has to stop the test on a mismatch, because the lines below dereference entry.
    ASSERT_EQ(entry.has_value(), c.hit);
    if (!c.hit) return;
    EXPECT_NEAR(entry->fraction, c.fraction, 1e-6f);
    EXPECT_EQ(entry->normal, c.normal);
}

// The box reaches 1 m from the origin on each axis. FromAbove covers 2 of its 6 m before y = 1,
// hence a third. PassesTheCorner leaves the z slab at 1/3 but enters the x slab only at 2/3, so it
// is never in both. A segment that starts inside counts as no entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnterBoxTest,
    ::testing::Values(
        EntryCase{"FromAbove", {0, 3, 0}, {0, -3, 0}, true, 1.0f / 3.0f, {0, 1, 0}},
        EntryCase{"FromBelow", {0.5f, -2, 0.5f}, {0.5f, 2, 0.5f}, true, 0.25f, {0, -1, 0}},
        EntryCase{"FromTheSide", {-5, 0.5f, 0}, {5, 0.5f, 0}, true, 0.4f, {-1, 0, 0}},
        // Inside the z slab from a quarter of the way, inside the x slab only from half way.
        EntryCase{"Slanted", {-3, 0, -2}, {1, 0, 2}, true, 0.5f, {-1, 0, 0}},
        EntryCase{"EndsShort", {0, 3, 0}, {0, 1.5f, 0}, false, 0, {}},
        EntryCase{"StartsInside", {0, 0, 0}, {0, 5, 0}, false, 0, {}},
        EntryCase{"ParallelOutside", {2, 0, -5}, {2, 0, 5}, false, 0, {}},
        EntryCase{"PassesTheCorner", {-3, 0, 0}, {0, 0, 3}, false, 0, {}},
        EntryCase{"PointingAway", {0, 3, 0}, {0, 6, 0}, false, 0, {}}),
    [](const auto& instance) { return std::string(instance.param.name); });

// A deck 3 km square whose top is at y = 0, static or carried by a body, and wheel-length
// casts all over it: Bullet's general convex cast lets about one in three of these through.
enum class Deck { Static, Turned, PartOfABody };

struct DeckCase {
    const char* name;
    Deck deck;
};

class WideDeckTest : public PhysicsTest, public ::testing::WithParamInterface<DeckCase> {};

TEST_P(WideDeckTest, ShortCastsAllHitTheTop) {
    GameObject& deck = world().CreateObject("Deck");
    GameObject* slab = &deck;
    if (GetParam().deck == Deck::PartOfABody) {
        deck.AddComponent<Rigidbody>().SetKinematic(true);
        slab = &world().CreateObject("Slab", &deck);
        slab->transform().SetLocalPosition({0, -0.5f, 0});
    } else {
        deck.transform().SetPosition({0, -0.5f, 0});
    }
    if (GetParam().deck == Deck::Turned) deck.transform().SetEulerAngles({0, 30, 0});
    slab->AddComponent<BoxCollider>().SetSize({3000, 1, 3000});
    Frames(1);

    int misses = 0;
    for (int i = 0; i < 40; ++i) {
        for (int j = 0; j < 40; ++j) {
            // The grid spans roughly -1000 to 1000 m, its corners within 1415 m of the centre, so
            // it stays over the 1500 m half-width even when the deck is turned by 30 degrees.
            const glm::vec3 from(-1000 + 51.3f * static_cast<float>(i), 0.6f,
                                 -1000 + 49.7f * static_cast<float>(j));
            const auto hit = physics().Raycast(from, {0, -1, 0}, 1.0f);
            // The test for no hit comes first, so the later terms can read the result.
            if (!hit || std::abs(hit->distance - 0.6f) > 1e-3f || hit->normal.y < 0.9999f ||
                hit->collider != slab->GetComponent<BoxCollider>()) {
                ++misses;
            }
        }
    }
    EXPECT_EQ(misses, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, WideDeckTest,
                         ::testing::Values(DeckCase{"Static", Deck::Static},
                                           DeckCase{"Turned", Deck::Turned},
                                           DeckCase{"PartOfABody", Deck::PartOfABody}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(PhysicsTest, RayMeetsATurnedBoxOnTheFaceItEnters) {
    GameObject& wall = world().CreateObject("Wall");
    wall.transform().SetPosition({10, 0, 0});
    wall.transform().SetEulerAngles({0, 45, 0});
    wall.AddComponent<BoxCollider>().SetSize({2, 2, 2});
    const auto hit = physics().Raycast({0, 0, 0.5f}, {1, 0, 0}, 20);
    ASSERT_TRUE(hit.has_value());
    // Its near corner is at x = 10 - sqrt(2); half a metre aside, the face beside it is half a
    // metre further.
    EXPECT_NEAR(hit->distance, 10.5f - std::sqrt(2.0f), 1e-4f);
    // The ray passes at z = 0.5, on the +z side of the near corner, so it meets the face that
    // looks towards -x and +z.
    EXPECT_NEAR(hit->normal.x, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(hit->normal.z, std::sqrt(0.5f), 1e-4f);
}

}  // namespace
}  // namespace lh::test
