// The renderer's frame rate on a reference scene at 1280 x 720: 5,000 instanced boxes spread
// over a field around the camera, a ground plane, the sun's 2048 shadow map and bloom. Run
// it under a display (xvfb-run -a); LP_NUM_THREADS=2 shows a two-core machine. Each
// iteration is one frame; the counters give frames a second, the CPU time of the whole process
// per frame (the GL thread's and llvmpipe's threads' together; the CPU column is the GL
// thread's alone) and the triangles of each pass. On a loaded machine compare CPU times.
// The argument is the resolution divisor times ten (10 draws the 3D view at full size, 15
// and 20 at the smaller sizes the graphics options offer). With LH_BENCH_SCREENSHOTS=<folder>
// it writes the frame it measures there (reference_scene_<argument>.png), to look at what a
// change to the renderer did to the picture as well as to its speed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchDisplay.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/gl/GlFramebuffer.h"
#include "platform/render/gl/GlPostProcess.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/gl/GlScenePass.h"
#include "platform/window/SdlWindow.h"

namespace lh {
namespace {

double ProcessCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

constexpr int kBoxes = 5000;
constexpr float kFieldHalfSize = 200;  // metres from the camera to the field's edge

std::shared_ptr<Material> Paint(Color color) {
    auto material = std::make_shared<Material>("Paint", "Standard");
    material->SetColor(color);
    return material;
}

void AddMesh(World& world, const char* mesh, glm::vec3 position, glm::vec3 scale, float yaw,
             const std::shared_ptr<Material>& material) {
    GameObject& object = world.CreateObject(mesh);
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalScale(scale);
    object.transform().SetLocalEulerAngles({0, yaw, 0});
    object.AddComponent<MeshFilter>().SetMesh(mesh);
    object.AddComponent<MeshRenderer>().SetSharedMaterial(material);
}

// The scene, built once for all iterations: the window and the GL context outlive them.
struct ReferenceScene {
    Engine engine{EngineConfig{
        .contentDir = std::filesystem::temp_directory_path(), .seed = 5, .stores = {}}};
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    Camera* camera = nullptr;
    std::string error;

    ReferenceScene() {
        auto display = OpenBenchDisplay(engine);
        if (!display) {
            error = display.error().message;
            return;
        }
        window = std::move(display.value().window);
        renderer = std::move(display.value().renderer);
        renderer->quality().shadowMapSize = 2048;

        World& world = engine.world();
        GameObject& eye = world.CreateObject("Main Camera");
        eye.transform().SetPosition({0, 2, 0});
        eye.transform().SetEulerAngles({8, 30, 0});
        camera = &eye.AddComponent<Camera>();
        camera->farClipPlane = 1000;
        PostProcessing& post = eye.AddComponent<PostProcessing>();
        post.bloom = true;

        GameObject& sun = world.CreateObject("Sun");
        sun.transform().SetEulerAngles({50, -30, 0});
        Light& light = sun.AddComponent<Light>();
        light.shadows = LightShadows::Hard;

        AddMesh(world, "Plane", {0, 0, 0},
                glm::vec3(kFieldHalfSize / 5.0f, 1, kFieldHalfSize / 5.0f), 0,
                Paint(Color{0.45f, 0.5f, 0.4f, 1}));
        const std::shared_ptr<Material> paints[] = {Paint(Color{0.8f, 0.3f, 0.2f, 1}),
                                                    Paint(Color{0.3f, 0.5f, 0.8f, 1}),
                                                    Paint(Color{0.8f, 0.75f, 0.3f, 1})};
        Random& random = engine.random();
        for (int i = 0; i < kBoxes; ++i) {
            const glm::vec3 position(random.Range(-kFieldHalfSize, kFieldHalfSize), 0,
                                     random.Range(-kFieldHalfSize, kFieldHalfSize));
            const glm::vec3 size(random.Range(1.0f, 3.0f), random.Range(1.0f, 4.0f),
                                 random.Range(1.0f, 3.0f));
            AddMesh(world, "Cube", position + glm::vec3(0, size.y * 0.5f, 0), size,
                    random.Range(0.0f, 360.0f), paints[i % 3]);
        }
    }
};

ReferenceScene& Scene() {
    static ReferenceScene scene;
    return scene;
}

void BM_ReferenceSceneFrame(benchmark::State& state) {
    ReferenceScene& scene = Scene();
    if (!scene.renderer) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    scene.renderer->quality().resolutionDivisor = static_cast<float>(state.range(0)) / 10.0f;
    // Warm up: shaders compile and buffers settle on the first frames.
    for (int i = 0; i < 10; ++i) {
        scene.window->BeginFrame();
        scene.renderer->BeginFrame();
        scene.renderer->EndFrame();
    }
    if (const char* folder = std::getenv("LH_BENCH_SCREENSHOTS")) {
        const auto file = std::filesystem::path(folder) /
                          ("reference_scene_" + std::to_string(state.range(0)) + ".png");
        if (const Status written = scene.renderer->Screenshot(file); !written.ok()) {
            state.SkipWithError(written.message().c_str());
            return;
        }
    }
    long frames = 0;
    const double cpuStart = ProcessCpuMilliseconds();
    for (auto _ : state) {
        scene.window->BeginFrame();
        scene.renderer->BeginFrame();
        scene.renderer->EndFrame();
        ++frames;
    }
    state.counters["process_cpu_ms"] =
        (ProcessCpuMilliseconds() - cpuStart) / static_cast<double>(std::max(frames, 1L));
    const RenderStats& stats = scene.renderer->stats();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    for (const PassStats& pass : stats.passes) {
        state.counters["tris " + pass.name] = static_cast<double>(pass.triangles);
        if (pass.depthTriangles > 0)
            state.counters["depth tris " + pass.name] = static_cast<double>(pass.depthTriangles);
        state.counters["draws " + pass.name] = pass.drawCalls;
    }
}
BENCHMARK(BM_ReferenceSceneFrame)
    ->Arg(10)
    ->Arg(15)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(5.0);

// The bloom alone, as a software rasterizer gets it, over the reference scene's frame at full
// size: each iteration copies the frame back (argument 0 does nothing more, for the copy's
// share), adds the bloom (argument 1) and waits for the rasterizer. The whole frame's figures
// drift with the machine's load far more than the bloom's share of them.
void BM_BloomOverReferenceFrame(benchmark::State& state) {
    ReferenceScene& scene = Scene();
    if (!scene.renderer) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    scene.renderer->quality().resolutionDivisor = 1;
    for (int i = 0; i < 10; ++i) {
        scene.window->BeginFrame();
        scene.renderer->BeginFrame();
        scene.renderer->EndFrame();
    }
    GlResources resources(scene.renderer->assets());
    auto pass = GlScenePass::Create(resources, scene.engine.log());
    if (!pass) {
        state.SkipWithError(pass.error().message.c_str());
        return;
    }
    auto post = GlPostProcess::Create(*pass.value(), true);
    if (!post) {
        state.SkipWithError(post.error().message.c_str());
        return;
    }
    const PostProcessing defaults;
    const PostSettings settings{.bloom = true,
                                .bloomThreshold = defaults.bloomThreshold,
                                .bloomIntensity = defaults.bloomIntensity};
    const Screen& screen = scene.engine.screen();
    GlFramebuffer kept, frame;
    kept.Ensure(screen.width(), screen.height(), true, GlFramebuffer::Depth::None);
    frame.Ensure(screen.width(), screen.height(), true, GlFramebuffer::Depth::None);
    const auto copy = [&](GLuint from, GLuint to) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        if (from == 0) glReadBuffer(GL_BACK);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
        glBlitFramebuffer(0, 0, screen.width(), screen.height(), 0, 0, screen.width(),
                          screen.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    };
    copy(0, kept.id());
    long iterations = 0;
    const double cpuStart = ProcessCpuMilliseconds();
    for (auto _ : state) {
        copy(kept.id(), frame.id());
        if (state.range(0) == 1) post.value()->AddBloom(settings, frame.target());
        glFinish();
        ++iterations;
    }
    state.counters["process_cpu_ms"] =
        (ProcessCpuMilliseconds() - cpuStart) / static_cast<double>(std::max(iterations, 1L));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
BENCHMARK(BM_BloomOverReferenceFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
}  // namespace lh

BENCHMARK_MAIN();
