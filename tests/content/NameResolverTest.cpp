/*
 * Checks the two static path searches of NameResolver against a small scene built in code. The
 * fixture flattens the scene into a list once, and the tests compare match counts for a table of
 * paths.
 */
#include <gtest/gtest.h>

#include "NameResolver.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "support/MemoryStores.h"

namespace lh::content {
namespace {

class NameResolverTest : public ::testing::Test {
  protected:
    NameResolverTest() {
        World& world = profile_.engine.world();
        world.ReplaceScene("Test");
        GameObject& map = world.CreateObject("Map");
        world.CreateObject("Grass", &world.CreateObject("Land_0_0", &map));
        world.CreateObject("Grass", &world.CreateObject("Land_0_1", &map));
        GameObject& cities = world.CreateObject("Cities", &map);
        // Inactive on purpose: the paths to Bremen below still expect one match.
        world.CreateObject("Bremen", &cities).SetActive(false);
        GameObject& ui = world.CreateObject("UI");
        world.CreateObject("Panel", &world.CreateObject("JobDone", &ui));
        for (GameObject* object : {&map, &ui})
            Collect(*object);
    }
    // Adds a parent before its children, so the Map object comes first; the child path test relies
    // on that when it takes front().
    void Collect(GameObject& object) {
        everything_.push_back(&object);
        for (std::size_t i = 0; i < object.childCount(); ++i)
            Collect(*object.GetChild(i));
    }

    TestProfile profile_;
    std::vector<GameObject*> everything_;
};

TEST_F(NameResolverTest, ScenePathsEndWithTheirNamesFromAnyDepthAndFindInactiveObjects) {
    struct Case {
        const char* path;
        std::size_t count;
    };
    const Case cases[] = {
        {"Map", 1},           {"Map/Cities/Bremen", 1}, {"Cities/Bremen", 1}, {"JobDone/Panel", 1},
        {"Grass", 2},         {"Map/*/Grass", 2},       {"Map/Grass", 0},     {"UI/Panel", 0},
        {"Bremen/Cities", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameResolver::FindAll(everything_, c.path).size(), c.count) << c.path;
    }
}

TEST_F(NameResolverTest, ChildPathsFollowTheChildrenAndStarTakesEveryChild) {
    GameObject& map = *everything_.front();
    struct Case {
        const char* path;
        std::size_t count;
    };
    // The star alone gives 3: the two Land objects and Cities.
    const Case cases[] = {
        {"Cities/Bremen", 1}, {"*/Grass", 2}, {"*", 3}, {"Grass", 0}, {"Cities/Berlin", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameResolver::FindBelow(map, c.path).size(), c.count) << c.path;
    }
}

}  // namespace
}  // namespace lh::content
