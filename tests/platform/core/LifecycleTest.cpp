/*
 * Pins down when component hooks run, both for direct calls such as AddComponent, SetActive and
 * SetParent and for the phases of a frame. The tests build objects, clear the shared hook log, do
 * one thing and compare the entries with an exact list, so an extra hook fails as well as a
 * missing one. Awake, OnEnable and OnDisable follow at once from the call that causes them, Start
 * waits for a frame, and destruction for a frame's end. Further tests cover engine systems, world
 * positions under a new parent and application events.
 */
#include <gmock/gmock.h>

#include "CoreFixture.h"

namespace lh::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifecycleTest : public CoreTest {};

TEST_F(LifecycleTest, HooksRunInEngineOrderAcrossFrames) {
    GameObject& object = Make("Truck");
    object.AddComponent<Recorder>();
    EXPECT_THAT(HookLog(), ElementsAre("Truck.Awake", "Truck.OnEnable"));

    HookLog().clear();
    // Makes the physics step as long as a frame of Frames, so exactly one FixedUpdate falls into
    // it. Another step length could give none or several.
    engine().clock().SetFixedDeltaTime(1.0 / 60.0);
    Frames(1);
    EXPECT_THAT(HookLog(), ElementsAre("Truck.Start", "Truck.FixedUpdate", "Truck.Update",
                                       "Truck.LateUpdate"));

    HookLog().clear();
    world().Destroy(object);
    // Destroy was called before this frame, so the object is still there during it but already cut
    // off from updates.
    Frames(1);
    EXPECT_THAT(HookLog(), ElementsAre("Truck.OnDisable", "Truck.OnDestroy"))
        << "a destroyed object gets no more updates";
}

TEST_F(LifecycleTest, EngineSystemsJoinTheFrameAtTheirPoints) {
    struct RecordingSystem : EngineSystem {
        void BeginFrame() override { HookLog().push_back("system.BeginFrame"); }
        void FixedStep(double step) override {
            // The cast drops the fraction: 1/60 s is 16.67 ms and is logged as 16.
            HookLog().push_back("system.FixedStep " +
                                std::to_string(static_cast<int>(step * 1000)));
        }
        void EndFrame() override { HookLog().push_back("system.EndFrame"); }
    } system;
    Make("Truck").AddComponent<Recorder>();
    engine().AddSystem(system);
    engine().clock().SetFixedDeltaTime(1.0 / 60.0);
    HookLog().clear();
    Frames(1);
    EXPECT_THAT(HookLog(), ElementsAre("system.BeginFrame", "Truck.Start", "Truck.FixedUpdate",
                                       "system.FixedStep 16", "Truck.Update", "Truck.LateUpdate",
                                       "system.EndFrame"));
    // The system is a local of this test while the engine lives until the fixture ends, so it has
    // to be taken out before it goes out of scope.
    engine().RemoveSystem(system);
}

TEST_F(LifecycleTest, ActivationPropagatesToActiveDescendantsOnly) {
    GameObject& root = Make("Root");
    GameObject& child = Make("Child", &root);
    GameObject& sleeper = Make("Sleeper", &root);
    // Switched off before it gets its Recorder, so that component has not woken yet. Only then can
    // the last step below show a first Awake.
    sleeper.SetActive(false);
    root.AddComponent<Recorder>();
    child.AddComponent<Recorder>();
    sleeper.AddComponent<Recorder>();
    HookLog().clear();

    root.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag stays true while its parent is off. That flag is what lets it come back
    // with the parent, while Sleeper, whose own flag is false, stays silent.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_THAT(HookLog(), ElementsAre("Root.OnDisable", "Child.OnDisable"));

    HookLog().clear();
    root.SetActive(true);
    EXPECT_THAT(HookLog(), ElementsAre("Root.OnEnable", "Child.OnEnable"));

    HookLog().clear();
    sleeper.SetActive(true);
    EXPECT_THAT(HookLog(), ElementsAre("Sleeper.Awake", "Sleeper.OnEnable"))
        << "an object that was never active wakes on its first activation";
}

TEST_F(LifecycleTest, DisabledComponentWaitsForItsStartAndSkipsUpdates) {
    auto& recorder = Make("Lamp").AddComponent<Recorder>();
    recorder.SetEnabled(false);
    // Removes Awake, OnEnable and the OnDisable of the line above; being disabled does not undo
    // the Awake.
    HookLog().clear();
    Frames(2);
    EXPECT_THAT(HookLog(), IsEmpty());

    recorder.SetEnabled(true);
    engine().clock().SetFixedDeltaTime(0);
    // The Start that was held back for two frames runs now, once and ahead of the first Update.
    Frames(1);
    EXPECT_THAT(HookLog(),
                ElementsAre("Lamp.OnEnable", "Lamp.Start", "Lamp.Update", "Lamp.LateUpdate"))
        << "a physics step of 0 runs no fixed updates";
}

TEST_F(LifecycleTest, DestroyingAParentTearsDownItsChildrenOnce) {
    GameObject& root = Make("Root");
    GameObject& child = Make("Child", &root);
    root.AddComponent<Recorder>();
    child.AddComponent<Recorder>();
    Ref<GameObject> childRef(&child);
    // Lets both objects start first, so this is the teardown of running objects.
    Frames(1);
    HookLog().clear();

    world().Destroy(child);
    // The child is now due for destruction twice, by its own request and as part of its parent. It
    // must still be freed once and log one OnDestroy.
    world().Destroy(root);
    Frames(1);
    EXPECT_FALSE(childRef);
    // Nothing else was made in this world, so a count of 0 shows that neither object was left
    // behind.
    EXPECT_EQ(world().objectCount(), 0u);
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "Child.OnDestroy"), 1);
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "Root.OnDestroy"), 1);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    GameObject& hidden = Make("Hidden");
    hidden.SetActive(false);
    GameObject& lamp = Make("Lamp");
    lamp.AddComponent<Recorder>();
    HookLog().clear();

    lamp.SetParent(&hidden);
    EXPECT_FALSE(lamp.activeInHierarchy());
    EXPECT_THAT(HookLog(), ElementsAre("Lamp.OnDisable"));
    // A lookup from the world skips inactive objects, while one from the parent still reaches
    // them.
    EXPECT_EQ(world().Find("Lamp"), nullptr);
    EXPECT_EQ(hidden.Find("Lamp"), &lamp);
}

TEST_F(LifecycleTest, WorldPositionStaysWhenReparenting) {
    GameObject& truck = Make("Truck");
    truck.transform().SetLocalPosition({10, 0, 5});
    truck.transform().SetLocalEulerAngles({0, 90, 0});
    GameObject& trailer = Make("Trailer");
    // Set in world space before there is a parent. Seen from the truck at (10, 0, 5), the trailer
    // is off by (2, 1, 0).
    trailer.transform().SetPosition({12, 1, 5});
    trailer.SetParent(&truck);
    const glm::vec3 world = trailer.transform().position();
    EXPECT_NEAR(world.x, 12, 1e-4);
    EXPECT_NEAR(world.y, 1, 1e-4);
    EXPECT_NEAR(world.z, 5, 1e-4);
    // Turned by 90 degrees about y, the truck's own z axis points along world +x, so the offset of
    // 2 in x becomes 2 in local z. The world position stays and the local one is recomputed.
    EXPECT_NEAR(trailer.transform().localPosition().z, 2, 1e-4)
        << "the truck faces +x after its turn";
}

TEST_F(LifecycleTest, ApplicationEventsReachEnabledComponents) {
    struct PauseWatcher : Component {
        std::vector<bool> pauses;
        int quits = 0;
        void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
        void OnApplicationQuit() override { ++quits; }
    };
    auto& watcher = Make("Init").AddComponent<PauseWatcher>();
    auto& sleeping = Make("Menu").AddComponent<PauseWatcher>();
    // Its object is inactive, so neither pause event may arrive; the watcher on the active object
    // shows that they were sent.
    sleeping.gameObject().SetActive(false);
    Frames(1);
    engine().ApplicationPause(true);
    engine().ApplicationPause(false);
    engine().ApplicationQuit();
    EXPECT_THAT(watcher.pauses, ElementsAre(true, false));
    EXPECT_EQ(watcher.quits, 1);
    EXPECT_THAT(sleeping.pauses, IsEmpty());
}

}  // namespace
}  // namespace lh::test
