/*
 * Draws frames through the headless renderer and checks what can be known without a picture: which
 * cameras ran, in what order, into which targets, and what the statistics say. Cameras come from
 * AddCamera, which puts a RenderProbe beside each, and all probes append to the fixture's hooks_,
 * so that one list gives the order across cameras. Most tests set up the world first and then call
 * EndFrame, which draws the enabled cameras; a camera's own Render draws it at once. The last two
 * tests look at the camera itself, its fields read from a scene file and its projection to the
 * screen.
 */
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "platform/core/EngineHooks.h"
#include "platform/render/Camera.h"

namespace lh::test {
namespace {

// Records the render hooks of the camera it sits beside, into a log all cameras share.
class RenderProbe : public Component {
  public:
    // Not owned. The hooks use it without a null check, so it has to be set before the camera
    // beside the probe first renders.
    std::vector<std::string>* log = nullptr;

  protected:
    void OnPreRender() override { log->push_back(gameObject().name() + ".pre"); }
    void OnPostRender() override { log->push_back(gameObject().name() + ".post"); }
};

class NullRendererTest : public HeadlessRenderTest {
  protected:
    Camera& AddCamera(const std::string& name, float depth) {
        GameObject& object = world().CreateObject(name);
        Camera& camera = object.AddComponent<Camera>();
        camera.depth = depth;
        // The log is set in the same statement that adds the probe, so no hook can run without
        // one.
        object.AddComponent<RenderProbe>().log = &hooks_;
        return camera;
    }

    std::vector<std::string> hooks_;
};

TEST_F(NullRendererTest, RendersEnabledCamerasInDepthOrderWithTheirHooks) {
    // Added out of depth order on purpose: the expected order is -1, 0, 5, not the order of
    // creation.
    AddCamera("Main", 0);
    AddCamera("Overlay", 5);
    AddCamera("Background", -1);
    // With depths of -2 and -3 these two would come first in the log if they were drawn. One has
    // its component disabled, the other its whole object inactive.
    Camera& off = AddCamera("Switched off", -2);
    off.SetEnabled(false);
    AddCamera("Hidden", -3).gameObject().SetActive(false);

    renderer().EndFrame();

    EXPECT_EQ(hooks_, (std::vector<std::string>{"Background.pre", "Background.post", "Main.pre",
                                                "Main.post", "Overlay.pre", "Overlay.post"}));
    EXPECT_EQ(renderer().stats().camerasRendered, 3);
    EXPECT_EQ(renderer().stats().frames, 1);
    EXPECT_EQ(off.renderCount(), 0);
}

TEST_F(NullRendererTest, DisabledCameraWithTargetRendersOnDemandIntoItsTexture) {
    Camera& mirror = AddCamera("Mirror", 0);
    mirror.targetTexture = "Mirror Left";
    mirror.targetWidth = 128;
    mirror.targetHeight = 64;
    mirror.SetEnabled(false);

    // Both calls render even though the camera is disabled. EndFrame then adds nothing, so the
    // counts stay at 2 and the log holds two pairs of hooks.
    mirror.Render();
    mirror.Render();
    renderer().EndFrame();

    // The texture is found under the name given in targetTexture and has the target's width and
    // height.
    const RenderTexture* texture = renderer().assets().FindRenderTexture("Mirror Left");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 128);
    EXPECT_EQ(texture->height, 64);
    EXPECT_EQ(texture->renders, 2);
    EXPECT_EQ(mirror.renderCount(), 2);
    EXPECT_EQ(hooks_,
              (std::vector<std::string>{"Mirror.pre", "Mirror.post", "Mirror.pre", "Mirror.post"}));
}

TEST_F(NullRendererTest, KeepsPassBookkeepingWithNoTriangles) {
    AddCamera("Main", 0);
    // Rendered before EndFrame, and so the first of the three passes.
    renderer().RenderToCubemap({0, 1, 0}, "Cubemap", 64);
    renderer().EndFrame();

    const RenderStats& stats = renderer().stats();
    // The whole cube map counts as one pass and one render, not one for each of its six faces. The
    // UI pass is listed although the test creates no canvas.
    ASSERT_EQ(stats.passes.size(), 3u);
    EXPECT_EQ(stats.passes[0].name, "Cubemap Cubemap");
    EXPECT_EQ(stats.passes[1].name, "Main");
    EXPECT_EQ(stats.passes[2].name, "UI");
    EXPECT_EQ(stats.triangles(), 0);
    const Cubemap* cube = renderer().assets().FindCubemap("Cubemap");
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->faceSize, 64);
    EXPECT_EQ(cube->renders, 1);
}

TEST_F(NullRendererTest, ScreenshotSaysThereIsNoPicture) {
    renderer().EndFrame();
    const Status written = renderer().Screenshot(content() / "shot.png");
    EXPECT_FALSE(written.ok());
    // The error has to name the file that was asked for, and no file may be left behind.
    EXPECT_NE(written.message().find("shot.png"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(content() / "shot.png"));
}

TEST_F(NullRendererTest, CameraFieldsReadFromScene) {
    Write("scenes/View.json", R"({"objects": [{"name": "Map Camera", "components": [
        {"type": "Camera", "fieldOfView": 40, "farClipPlane": 300, "depth": 2,
         "cullingMask": 256, "clearFlags": "SolidColor", "backgroundColor": "#102030",
         "targetTexture": "Map", "targetWidth": 512, "targetHeight": 256,
         "replacementShader": "Unlit", "orthographic": true, "orthographicSize": 80}]}]})");
    ASSERT_TRUE(engine().scenes().LoadScene("View").ok())
        << (messages_.empty() ? "" : messages_[0]);
    // One frame runs before the object is looked up.
    engine().RunFrame(1.0 / 60.0);
    GameObject* object = world().Find("Map Camera");
    ASSERT_NE(object, nullptr);
    const Camera* camera = object->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 300);
    // A cullingMask of 256 is 1 << 8, so the camera sees layer 8 and no other.
    EXPECT_TRUE(camera->Sees(8));
    EXPECT_FALSE(camera->Sees(0));
    EXPECT_EQ(camera->clearFlags, CameraClear::SolidColor);
    EXPECT_EQ(camera->backgroundColor, Color::FromBytes(0x10, 0x20, 0x30));
    EXPECT_EQ(camera->targetTexture, "Map");
    EXPECT_EQ(camera->replacementShader, "Unlit");
    EXPECT_TRUE(camera->orthographic);
}

TEST_F(NullRendererTest, WorldToScreenPointPutsTheViewCentreMidScreen) {
    Camera& camera = AddCamera("Main", 0);
    camera.transform().SetPosition({0, 2, -10});
    engine().screen().SetSize(800, 600);

    // The camera looks along +z, so this point is straight ahead: half of 800 by 600 gives (400,
    // 300), and z is the distance of 10 in front of the camera.
    const glm::vec3 ahead = camera.WorldToScreenPoint({0, 2, 0}, engine().screen());
    EXPECT_NEAR(ahead.x, 400, 1e-3);
    EXPECT_NEAR(ahead.y, 300, 1e-3);
    EXPECT_NEAR(ahead.z, 10, 1e-4);
    // One unit right and one up raises both x and y, so screen y counts upwards.
    const glm::vec3 upRight = camera.WorldToScreenPoint({1, 3, 0}, engine().screen());
    EXPECT_GT(upRight.x, 400);
    EXPECT_GT(upRight.y, 300);
    // This point is 10 behind the camera, and the negative z is how a caller can tell.
    EXPECT_LT(camera.WorldToScreenPoint({0, 2, -20}, engine().screen()).z, 0);
}

}  // namespace
}  // namespace lh::test
