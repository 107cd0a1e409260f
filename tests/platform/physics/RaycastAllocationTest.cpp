#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>
#include <new>

#include "platform/physics/PhysicsFixture.h"

// Counts every allocation made while a test asks, through operator new and through Bullet's
// own allocator alike.
namespace {

bool counting = false;
int allocations = 0;

void* Allocate(std::size_t size) {
    if (counting) ++allocations;
    return std::malloc(size ? size : 1);
}

void Free(void* memory) {
    std::free(memory);
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* memory = Allocate(size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    Free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    Free(memory);
}

namespace lh::test {
namespace {

using RaycastAllocationTest = PhysicsTest;

TEST_F(RaycastAllocationTest, CastingAStepsWorthOfWheelRaysAllocatesNothing) {
    btAlignedAllocSetCustom(&Allocate, &Free);
    Floor();
    // Rays down to the floor below the truck, and onto its compound body from above.
    GameObject& truck = Box("Truck", {0, 1.5f, 0}, {2.5f, 1, 6});
    truck.GetComponent<Rigidbody>()->SetKinematic(true);
    GameObject& trailer = world().CreateObject("Trailer", &truck);
    trailer.transform().SetLocalPosition({0, 0.5f, -5});
    trailer.AddComponent<BoxCollider>().SetSize({2.5f, 2, 8});
    Simulate(0.5);
    const glm::vec3 rays[] = {{-1, 0.9f, 2}, {1, 0.9f, 2}, {-1, 0.9f, -2},
                              {1, 0.9f, -2}, {0, 4, 1},    {0, 4, -5}};
    physics().Raycast(rays[0], {0, -1, 0}, 1.0f);

    counting = true;
    int hits = 0;
    for (int round = 0; round < 10; ++round) {
        for (const glm::vec3 from : rays)
            hits += physics().Raycast(from, {0, -1, 0}, 2.0f).has_value() ? 1 : 0;
    }
    counting = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(hits, 60);
    btAlignedAllocSetCustom(nullptr, nullptr);
}

}  // namespace
}  // namespace lh::test
