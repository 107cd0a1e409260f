/*
 * Checks that a simulation repeats bit for bit. Replay builds the same mixed scene in a new
 * engine, runs it for a fixed number of frames and returns the raw bits of the poses; the test
 * compares two runs with one seed, then one with another seed. The seed reaches the scene through
 * the random pushes of Shover, so whatever else is added must depend only on the seed and the
 * frame number.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace lh::test {
namespace {

// Shoves its body about at random, as a scripted replay's inputs would.
class Shover : public Component {
  protected:
    // Draws from the engine's own generator, so the pushes follow the seed. The force acts off the
    // body's centre and so turns it as well; its upward part is not negative, so it does not press
    // down.
    void FixedUpdate() override {
        Random& random = engine().random();
        const glm::vec3 push(random.Range(-1.0f, 1.0f), random.Range(0.0f, 1.0f),
                             random.Range(-1.0f, 1.0f));
        GetComponent<Rigidbody>()->AddForceAtPosition(
            push * 40.0f, transform().position() + glm::vec3(0.3f, 0.2f, 0));
    }
};

// A pile of boxes, balls and capsules tumbling onto a floor, a hitched pair and a kinematic
// sweeper, simulated for a while from a fresh engine; every pose's bits at the end.
std::vector<std::uint32_t> Replay(std::uint64_t seed) {
    // Declared before the engine so that it is destroyed after it.
    PhysicsWorld physics;
    Engine engine(EngineConfig{.contentDir = "", .seed = seed, .stores = {}});
    engine.AddSystem(physics);
    engine.Provide<PhysicsWorld>(physics);
    World& world = engine.world();

    GameObject& floor = world.CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({50, 1, 50});

    std::vector<GameObject*> bodies;
    // Position, tilt and mass all come from the index, so the scene is the same in each run.
    // Shapes alternate in threes and pushes come in fours, so bodies 0, 4 and 8 are shoved: one
    // ball, one capsule and one box.
    for (int i = 0; i < 12; ++i) {
        const auto f = static_cast<float>(i);
        GameObject& body = world.CreateObject("Body");
        body.transform().SetPosition({0.3f * std::sin(f), 0.6f + 1.1f * f, 0.2f * std::cos(f)});
        body.transform().SetEulerAngles({7 * f, 13 * f, 3 * f});
        if (i % 3 == 0) {
            body.AddComponent<SphereCollider>().SetRadius(0.45f);
        } else if (i % 3 == 1) {
            body.AddComponent<CapsuleCollider>().SetHeight(1.5f);
        } else {
            body.AddComponent<BoxCollider>();
        }
        body.AddComponent<Rigidbody>().SetMass(1 + f);
        if (i % 4 == 0) body.AddComponent<Shover>();
        bodies.push_back(&body);
    }
    // Links the top two of the stack, a capsule and a box, to bring a joint into the comparison.
    ConfigurableJoint& joint = bodies[10]->AddComponent<ConfigurableJoint>();
    joint.connectedBody = bodies[11]->GetComponent<Rigidbody>();
    joint.angularXMotion = JointMotion::Limited;

    GameObject& sweeper = world.CreateObject("Sweeper");
    sweeper.AddComponent<BoxCollider>().SetSize({0.5f, 1, 6});
    sweeper.AddComponent<Rigidbody>().SetKinematic(true);

    for (int frame = 0; frame < 240; ++frame) {
        // Moved by hand before each frame, from x = -6 to 5.95 at the last one, so it sweeps
        // through the pile.
        sweeper.transform().SetPosition({-6 + 0.05f * static_cast<float>(frame), 0.5f, 0});
        engine.RunFrame(engine.clock().FixedDeltaTime());
    }

    std::vector<std::uint32_t> bits;
    for (const GameObject* body : bodies) {
        const glm::vec3 p = body->transform().position();
        const glm::quat q = body->transform().rotation();
        for (const float value : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) {
            // Compares bits instead of floats, because == treats 0.0 and -0.0 as equal. Twelve
            // bodies with seven values each give 84 words.
            std::uint32_t word;
            std::memcpy(&word, &value, sizeof word);
            bits.push_back(word);
        }
    }
    return bits;
}

TEST(DeterminismTest, SameStepsGiveBitIdenticalPoses) {
    // The runs follow one another in one process, so state left over from the first would show up
    // as a difference too.
    const std::vector<std::uint32_t> first = Replay(42);
    EXPECT_EQ(Replay(42), first);
    // The pushes matter, so the comparison above compared something.
    EXPECT_NE(Replay(43), first);
}

}  // namespace
}  // namespace lh::test
