/*
 * Builds a small but complete job scene and drives it frame by frame, for tests that act on the
 * panels as a player would. The constructor writes the scene into a temporary content folder,
 * starts an engine on it and registers the component types; the scene itself appears only when a
 * test calls Load(). After that, Click() and Frames() move the game on, and TextOf() and
 * ActiveSelf() read back what the panels show. Log messages and the two memory stores stay open to
 * the tests for direct checks.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "jobs/JobsComponents.h"
#include "menus/MenusComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/kits/spline/SplineComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "profile/CompanyStats.h"
#include "support/MemoryStores.h"
#include "support/TempDir.h"

namespace lh::test {

// The job cycle's panels placed from the game's own templates, around the objects they look
// for: the pause button, the dashboard's job text, a city with its destination table and job
// zone, and a scripted rewarded-video controller.
inline constexpr const char* kJobsScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera"},
  {"name": "UI", "layer": "UI", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
   "components": [{"type": "Canvas"}],
   "children": [
    {"name": "DashBoard", "rect": {}, "children": [
      {"name": "BottomBg", "rect": {}, "children": [
        {"name": "CurrentJob", "rect": {}, "components": [{"type": "Text"}]}]}]},
    {"name": "Pause", "rect": {}, "components": [{"type": "Image"},
      {"type": "Button", "onClick": [{"target": "UI/SettingsPanel", "setActive": true}]},
      {"type": "MenuEnable"}]},
    {"template": "UI/SettingsPanel", "name": "SettingsPanel"},
    {"template": "UI/JobDone", "name": "JobDone"},
    {"template": "UI/Jobs/ShowJobList", "name": "ShowJobList"},
    {"template": "UI/Jobs/Autopark", "name": "Autopark"}]},
  {"name": "Areas", "children": [{"name": "Cities", "children": [
    {"name": "Berlin", "components": [{"type": "SetCity", "jobs": [
      {"City": "Bremen", "Km": 410}, {"City": "Leipzig", "Km": 190}, {"City": "Frankfurt", "Km": 555},
      {"City": "Prague", "Km": 440}, {"City": "Munich", "Km": 640}]}]},
    {"name": "Leipzig", "components": [{"type": "SetCity", "jobs": [
      {"City": "Berlin", "Km": 190}, {"City": "Prague", "Km": 250}]}]}]}]},
  {"name": "Map", "children": [{"name": "Cities", "children": [
    {"name": "Berlin", "children": [{"name": "BerlinRepair", "children": [{"name": "Jobs"}]}]}]}]},
  {"name": "Assets", "children": [{"name": "Ads", "children": [
    {"name": "RewardedVideo", "components": [{"type": "ScriptedRewardedVideo"}]}]}]}
]})";

// Test cases derive from this class and get a fresh engine, content folder and pair of stores
// each, so nothing saved by one test reaches the next.
class JobsTest : public ::testing::Test {
  protected:
    JobsTest() : content_("lh-jobs") {
        std::filesystem::create_directories(content_ / "scenes");
        std::filesystem::copy_file(LH_GAME_CONTENT_DIR "/project.json", content_ / "project.json");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the engine can read it.
        std::ofstream(content_ / "scenes" / "Jobs.json") << kJobsScene;
        // The game's templates are found through the second content folder.
        engine_ = std::make_unique<Engine>(EngineConfig{.contentDir = content_.Path(),
                                                        .generatedContentDir = LH_GAME_CONTENT_DIR,
                                                        .seed = 11,
                                                        .stores = {&plain, &obscured}});
        // ASSERT macros return from the function and cannot be used in a constructor, so a failure
        // here is recorded and the set-up goes on.
        EXPECT_TRUE(engine_->LoadProjectSettings().ok());
        // The same physics world is both stepped as a system and offered as a service under its
        // type. The engine gets a reference to the fixture's member, which must therefore outlive
        // it.
        engine_->AddSystem(physics_);
        engine_->Provide<PhysicsWorld>(physics_);
        // Registration has to come before Load(), because the scene and its templates name
        // components by strings such as "SetCity".
        ComponentRegistry& registry = engine_->registry();
        RegisterUiComponents(registry);
        RegisterAudioComponents(registry);
        RegisterPhysicsComponents(registry);
        RegisterRenderComponents(registry);
        RegisterSplineComponents(registry);
        RegisterMenusComponents(registry);
        registry.Register<CompanyStats>("CompanyStats");
        RegisterJobsComponents(registry);
        // Set last, so messages logged while the engine was being prepared are not collected. Each
        // text is copied into a string, because the view need not stay valid after the call.
        engine_->log().SetSink(
            [this](LogLevel, std::string_view message) { messages.emplace_back(message); });
    }
    // The scene is replaced and the engine destroyed while the physics world, the stores and the
    // message list that they may still use are alive.
    ~JobsTest() override {
        engine_->world().ReplaceScene("");
        engine_.reset();
    }

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }

    // A failed ASSERT returns from Load() only, not from the test that called it; the failure is
    // recorded but the test body carries on.
    void Load() {
        const Status loaded = engine_->scenes().LoadScene("Jobs");
        ASSERT_TRUE(loaded.ok()) << loaded.message();
        Frames(1);
    }
    void Frames(int count) {
        // The step is fixed, so the game time passed does not depend on the machine: Frames(60) is
        // one second.
        for (int i = 0; i < count; ++i)
            engine_->RunFrame(1.0 / 60.0);
    }
    // A child of a root, inactive objects included.
    GameObject* Below(const std::string& root, const std::string& path) {
        // The first root with the name decides. The root has to be given apart from the path,
        // because both Areas and Map hold Cities with a Berlin below. Needs a current scene, so
        // call Load() first.
        for (std::size_t i = 0; i < world().currentScene()->rootCount(); ++i) {
            GameObject* candidate = world().currentScene()->GetRoot(i);
            if (candidate->name() == root) return candidate->Find(path);
        }
        return nullptr;
    }
    // A missing object fails the test at once. An object without a Text only yields "<no text>",
    // which then shows up in the caller's comparison.
    std::string TextOf(const std::string& root, const std::string& path) {
        GameObject* object = Below(root, path);
        EXPECT_NE(object, nullptr) << path;
        Text* text = object ? object->GetComponent<Text>() : nullptr;
        return text ? text->text : "<no text>";
    }
    // False can mean inactive or missing; only the missing object also records a failure, so a
    // test expecting false cannot pass on a mistyped path.
    bool ActiveSelf(const std::string& root, const std::string& path) {
        GameObject* object = Below(root, path);
        EXPECT_NE(object, nullptr) << path;
        return object && object->activeSelf();
    }
    // Calls the button directly, without pointer input, and passes on what Button::Click()
    // returns. A missing object and a missing Button fail the same way.
    bool Click(const std::string& root, const std::string& path) {
        GameObject* object = Below(root, path);
        Button* button = object ? object->GetComponent<Button>() : nullptr;
        EXPECT_NE(button, nullptr) << path;
        return button && button->Click();
    }

    // The engine is given pointers to both stores. They are declared before engine_, so they are
    // destroyed after it.
    MemoryStore plain;
    MemoryStore obscured;
    std::vector<std::string> messages;

  private:
    TempDir content_;
    PhysicsWorld physics_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace lh::test
