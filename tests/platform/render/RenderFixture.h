/*
 * Gives render tests a live engine, a small hidden window and an OpenGL renderer, and lets them
 * build a scene and read the drawn picture back as pixels. The constructor makes the folder and
 * the engine, SetUp adds the window and renderer, and a test body then fills the world with a
 * camera, a sun and meshes before it calls Frame. The helpers work on the one world the engine
 * owns, and the fixture keeps ownership of the renderer and model library that it provides to the
 * engine. The renderer exists only after SetUp has succeeded.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/model/ModelLibrary.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/UiComponents.h"
#include "platform/window/SdlWindow.h"

namespace lh::test {

// An engine with a hidden window and the OpenGL renderer, over a content folder of its own.
// Without a display (a headless machine without Xvfb) every test skips.
class RenderTest : public ::testing::Test {
  public:
    static constexpr int kSize = 256;

    // The process id keeps parallel test processes apart and the counter keeps tests within one
    // process apart, so no test reads another's textures or frame.png.
    RenderTest()
        : content_(std::filesystem::temp_directory_path() /
                   ("lh-render-" + std::to_string(::getpid()) + "-" + NextId())) {
        std::filesystem::create_directories(content_ / "textures");
        engine_ =
            std::make_unique<Engine>(EngineConfig{.contentDir = content_, .seed = 1, .stores = {}});
        RegisterRenderComponents(engine_->registry());
        RegisterUiComponents(engine_->registry());
    }
    // Tears down in reverse order of creation: the renderer was made from the window and the
    // engine, and the window from the engine. The folder goes last, once none of the three is left
    // to use its files.
    ~RenderTest() override {
        renderer_.reset();
        window_.reset();
        engine_.reset();
        std::filesystem::remove_all(content_);
    }

  protected:
    void SetUp() override {
        WindowOptions options;
        options.width = kSize;
        options.height = kSize;
        // With vsync off and a frame rate of 0, frames follow each other without waiting.
        options.vsync = false;
        options.targetFrameRate = 0;
        options.hidden = true;
        auto window = SdlWindow::Create(*engine_, options);
        // Skipping here returns from SetUp, and the test body doesn't run, so renderer_ may stay
        // null. A window without a working renderer is a failure instead, not a skip.
        if (!window) GTEST_SKIP() << window.error().message;
        window_ = std::move(window.value());
        auto renderer = GlRenderer::Create(*engine_, *window_);
        ASSERT_TRUE(renderer.ok()) << renderer.error().message;
        renderer_ = std::move(renderer.value());
        // Registered under the Renderer interface, not as GlRenderer, so that is the type to look
        // it up by.
        engine_->Provide<Renderer>(*renderer_);
    }

  public:
    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    GlRenderer& renderer() { return *renderer_; }
    const std::filesystem::path& content() const { return content_; }

    // A camera at position looking at target.
    Camera& AddCamera(glm::vec3 position, glm::vec3 target, const std::string& name = "Camera") {
        GameObject& object = world().CreateObject(name);
        object.transform().SetPosition(position);
        object.transform().SetRotation(LookRotation(target - position));
        return object.AddComponent<Camera>();
    }

    // Model meshes ("Props/Crate#Crate") from this test's content folder.
    void UseModels() {
        models_ = std::make_unique<ModelLibrary>(engine_->resources().folders(), engine_->log());
        engine_->Provide(*models_);
    }

    // travel is the way the light moves, not the way to the sun: {0, -1, 0} shines straight down.
    Light& AddSun(glm::vec3 travel, LightShadows shadows = LightShadows::Hard) {
        GameObject& object = world().CreateObject("Sun");
        object.transform().SetRotation(LookRotation(travel));
        Light& light = object.AddComponent<Light>();
        light.shadows = shadows;
        return light;
    }

    // Position and scale are local, so with a parent they are relative to it. The material is
    // shared, not copied: a later change to it shows on each mesh that was given the same pointer.
    MeshRenderer& AddMesh(const std::string& mesh, glm::vec3 position, glm::vec3 scale,
                          std::shared_ptr<Material> material, GameObject* parent = nullptr) {
        GameObject& object = world().CreateObject(mesh, parent);
        object.transform().SetLocalPosition(position);
        object.transform().SetLocalScale(scale);
        object.AddComponent<MeshFilter>().SetMesh(mesh);
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }

    static std::shared_ptr<Material> Colored(Color color, const std::string& shader = "Standard") {
        auto material = std::make_shared<Material>("Test", shader);
        material->SetColor(color);
        return material;
    }

    // Renders one frame and reads it back through a screenshot.
    RgbaImage Frame() {
        // The checks are EXPECTs because ASSERT can't be used in a function that returns a value.
        // If the file can't be read the caller gets an empty image and goes on, so a test should
        // check the size before it indexes pixels.
        renderer_->RenderFrame();
        const auto file = content_ / "frame.png";
        const Status written = renderer_->Screenshot(file);
        EXPECT_TRUE(written.ok()) << written.message();
        auto image = ReadPng(file);
        EXPECT_TRUE(image.ok());
        return image ? std::move(image.value()) : RgbaImage{};
    }

    // Builds the rotation whose +Z axis points along direction, from the columns right, up and
    // forward. For (0, 0, 2), forward is (0, 0, 1), right (1, 0, 0) and up (0, 1, 0), which is no
    // rotation. The direction must not be zero, as it can't be normalized.
    static glm::quat LookRotation(glm::vec3 direction) {
        const glm::vec3 forward = glm::normalize(direction);
        // Close to vertical, the cross product with the Y axis shrinks towards zero and gives no
        // usable right vector, so Z stands in. Straight down then yields right (1, 0, 0) and up
        // (0, 0, 1).
        const glm::vec3 up = std::abs(forward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        const glm::vec3 right = glm::normalize(glm::cross(up, forward));
        return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
    }

  private:
    static std::string NextId() {
        static int counter = 0;
        return std::to_string(++counter);
    }

    std::filesystem::path content_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<ModelLibrary> models_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GlRenderer> renderer_;
};

}  // namespace lh::test
