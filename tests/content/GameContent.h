/*
 * Sets up an engine on the real content folders with memory stores and headless backends, and
 * collects logged errors so that tests can assert there were none.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/GameComponents.h"
#include "app/HeadlessBackends.h"
#include "platform/core/Engine.h"
#include "support/MemoryStores.h"

namespace lh::content {

inline const std::filesystem::path kAuthored = LH_CONTENT_DIR;
inline const std::filesystem::path kGenerated = LH_GENERATED_CONTENT_DIR;

// The game as it starts: both content folders, every game component, the headless backends.
class GameContent {
  public:
    GameContent() {
        EXPECT_TRUE(engine_.LoadProjectSettings().ok());
        RegisterGameComponents(engine_.registry());
        // Only errors logged from here on are collected. Each message is copied into a string,
        // because a view need not outlive the call.
        engine_.log().SetSink([this](LogLevel level, std::string_view message) {
            if (level == LogLevel::Error) errors_.emplace_back(message);
        });
        backends_ = std::make_unique<HeadlessBackends>(engine_);
    }
    // The backends were built on engine_, so they go first.
    ~GameContent() { backends_.reset(); }

    Engine& engine() { return engine_; }
    // The errors logged since the last call.
    std::vector<std::string> TakeErrors() { return std::exchange(errors_, {}); }

  private:
    // engine_ is given pointers to both stores, so they are declared before it and destroyed after
    // it.
    MemoryStore plain_;
    MemoryStore obscured_;
    Engine engine_{EngineConfig{.contentDir = kAuthored,
                                .generatedContentDir = kGenerated,
                                .seed = 1,
                                .stores = {&plain_, &obscured_}}};
    std::vector<std::string> errors_;
    std::unique_ptr<HeadlessBackends> backends_;
};

}  // namespace lh::content
