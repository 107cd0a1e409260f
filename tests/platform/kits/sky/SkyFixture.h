/*
 * Gives the sky tests a headless engine with one Sky in its world, and At() to write clock values
 * as calendar dates. Setup goes from folder to engine, component registration and scene, so a test
 * body can use sky() at once. Templates land in the folder the engine was given for its content,
 * and Frames() moves time on in fixed steps.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/sky/ClockTicks.h"
#include "platform/kits/sky/Sky.h"
#include "platform/kits/sky/SkyComponents.h"

namespace lh::test {

// A clock value of a valid local date and time.
inline std::int64_t At(int year, int month, int day, int hour, int minute = 0) {
    // value() needs a result, so the date must be one that exists.
    return TicksFromCalendar(
               {.year = year, .month = month, .day = day, .hour = hour, .minute = minute})
        .value();
}

// A headless engine over a content folder of its own with the scene's sky on
// "Assets/Sky Dome", at the map's default place.
class SkyTest : public ::testing::Test {
  protected:
    SkyTest()
        : content_(std::filesystem::temp_directory_path() /
                   ("lh-sky-" + std::to_string(::getpid()) + "-" + NextId())) {
        // The process id keeps test processes running side by side apart, and the counter does so
        // for fixtures within one process, as in lh-sky-4711-2.
        std::filesystem::create_directories(content_ / "templates");
        engine_ =
            std::make_unique<Engine>(EngineConfig{.contentDir = content_, .seed = 1, .stores = {}});
        RegisterSkyComponents(engine_->registry());
        GameObject& assets = engine_->world().CreateObject("Assets");
        sky_ = &engine_->world().CreateObject("Sky Dome", &assets).AddComponent<Sky>();
    }
    ~SkyTest() override {
        // The engine goes first, so nothing in it still uses the folder when that is deleted; sky_
        // dangles from here on.
        engine_.reset();
        std::filesystem::remove_all(content_);
    }

    void WriteTemplate(const std::string& name, const std::string& json) {
        std::ofstream(content_ / "templates" / (name + ".json")) << json;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine_->RunFrame(1.0 / 60.0);
    }

    Engine& engine() { return *engine_; }
    Sky& sky() { return *sky_; }

  private:
    static std::string NextId() {
        static int counter = 0;
        return std::to_string(++counter);
    }

    std::filesystem::path content_;
    std::unique_ptr<Engine> engine_;
    Sky* sky_ = nullptr;
};

}  // namespace lh::test
