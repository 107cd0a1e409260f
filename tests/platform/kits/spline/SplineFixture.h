/*
 * Gives the spline tests a headless engine, a way to build splines from plain points, and Near()
 * to compare vectors with a telling failure message. MakeSpline turns points into child objects,
 * which the Spline reads as its control points. The objects belong to the engine's world, so
 * references to them must not outlive it.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/spline/Spline.h"
#include "platform/kits/spline/SplineComponents.h"
#include "support/TempDir.h"

namespace lh::test {

// A headless engine over a content folder of its own, with splines made in code.
class SplineTest : public ::testing::Test {
  protected:
    SplineTest() : content_("lh-spline") {
        std::filesystem::create_directories(content_ / "templates");
        engine_ = std::make_unique<Engine>(
            EngineConfig{.contentDir = content_.Path(), .seed = 1, .stores = {}});
        RegisterSplineComponents(engine_->registry());
    }
    // The engine is taken down before content_, the folder it was set up on.
    ~SplineTest() override { engine_.reset(); }

    // A spline object whose children sit at the points, in the spline's space.
    Spline& MakeSpline(const std::string& name, const std::vector<glm::vec3>& points,
                       GameObject* parent = nullptr) {
        GameObject& object = world().CreateObject(name, parent);
        for (std::size_t i = 0; i < points.size(); ++i) {
            world()
                .CreateObject("P" + std::to_string(i), &object)
                .transform()
                .SetLocalPosition(points[i]);
        }
        // The component comes last, so its curve can take in the children from the start; children
        // moved or added later need a Rebuild().
        return object.AddComponent<Spline>();
    }

    void WriteTemplate(const std::string& name, const std::string& json) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // Instantiate() looks for it by this name.
        std::ofstream(content_ / "templates" / (name + ".json")) << json;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine_->RunFrame(1.0 / 60.0);
    }

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }

  private:
    TempDir content_;
    std::unique_ptr<Engine> engine_;
};

// Within a distance of each other.
inline ::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    // A NaN distance fails this comparison, so broken vectors end up in the failure branch.
    if (glm::distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is "
           << glm::distance(actual, expected) << " away from (" << expected.x << ", " << expected.y
           << ", " << expected.z << ")";
}

}  // namespace lh::test
