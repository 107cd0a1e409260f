/*
 * Gives each test a temporary content folder and an engine that draws through NullRenderer, with
 * the render and UI components registered. Tests put files in the folder with Write and then drive
 * the engine, while the messages from its log gather in messages_ for them to check.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"

namespace lh::test {

// An engine with the headless renderer, over a content folder of its own.
class HeadlessRenderTest : public ::testing::Test {
  protected:
    // The process id keeps test programs running at the same time apart, and the counter does so
    // for tests within one process: process 4211 starts with lh-headless-render-4211-1.
    HeadlessRenderTest()
        : content_(std::filesystem::temp_directory_path() /
                   ("lh-headless-render-" + std::to_string(::getpid()) + "-" + NextId())) {
        std::filesystem::create_directories(content_ / "textures");
        std::filesystem::create_directories(content_ / "materials");
        engine_ =
            std::make_unique<Engine>(EngineConfig{.contentDir = content_, .seed = 3, .stores = {}});
        // Set before the components and the renderer are added, so that messages logged during
        // their setup are collected too.
        engine_->log().SetSink(
            [this](LogLevel, std::string_view message) { messages_.emplace_back(message); });
        RegisterRenderComponents(engine_->registry());
        RegisterUiComponents(engine_->registry());
        renderer_ = std::make_unique<NullRenderer>(*engine_);
        engine_->Provide<Renderer>(*renderer_);
    }
    ~HeadlessRenderTest() override {
        // The engine goes while the renderer it was given is still alive, and both go before their
        // content folder is removed.
        engine_.reset();
        renderer_.reset();
        std::filesystem::remove_all(content_);
    }

    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((content_ / relative).parent_path());
        std::ofstream(content_ / relative) << text;
    }

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    NullRenderer& renderer() { return *renderer_; }
    const std::filesystem::path& content() const { return content_; }

    std::vector<std::string> messages_;

  private:
    static std::string NextId() {
        static int counter = 0;
        return std::to_string(++counter);
    }

    std::filesystem::path content_;
    std::unique_ptr<NullRenderer> renderer_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace lh::test
