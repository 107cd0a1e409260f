/*
 * Draws a frame with OpenGL: cameras, reflection cube maps, the interface, then the step that
 * shows it. Each view goes through Lighting, which gathers its uniforms and nearest lights, and
 * DrawView, which sets the GL state, draws the surfaces and then the sky. The first clearing
 * camera of a frame also gets sun shadows and post effects; frameStarted_ marks that it has been.
 * Where presenting late pays, Present only flushes, and framePending_ makes the next frame show
 * the old image before drawing over it. Present must end each frame, since it resets
 * frameStarted_.
 */
#include "platform/render/gl/GlRenderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/PngFile.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/ShadowFit.h"
#include "platform/render/SkyDome.h"
#include "platform/window/GameConsole.h"
#include "platform/window/SdlWindow.h"

namespace lh {

namespace {

glm::vec3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}

glm::vec3 Radiance(const Light& light) {
    return Rgb(light.color) * light.intensity;
}

// Maps the sun's clip space onto shadow-map coordinates and depth.
const glm::mat4 kClipToTexture =
    glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));

// A face's axes in world space, the rows of the rotation that FaceView builds.
struct CubeFace {
    glm::vec3 forward, right, up;
};

// The faces in OpenGL's order, each seen as the cube map's sampling expects it.
constexpr std::array<CubeFace, 6> kCubeFaces{{
    {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
    {{-1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, 0, 1}, {1, 0, 0}, {0, -1, 0}},
    {{0, 0, -1}, {-1, 0, 0}, {0, -1, 0}},
}};

// glm indexes by column first, so this writes right, up and minus forward as rows. Minus forward
// puts what lies ahead at negative z, as glm::perspective expects: for the +X face at the origin,
// the point (5, 0, 0) lands at z = -5.
glm::mat4 FaceView(const CubeFace& face, glm::vec3 eye) {
    glm::mat4 view(1.0f);
    for (int column = 0; column < 3; ++column) {
        view[column][0] = face.right[column];
        view[column][1] = face.up[column];
        view[column][2] = -face.forward[column];
    }
    return view * glm::translate(glm::mat4(1.0f), -eye);
}

// Sorts by distance alone, so Data needs no ordering of its own, and keeps the first
// kMaxLocalLights. The candidates are left reordered, and out is replaced, not added to.
template <class Data>
void KeepNearest(std::vector<std::pair<float, Data>>& candidates, std::vector<Data>& out) {
    std::sort(candidates.begin(), candidates.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    out.clear();
    for (std::size_t i = 0; i < candidates.size() && i < PassLighting::kMaxLocalLights; ++i)
        out.push_back(candidates[i].second);
}

}  // namespace

// The order matters. The constructor detects the rasterizer, whose answers configure the passes,
// and the post effects keep a reference to the scene pass, so that one is built first. The
// listener is added last, once nothing can fail any more.
Result<std::unique_ptr<GlRenderer>> GlRenderer::Create(Engine& engine, SdlWindow& window) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(engine, window));
    auto scene = GlScenePass::Create(renderer->resources_, engine.log());
    if (!scene) return scene.error();
    renderer->scenePass_ = std::move(scene.value());
    renderer->scenePass_->SetFlushesEarly(renderer->rasterizer_.FlushesEarly());
    renderer->scenePass_->SetDrawsDepthFirst(renderer->rasterizer_.DrawsDepthFirst());
    auto post = GlPostProcess::Create(*renderer->scenePass_, renderer->DrawsToWindow());
    if (!post) return post.error();
    renderer->post_ = std::move(post.value());
    auto ui = GlUiPass::Create(renderer->resources_);
    if (!ui) return ui.error();
    renderer->uiPass_ = std::move(ui.value());
    auto dome = GlSkyDome::Create();
    if (!dome) return dome.error();
    renderer->dome_ = std::move(dome.value());
    window.AddListener(*renderer);
    return renderer;
}

// Needs the window's GL context to be current, since it creates a framebuffer and asks the driver
// its name. That name can be null when the query fails, hence the empty string.
GlRenderer::GlRenderer(Engine& engine, SdlWindow& window)
    : Renderer(engine), window_(window), resources_(assets()), fonts_(engine.log()) {
    glGenFramebuffers(1, &cubeFramebuffer_);
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    rasterizer_ = DetectSoftwareRasterizer(name ? name : "", std::getenv("LP_NUM_THREADS"),
                                           static_cast<int>(std::thread::hardware_concurrency()));
}

GlRenderer::~GlRenderer() {
    window_.RemoveListener(*this);
    glDeleteFramebuffers(1, &cubeFramebuffer_);
    // Created by the first DrawCubemap, so it may not exist.
    if (cubeDepth_) glDeleteRenderbuffers(1, &cubeDepth_);
}

void GlRenderer::OnSdlEvent(const SDL_Event& event) {
    // Key repeat is ignored, or holding F3 would make the overlay flicker.
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == SDLK_F3)
        SetStatsOverlay(!statsOverlay());
}

GlTarget GlRenderer::Frame() {
    // At least one pixel each way, so that a window without area neither makes an empty
    // framebuffer nor divides by zero in the aspect ratio.
    const int width = std::max(window_.drawableWidth(), 1);
    const int height = std::max(window_.drawableHeight(), 1);
    // Framebuffer 0 is the window itself. Otherwise the frame is drawn into frame_, and ShowFrame
    // copies it to the window.
    if (DrawsToWindow()) return GlTarget{0, width, height};
    frame_.Ensure(width, height, true, GlFramebuffer::Depth::Buffer);
    return frame_.target();
}

// Gathers what the shaders need for one view. It depends on the view, since lights are culled and
// ranked from its frustum and eye, so it is called again for each cube face. The shadow fields
// keep their defaults until DrawShadows fills them.
PassLighting GlRenderer::Lighting(const SceneSnapshot& scene, const View& view) const {
    PassLighting l;
    l.viewProjection = view.projection * view.view;
    l.eye = view.eye;
    const SceneLighting& s = scene.lighting();
    if (scene.sun) {
        // Turned round, to point against the scene's sun direction.
        l.sunDirection = -scene.sunDirection;
        l.sunColor = Radiance(*scene.sun);
    }
    l.ambientSky = Rgb(s.ambientSkyColor);
    l.ambientGround = Rgb(s.ambientLight);
    l.fog = s.fog;
    l.fogColor = Rgb(s.fogColor);
    // The end is kept at least 0.01 past the start, so the range never has zero or negative width:
    // 50 to 50 becomes 50 to 50.01.
    l.fogRange = {s.fogStartDistance, std::max(s.fogEndDistance, s.fogStartDistance + 0.01f)};
    l.skyColor = Rgb(s.skyColor);
    l.horizonColor = Rgb(s.horizonColor);
    l.groundColor = Rgb(s.groundColor);
    l.reflectionIntensity = s.reflectionIntensity;
    if (!s.customReflection.empty()) {
        if (const Cubemap* cube = assets().FindCubemap(s.customReflection)) {
            l.envCube = resources_.FindCube(cube);
            // The index of the smallest mip level: a face of 256 texels gives 8, and one of a
            // single texel gives 0.
            l.envLevels = std::log2(static_cast<float>(std::max(cube->faceSize, 1)));
        }
    }
    // A handful of spot and point lights: the nearest of those that reach into the view.
    const Frustum frustum(l.viewProjection);
    std::vector<std::pair<float, SpotLightData>> spots;
    std::vector<std::pair<float, PointLightData>> points;
    for (const LightItem& item : scene.lights) {
        const Light& light = *item.light;
        // Lights without range, or whose sphere misses the view, are dropped before the ranking,
        // so they take no place from one that can be seen.
        if (light.range <= 0 || !frustum.IntersectsSphere(item.position, light.range)) continue;
        const float distance = glm::distance(item.position, view.eye);
        const glm::vec4 positionRange(item.position, light.range);
        if (light.type == LightType::Spot) {
            // spotAngle is the full cone, so it is halved: 60 degrees gives the cosine of 30,
            // about 0.87. The clamp keeps the half angle below 90, where the cosine would reach
            // zero.
            const float cosHalf =
                std::cos(glm::radians(std::clamp(light.spotAngle, 1.0f, 179.0f) * 0.5f));
            spots.emplace_back(
                distance,
                SpotLightData{positionRange, glm::vec4(item.direction, cosHalf), Radiance(light)});
        } else {
            points.emplace_back(distance, PointLightData{positionRange, Radiance(light)});
        }
    }
    KeepNearest(spots, l.spots);
    KeepNearest(points, l.points);
    return l;
}

// Draws the sun's depth map for this camera and fills in the shadow fields of lighting. The early
// return leaves them untouched, so the view is drawn without shadows.
void GlRenderer::DrawShadows(const Camera& camera, float aspect, const SceneSnapshot& scene,
                             PassLighting& lighting) {
    const RenderQuality& q = quality();
    // A sun below the horizon (its light faded out) casts nothing worth a pass.
    if (!q.shadows || !scene.sun || scene.sun->shadows == LightShadows::None ||
        scene.sun->intensity <= 0.001f) {
        return;
    }
    ShadowView view;
    view.eye = camera.transform().position();
    view.forward = camera.transform().forward();
    view.verticalFov = camera.orthographic ? 60.0f : camera.fieldOfView;
    view.aspect = aspect;
    view.nearClip = camera.nearClipPlane;
    // Shadows past the far plane would never be seen, and a shorter distance gives the map's
    // texels less ground to cover.
    view.shadowDistance = std::min(q.shadowDistance, camera.farClipPlane);
    const int size = std::clamp(q.shadowMapSize, 256, 8192);
    const SunShadow fit = FitSunShadow(view, scene.sunDirection, size);
    const glm::mat4& sun = fit.viewProjection;

    // What receives shadows: the camera's view up to the shadow distance.
    const Camera::ClipOverride slice{camera.nearClipPlane, view.shadowDistance};
    const glm::mat4 receiverVolume = camera.ProjectionMatrix(aspect, slice) * camera.ViewMatrix();
    const Frustum receivers(receiverVolume);
    PassView pass;
    pass.viewProjection = sun;
    pass.eye = view.eye;
    pass.layerMask = camera.layerMask();
    pass.shadowCasters = true;
    pass.receivers = &receivers;
    // The direction is normalized first, so the sweep is exactly casterReach long whatever the
    // length of sunDirection.
    pass.receiverSweep = glm::normalize(scene.sunDirection) * fit.casterReach;
    shadowBatches_.Build(scene, pass);

    shadowMap_.Ensure(size, size, false, GlFramebuffer::Depth::Texture);
    shadowMap_.Bind();
    glEnable(GL_DEPTH_TEST);
    // Clearing depth obeys the depth mask, so writing has to be on before glClear below.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    // Lookups beyond the receivers fade to nothing, so what the rest of the map holds from
    // earlier frames does not matter. The margin covers the normal offset of the lookups.
    const TexelRect used = ReceiverTexels(receiverVolume, sun, size, 4);
    glEnable(GL_SCISSOR_TEST);
    // The scissor limits glClear as well as the draws, so only the rectangle in use is cleared.
    glScissor(used.x, used.y, used.width, used.height);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Casters draw their back faces: a closed mesh casts the same shadow, lit faces cannot
    // shadow themselves, and ground that faces the sun (which can shadow nothing above it)
    // costs nothing. The offset covers what is left of the acne at grazing angles. The sun's
    // view is a plain right-handed look-at, which mirrors the engine's winding: its front
    // faces turn counter-clockwise on the map.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes depths away from the light: 1.5 times the slope of the triangle plus 3 of the
    // smallest depth steps.
    glPolygonOffset(1.5f, 3.0f);
    PassStats& stats = AddPass("Shadows");
    scenePass_->DrawDepth(shadowBatches_, sun, scene.sunDirection, stats);
    // Left on, the scissor would cut the next view's clear and draws down to this rectangle.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);

    lighting.shadowMap = shadowMap_.depth();
    // The scale and shift take clip coordinates from -1..1 to 0..1, so a point in the middle of
    // the sun's view reads the map at 0.5.
    lighting.shadowMatrix = kClipToTexture * sun;
    // The distance, the width of the fade and the strength. The fade is a tenth of the distance
    // but at least 1: 150 gives 15, while 5 gives 1 and not 0.5.
    lighting.shadowFade = {view.shadowDistance, std::max(view.shadowDistance * 0.1f, 1.0f),
                           std::clamp(scene.sun->shadowStrength, 0.0f, 1.0f)};
    // One and a half texels, so the offset grows with the ground a texel covers: 0.05 per texel
    // gives 0.075.
    lighting.shadowNormalBias = fit.texelSize * 1.5f;
}

// Draws one view into whatever framebuffer the caller has bound. It sets all the depth, blend and
// culling state it relies on, since the shadow and post passes leave it changed; the depth mask in
// particular must be on for the clears.
void GlRenderer::DrawView(const View& view, PassLighting lighting, const SceneSnapshot& scene,
                          PassStats& stats) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Front faces are clockwise in the engine's space; a view that mirrors it sees them the
    // other way round.
    glFrontFace(lighting.mirrored ? GL_CCW : GL_CW);
    switch (view.clear) {
        case CameraClear::Skybox:
            // Colour is not cleared here: the sky drawn after the surfaces covers what they leave
            // open.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::SolidColor:
            glClearColor(view.background.r, view.background.g, view.background.b,
                         view.background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Depth:
            // Keeps the colours of earlier cameras but forgets their depth, so this view is drawn
            // over them.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Nothing:
            break;
    }
    PassView pass;
    pass.viewProjection = lighting.viewProjection;
    pass.eye = view.eye;
    pass.layerMask = view.layerMask;
    // With near surfaces first, the depth test can reject the pixels they hide before those are
    // shaded.
    pass.sortNearFirst = true;
    pass.orderAcrossMaterials = true;
    batches_.Build(scene, pass);
    scenePass_->DrawSurfaces(batches_, lighting, stats);
    if (view.clear == CameraClear::Skybox) {
        if (scene.skyDome) {
            DomeView dome;
            glm::mat4 rotation = view.view;
            // Drops the camera's translation, so the dome stays centred on the eye and never comes
            // nearer.
            rotation[3] = glm::vec4(0, 0, 0, 1);
            dome.rotationViewProjection = view.projection * rotation;
            dome.fog = lighting.fog;
            dome.stars = scene.skyDome->stars;
            dome.clouds = scene.skyDome->clouds;
            stats.triangles += dome_->Draw(scene.skyDome->state(), dome);
            ++stats.drawCalls;
        } else {
            scenePass_->DrawSky(lighting, glm::inverse(lighting.viewProjection));
        }
    }
    // Back to the engine's winding, in case this view was mirrored.
    glFrontFace(GL_CW);
}

// A camera without the component, or with it disabled, gets the defaults, which have bloom and
// grading off.
PostSettings GlRenderer::PostFor(const Camera& camera) const {
    PostSettings settings;
    const auto* post = camera.GetComponent<PostProcessing>();
    if (!post || !post->enabled()) return settings;
    settings.bloom = post->bloom;
    settings.bloomThreshold = std::clamp(post->bloomThreshold, 0.0f, 0.99f);
    settings.bloomIntensity = std::max(post->bloomIntensity, 0.0f);
    // Grading that changes nothing costs a full-screen pass all the same.
    settings.grading = post->colorGrading &&
                       (post->postExposure != 0 || post->contrast != 1 || post->saturation != 1);
    // Exposure is given in stops: 1 doubles the light, -1 halves it and 0 leaves it alone.
    settings.exposure = std::exp2(post->postExposure);
    settings.contrast = post->contrast;
    settings.saturation = post->saturation;
    return settings;
}

// Draws a camera into its render texture or into the frame. A render texture gets neither sun
// shadows nor post effects and leaves frameStarted_ alone. In the frame, both go to the first
// clearing camera only: a later one draws on top, where a composite would overwrite what is
// already there.
void GlRenderer::DrawCamera(Camera& camera, const SceneSnapshot& scene, RenderTexture* target,
                            PassStats& stats) {
    View view;
    view.view = camera.ViewMatrix();
    view.eye = camera.transform().position();
    view.layerMask = camera.layerMask();
    view.farClip = camera.farClipPlane;
    view.clear = camera.clearFlags;
    view.background = camera.backgroundColor;

    // The replacement shader draws every surface of this camera's view its own way, with the
    // surfaces' colours and textures.
    const auto replacement =
        camera.replacementShader.empty() ? std::nullopt : ShadingModelFor(camera.replacementShader);
    if (target) {
        GlFramebuffer& out = resources_.Target(*target);
        view.projection = camera.ProjectionMatrix(static_cast<float>(out.width()) /
                                                  static_cast<float>(out.height()));
        out.Bind();
        PassLighting lighting = Lighting(scene, view);
        lighting.replacement = replacement;
        DrawView(view, lighting, scene, stats);
        return;
    }

    const GlTarget frame = Frame();
    const float aspect = static_cast<float>(frame.width) / static_cast<float>(frame.height);
    view.projection = camera.ProjectionMatrix(aspect);
    PassLighting lighting = Lighting(scene, view);
    lighting.replacement = replacement;
    const bool clears = view.clear == CameraClear::Skybox || view.clear == CameraClear::SolidColor;
    const bool first = clears && !frameStarted_;
    if (first) DrawShadows(camera, aspect, scene, lighting);
    // Has to come before anything is drawn into the frame, which may still hold the last image.
    // The shadows go to their own map, so they can be drawn ahead of it.
    ShowPendingFrame();
    const PostSettings post = PostFor(camera);
    const float divisor = std::clamp(quality().resolutionDivisor, 1.0f, 4.0f);
    // The cheaper path: no second full-size image. It needs full resolution and no grading, which
    // would have to rewrite each pixel.
    if (first && divisor == 1.0f && post.bloom && GlPostProcess::AddsOnly(post)) {
        // Drawn straight into the frame, the image is read back once, small, for its glow.
        frame.Bind();
        DrawView(view, lighting, scene, stats);
        post_->AddBloom(post, frame);
    } else if (first && (post.bloom || post.grading || divisor > 1.0f)) {
        // A divisor of 1.5 turns 1280 x 720 into 853 x 480, and Composite stretches that back over
        // the frame.
        GlFramebuffer& image = post_->Scene(
            std::max(static_cast<int>(std::lround(static_cast<float>(frame.width) / divisor)), 1),
            std::max(static_cast<int>(std::lround(static_cast<float>(frame.height) / divisor)), 1));
        image.Bind();
        DrawView(view, lighting, scene, stats);
        post_->Composite(post, frame);
    } else {
        frame.Bind();
        DrawView(view, lighting, scene, stats);
    }
    // Cameras that keep the colours do not count as a start; if no other kind draws, DrawUi clears
    // the frame to black.
    frameStarted_ = frameStarted_ || clears;
}

// Draws the scene from one point into the six faces of a cube map. Shadows are not drawn for it,
// so its lighting keeps the shadow defaults.
void GlRenderer::DrawCubemap(glm::vec3 position, Cubemap& cubemap, std::uint32_t cullingMask,
                             const SceneSnapshot& scene, PassStats& stats) {
    const GLuint cube = resources_.Cube(cubemap);
    // One depth buffer serves all cube maps and all six faces, and is reallocated only when the
    // face size changes.
    if (cubeDepthSize_ != cubemap.faceSize) {
        if (!cubeDepth_) glGenRenderbuffers(1, &cubeDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, cubeDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, cubemap.faceSize,
                              cubemap.faceSize);
        cubeDepthSize_ = cubemap.faceSize;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, cubeFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, cubeDepth_);
    glViewport(0, 0, cubemap.faceSize, cubemap.faceSize);
    View view;
    view.eye = position;
    view.layerMask = cullingMask;
    // 90 degrees at an aspect of 1, so that the six faces meet at their edges without gap or
    // overlap.
    view.projection = glm::perspective(glm::radians(90.0f), 1.0f, 0.3f, 1000.0f);
    for (GLenum face = 0; face < 6; ++face) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                               GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, cube, 0);
        view.view = FaceView(kCubeFaces[face], position);
        // Worked out per face, as each sees other lights. The reflection map is then taken out: it
        // may be the very cube being drawn, and reading a texture while rendering into it is
        // undefined in OpenGL.
        PassLighting lighting = Lighting(scene, view);
        // The map does not reflect itself.
        lighting.envCube = 0;
        lighting.mirrored = true;
        DrawView(view, lighting, scene, stats);
    }
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
    // After the loop, since the smaller levels are averaged from all six finished faces.
    glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
}

// Appends the statistics to the interface's draw list, which DrawUi then draws in one go with the
// rest.
void GlRenderer::AddOverlay(const GlTarget& frame) {
    const RenderStats& s = stats();
    std::string text = fmt::format("{:.1f} fps  {:.2f} ms\n{} triangles", s.framesPerSecond,
                                   s.frameMilliseconds, s.triangles());
    for (const PassStats& pass : s.passes) {
        if (pass.triangles == 0) continue;
        text += fmt::format("\n{}: {} tris, {} draws", pass.name, pass.triangles, pass.drawCalls);
        if (pass.depthTriangles > 0) text += fmt::format(" (+{} depth)", pass.depthTriangles);
    }
    // Sized for a frame 1080 high: 2160 gives 2, while 540 gives 0.75 and not 0.5, to stay
    // readable.
    const float scale = std::max(static_cast<float>(frame.height) / 1080.0f, 0.75f);
    const float lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
    // y runs up from the bottom, so the box hangs from the top edge with a gap of 8. Five lines at
    // scale 1 in a 1080 frame make it 128 high from y = 944, with its top at 1072.
    const Rect box{
        {8.0f * scale, static_cast<float>(frame.height) - (lines * 24.0f + 16.0f) * scale},
        {420.0f * scale, (lines * 24.0f + 8.0f) * scale}};
    AppendQuad(ui_.Use(UiTexture{}), box, glm::vec4(0, 0, 1, 1), Color{0, 0, 0, 0.6f});
    ui_.Close();
    TextStyle style;
    style.pixelSize = 20.0f * scale;
    style.alignment = TextAlignment::UpperLeft;
    style.color = Color{1.0f, 1.0f, 0.85f, 1.0f};
    style.richText = false;
    const Rect inner{box.min + glm::vec2(8.0f * scale, 4.0f * scale),
                     box.size - glm::vec2(16.0f * scale, 8.0f * scale)};
    AppendText(ui_, text, inner, style, fonts_, textScratch_);
}

// Covers the top 40 percent of the frame, with the input bar along the bottom of the box and the
// history above it.
void GlRenderer::AddConsole(const GlTarget& frame, const GameConsole& console) {
    const float scale = std::max(static_cast<float>(frame.height) / 1080.0f, 0.75f);
    const float lineHeight = 26.0f * scale;
    const float width = static_cast<float>(frame.width);
    const float height = std::round(static_cast<float>(frame.height) * 0.4f);
    const Rect box{{0.0f, static_cast<float>(frame.height) - height}, {width, height}};
    AppendQuad(ui_.Use(UiTexture{}), box, glm::vec4(0, 0, 1, 1), Color{0.02f, 0.03f, 0.05f, 0.82f});
    const Rect inputBar{box.min, {width, lineHeight + 8.0f * scale}};
    AppendQuad(ui_.Use(UiTexture{}), inputBar, glm::vec4(0, 0, 1, 1),
               Color{0.08f, 0.10f, 0.14f, 0.95f});
    ui_.Close();

    TextStyle style;
    style.pixelSize = 20.0f * scale;
    style.alignment = TextAlignment::LowerLeft;
    style.richText = false;
    const float margin = 10.0f * scale;
    style.color = Color{1.0f, 1.0f, 1.0f, 1.0f};
    const Rect inputArea{inputBar.min + glm::vec2(margin, 4.0f * scale),
                         inputBar.size - glm::vec2(2 * margin, 8.0f * scale)};
    // The underscore stands for the cursor, so it is always at the end of the input.
    AppendText(ui_, "> " + console.input() + "_", inputArea, style, fonts_, textScratch_);

    // The newest lines that fit, oldest at the top.
    const auto fitting =
        static_cast<std::size_t>(std::max((height - inputBar.size.y - margin) / lineHeight, 0.0f));
    const auto& lines = console.lines();
    // With 200 lines and room for 14 it starts at 186; with fewer lines than fit it starts at 0,
    // and the test keeps the subtraction from wrapping round.
    const std::size_t first = lines.size() > fitting ? lines.size() - fitting : 0;
    std::string text;
    for (std::size_t i = first; i < lines.size(); ++i) {
        if (!text.empty()) text += '\n';
        text += lines[i];
    }
    style.color = Color{0.78f, 0.86f, 0.80f, 1.0f};
    const Rect history{{box.min.x + margin, inputBar.max().y + 4.0f * scale},
                       {width - 2 * margin, height - inputBar.size.y - margin}};
    AppendText(ui_, text, history, style, fonts_, textScratch_);
}

// Draws the interface over the cameras' image, so it has to run after them and before Present.
void GlRenderer::DrawUi(const SceneSnapshot& scene, PassStats& stats) {
    // The 3D image is filled while the interface's draw list is built.
    if (rasterizer_.FlushesEarly()) glFlush();
    // No camera may have drawn into the frame this time, so the last image can still be waiting
    // here. If one has, this does nothing.
    ShowPendingFrame();
    const GlTarget frame = Frame();
    frame.Bind();
    // No camera cleared the frame, so it would still show an earlier one under the interface.
    if (!frameStarted_) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    ui_.Clear();
    BuildUiDrawList(scene.canvases, engine().screen(), assets(), fonts_, ui_);
    // The overlay and the console are added after the game's own canvases, to lie on top of them.
    if (statsOverlay()) AddOverlay(frame);
    if (const GameConsole* console = engine().Get<GameConsole>(); console && console->open())
        AddConsole(frame, *console);
    uiPass_->Draw(ui_, frame.width, frame.height, stats);
}

// Ends the frame. When presenting late, the flush starts the rasterizer on the queued work and the
// swap is put off until the next frame needs the framebuffer, so that the CPU need not wait here.
void GlRenderer::Present() {
    if (rasterizer_.PresentsLate()) {
        glFlush();
        framePending_ = true;
    } else {
        ShowFrame();
    }
    framePresented_ = true;
    frameStarted_ = false;
    // Copies of meshes and textures the game let go of, now and then rather than each frame.
    if (stats().frames % 120 == 0) resources_.Sweep();
}

void GlRenderer::ShowPendingFrame() {
    if (framePending_) ShowFrame();
}

// Copies the off-screen frame to the window if there is one, then swaps. Clearing framePending_
// afterwards keeps the same frame from being shown twice.
void GlRenderer::ShowFrame() {
    if (!DrawsToWindow()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.id());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // The window's size is read anew, so a frame drawn before a resize is stretched to fit it.
        glBlitFramebuffer(0, 0, frame_.width(), frame_.height(), 0, 0, window_.drawableWidth(),
                          window_.drawableHeight(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    window_.Present();
    framePending_ = false;
}

// Reads back the frame and writes it as a PNG. Before the first Present there is nothing to read,
// which is reported as an error.
Status GlRenderer::Screenshot(const std::filesystem::path& file) {
    if (!framePresented_)
        return Error{
            fmt::format("cannot write the screenshot {}: no frame drawn yet", file.string())};
    const GlTarget frame = Frame();
    RgbaImage image{frame.width, frame.height, {}};
    image.pixels.resize(static_cast<std::size_t>(image.width) *
                        static_cast<std::size_t>(image.height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.framebuffer);
    if (DrawsToWindow()) glReadBuffer(GL_BACK);
    // Rows packed without padding, to match the buffer of width x height x 4 bytes: 8,294,400 for
    // 1920 x 1080.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The frame's alpha is whatever blending left; a screenshot is opaque.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255;
    return WritePng(file, image);
}

}  // namespace lh
