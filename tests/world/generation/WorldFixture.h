#pragma once

#include <gtest/gtest.h>

#include "WorldBuild.h"

namespace lh::worldgen::test {

// The real world description, planned once for all the tests of a program.
inline const WorldDescription& RealWorld() {
    static const WorldDescription world = [] {
        auto loaded = LoadWorldDescription(LH_WORLD_DESCRIPTION);
        EXPECT_TRUE(loaded.ok()) << (loaded.ok() ? "" : loaded.error().message);
        return loaded.ok() ? loaded.value() : WorldDescription{};
    }();
    return world;
}

inline const WorldBuilder& RealBuilder() {
    static const WorldBuilder builder(RealWorld(), BuildOptions{});
    return builder;
}

}  // namespace lh::worldgen::test
