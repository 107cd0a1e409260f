#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "drive/navigation/NavigationComponents.h"
#include "drive/navigation/RouteNavigator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/spline/SplineComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "profile/Prefs.h"
#include "support/MemoryStores.h"
#include "support/TempDir.h"

namespace lh::test {

// The objects the route looks for: the navigator on the main camera, the dashboard's two
// kilometre texts and progress bar, the truck, and a delivery area for Leipzig.
inline constexpr const char* kRouteScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "RouteNavigator"}]},
  {"name": "UI", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
   "children": [
    {"name": "DashBoard", "rect": {}, "children": [
      {"name": "Nav", "rect": {}, "children": [
        {"name": "Text", "rect": {}, "children": [
          {"name": "KmLeft", "rect": {}, "components": [{"type": "Text"}]}]}]},
      {"name": "InCam", "rect": {}, "children": [
        {"name": "KmLeft", "rect": {}, "components": [{"type": "Text"}]}]},
      {"name": "NavPercentage", "active": false, "rect": {}, "components": [{"type": "Image"}]}]}]},
  {"name": "Truck", "tag": "Player", "position": [0, 0, -5000]},
  {"name": "Areas", "children": [{"name": "DeliverAreas", "children": [
    {"name": "Leipzig", "position": [0, 0, 1200], "children": [
      {"name": "ParkPoint", "position": [10, 0, 5], "rotation": [0, 90, 0]}]}]}]}
]})";

// A road network of straight pieces along +z, from Berlin's yard at z = 0 to Leipzig's at
// z = 1200: the exit (100 m), one motorway piece (1000 m), a piece named with "-" that the
// progress leaves out, and Leipzig's entry, whose spline runs from the yard back to the road.
// Stored points are the world points turned over as the route's root turns them.
inline constexpr const char* kStraightNetwork = R"({"name": "Navigation",
 "children": [
  {"name": "City", "children": [
    {"name": "BerlinExit", "components": [{"type": "Spline"}],
     "children": [{"name": "P0", "position": [0, -2, 0]}, {"name": "P1", "position": [0, -2, -100]}]},
    {"name": "LeipzigEnter", "components": [{"type": "Spline"}],
     "children": [{"name": "P0", "position": [0, -2, -1200]}, {"name": "P1", "position": [0, -2, -1100]}]}]},
  {"name": "Roads", "children": [
    {"name": "A9 Berlin Leipzig",
     "components": [{"type": "Spline"},
                    {"type": "NavigationPath", "NavigateTo": [{"From": "Berlin", "To": ["Leipzig", "Munich"]}]}],
     "children": [{"name": "P0", "position": [0, -2, -100]}, {"name": "P1", "position": [0, -2, -1100]}]},
    {"name": "A9 Leipzig Berlin",
     "components": [{"type": "Spline"},
                    {"type": "NavigationPath", "NavigateTo": [{"From": "Leipzig", "To": ["Berlin"]}]}],
     "children": [{"name": "P0", "position": [3, -2, -1100]}, {"name": "P1", "position": [3, -2, -100]}]}]},
  {"name": "Junction", "children": [
    {"name": "Service-Loop",
     "components": [{"type": "Spline"},
                    {"type": "NavigationPath", "NavigateTo": [{"From": "Berlin", "To": ["Leipzig"]}]}],
     "children": [{"name": "P0", "position": [5, -2, -500]}, {"name": "P1", "position": [5, -2, -900]}]}]}
 ]})";

// An engine over a content folder of its own: the route scene, a parking spot template and,
// unless a test writes its own, the road network the build generated.
class NavigationTest : public ::testing::Test {
  protected:
    explicit NavigationTest(bool generatedNetwork = false) : content_("lh-nav") {
        std::filesystem::create_directories(content_ / "scenes");
        std::filesystem::copy_file(LH_GAME_CONTENT_DIR "/project.json", content_ / "project.json");
        Write("scenes/Route.json", kRouteScene);
        Write("templates/ParkSpot.json", R"({"name": "ParkSpot"})");
        if (!generatedNetwork) Write("templates/Navigation.json", kStraightNetwork);
        engine_ = std::make_unique<Engine>(
            EngineConfig{.contentDir = content_.Path(),
                         .generatedContentDir = generatedNetwork ? LH_GENERATED_CONTENT_DIR : "",
                         .seed = 3,
                         .stores = {&plain, &obscured}});
        EXPECT_TRUE(engine_->LoadProjectSettings().ok());
        ComponentRegistry& registry = engine_->registry();
        RegisterUiComponents(registry);
        RegisterRenderComponents(registry);
        RegisterSplineComponents(registry);
        RegisterNavigationComponents(registry);
    }
    ~NavigationTest() override {
        engine_->world().ReplaceScene("");
        engine_.reset();
    }

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }

    void TakeJob(const std::string& from, const std::string& to, int km) {
        Prefs::Job::SetJobID(7);
        Prefs::Job::SetFrom(from);
        Prefs::Job::SetTo(to);
        Prefs::Job::SetKm(km);
    }
    RouteNavigator& Load() {
        const Status loaded = engine_->scenes().LoadScene("Route");
        EXPECT_TRUE(loaded.ok()) << loaded.message();
        return *world().Find("Main Camera")->GetComponent<RouteNavigator>();
    }
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i)
            engine_->RunFrame(1.0 / 60.0);
    }
    void PutTruck(glm::vec3 at) { world().Find("Truck")->transform().SetPosition(at); }
    std::string KmLeftText() {
        return world().Find("UI/DashBoard/Nav/Text/KmLeft")->GetComponent<Text>()->text;
    }
    void Write(const std::string& relative, const std::string& text) {
        content_.Write(relative, text);
    }

    MemoryStore plain;
    MemoryStore obscured;

  private:
    TempDir content_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace lh::test
