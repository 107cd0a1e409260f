/*
 * Provides the common ground for the engine tests: an Engine over a temporary content folder, and
 * a Recorder component that writes each hook it receives into one shared log. A test builds
 * objects with Make or from files put down with Write, advances time with Frames, and compares the
 * log with the expected order. Log messages of the engine are collected apart from that, in
 * messages_. The hook log outlives a single test, so the fixture clears it whenever it is built.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiComponents.h"
#include "support/TempDir.h"

namespace lh::test {

// Every hook a Recorder sees, as "object.hook", in the order they ran.
inline std::vector<std::string>& HookLog() {
    // A static inside an inline function is one object for the whole program, so the test files
    // that include this header share the same log.
    static std::vector<std::string> log;
    return log;
}

// A table row as content writes records inside a component's fields.
struct Row {
    std::string name;
    float price = 0;
    std::vector<int> levels;

    // The keys are matched with their capitals, so "Prise" or "name" is not taken for one of them.
    // A key that content leaves out keeps the default given above.
    void Fields(FieldReader& fields) { fields("Name", name)("Price", price)("Levels", levels); }
};

// Component whose hooks and callable methods do nothing but log. It stands in for game code
// wherever a test needs to see that a hook ran, or in which order.
class Recorder : public Component {
  public:
    std::string label;
    // Content calls this field "number". It is an int, so values beyond its range or with a
    // fraction do not fit.
    int authoredNumber = 0;
    std::vector<Row> rows;

    void Fields(FieldReader& fields) override {
        fields("label", label)("number", authoredNumber)("rows", rows);
    }
    void Say(const std::string& what) { HookLog().push_back(Name() + "." + what); }
    void Ping() { Say("Ping"); }
    // Button handlers in content reach this by its registered name, and the handler's "argument"
    // arrives as the string.
    void PingWith(const std::string& argument) { Say("Ping " + argument); }

  protected:
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void FixedUpdate() override { Say("FixedUpdate"); }
    void Update() override { Say("Update"); }
    void LateUpdate() override { Say("LateUpdate"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }

  private:
    // The label wins over the object's name, which keeps log entries readable for objects that
    // share a name or are renamed.
    std::string Name() const { return label.empty() ? gameObject().name() : label; }
};

// An engine over a content folder of its own, which a test fills with files.
class CoreTest : public ::testing::Test {
  protected:
    CoreTest() : content_("lh-core") {
        std::filesystem::create_directories(content_ / "scenes");
        std::filesystem::create_directories(content_ / "templates");
        // Must be written before LoadProjectSettings reads it. Tests rely on the names listed
        // here; content that uses another tag or layer fails to load.
        Write("project.json", R"({"layers": ["Default", "", "", "", "", "UI", "Road"],
                                   "tags": ["Untagged", "Player", "MainCamera"]})");
        // The fixed seed makes the engine's random draws the same in each run.
        engine_ = std::make_unique<Engine>(
            EngineConfig{.contentDir = content_.Path(), .seed = 7, .stores = {}});
        EXPECT_TRUE(engine_->LoadProjectSettings().ok());
        engine_->registry()
            .Register<Recorder>("Recorder")
            .Method("Ping", &Recorder::Ping)
            .Method("PingWith", &Recorder::PingWith);
        RegisterUiComponents(engine_->registry());
        // The sink is set after settings and types are in place, so messages_ starts with what the
        // test itself causes. It captures this, so the engine must not log through it once the
        // fixture is gone.
        engine_->log().SetSink(
            [this](LogLevel, std::string_view message) { messages_.emplace_back(message); });
        HookLog().clear();
    }
    // Ends the engine while messages_ and the content folder still exist, since objects torn down
    // here may still log.
    ~CoreTest() override { engine_.reset(); }

    void Write(const std::string& relative, const std::string& text) {
        content_.Write(relative, text);
    }

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine_->RunFrame(1.0 / 60.0);
    }
    // Makes a chain of objects "A/B/C" under parent and returns the last one.
    GameObject& Make(const std::string& path, GameObject* parent = nullptr) {
        GameObject* at = parent;
        std::size_t start = 0;
        while (start <= path.size()) {
            const auto slash = path.find('/', start);
            // Without a further slash, slash is npos and the length becomes huge, which substr
            // cuts to the rest of the path. For "A/B", the first round takes "A" and sets start to
            // 2, and the second takes "B" and stops.
            const std::string name = path.substr(start, slash - start);
            // Makes a new object for each part, even if one with that name exists: Make("UI/List")
            // adds a second UI root when there is one already.
            at = &world().CreateObject(name, at);
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        // Never null, even for an empty path: the loop runs at least once and then makes one
        // object with an empty name.
        return *at;
    }

    std::vector<std::string> messages_;

  private:
    // Declared before engine_, so the folder is created first and removed last.
    TempDir content_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace lh::test
