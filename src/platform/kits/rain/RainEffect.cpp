/*
 * Turns a rain strength into streaks on a canvas, a looping sound and darkened shared materials.
 * Awake builds the objects, inactive at first, and ShowRain later switches them on or off to suit
 * the current look. While rain is visible, each Update slides the streak field against the
 * camera's turn, lets it fall, and copies it to the quads through Place. A layer's child objects
 * stand in the order of its field, so one index means the same streak in both.
 */
#include "platform/kits/rain/RainEffect.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/kits/rain/StreakTexture.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RawImage.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"

namespace lh {
namespace {

constexpr std::array<const char*, RainLook::kLayers> kLayerNames{"Far", "Middle", "Near"};
// A turn of the view larger than this in one frame is a cut, not a turn.
constexpr float kCutDegrees = 25.0f;
// The streak picture: narrow and tall, drawn a few pixels wide, so a small one is enough.
constexpr int kStreakWidth = 8;
constexpr int kStreakHeight = 64;

float Aspect(Engine& engine) {
    const Screen& screen = engine.screen();
    return static_cast<float>(screen.width()) / static_cast<float>(screen.height());
}

}  // namespace

GameObject* RainEffect::layer(int index) const {
    if (index < 0 || index >= RainLook::kLayers) return nullptr;
    return layers_[static_cast<std::size_t>(index)].get();
}

AudioSource* RainEffect::sound() const {
    GameObject* object = soundObject_.get();
    return object ? object->GetComponent<AudioSource>() : nullptr;
}

// The look is replaced first, since Wet and ShowRain both work from it. Before the streaks are
// built there is nothing to switch, so only the look and the materials change.
void RainEffect::SetIntensity(float value) {
    intensity = ClampRainIntensity(value);
    look_ = RainLookFor(intensity);
    Wet(look_.wetness);
    if (streaks_) ShowRain();
}

void RainEffect::Awake() {
    // An authored strength has not passed through SetIntensity, so it is clamped here too.
    intensity = ClampRainIntensity(intensity);
    look_ = RainLookFor(intensity);
    Build();
    Wet(look_.wetness);
}

void RainEffect::OnEnable() {
    // The camera may have turned while the rain was off. Forgetting the heading keeps that turn
    // from sliding the streaks on the first frame.
    haveHeading_ = false;
    ShowRain();
}

void RainEffect::OnDisable() {
    // ShowRain asks for the enabled state itself, so the same call serves for hiding. The
    // materials are not touched here.
    ShowRain();
}

void RainEffect::OnDestroy() {
    // The materials are shared with others, so they must get their dry colours back before this
    // effect goes.
    Dry();
}

void RainEffect::Update() {
    if (!look_.visible) return;
    Scroll(static_cast<float>(engine().clock().DeltaTime()));
}

void RainEffect::Build() {
    // Without a renderer the objects are still built; only the picture is left out.
    if (Renderer* renderer = engine().Get<Renderer>()) {
        renderer->assets().AddTexture(
            MakeStreakTexture(kStreakTexture, kStreakWidth, kStreakHeight));
    }
    World& world = engine().world();
    GameObject& streaks = world.CreateObject(kStreaksName, &gameObject(), true);
    streaks.SetActive(false);
    streaks.AddComponent<Canvas>().sortingOrder = sortingOrder;
    // The quads lean with the slant the streaks fall along: the top to the right.
    const glm::quat lean =
        Transform::FromEuler({0.0f, 0.0f, -glm::degrees(std::atan(StreakField::kSlant))});
    for (int k = 0; k < RainLook::kLayers; ++k) {
        GameObject& layerObject = world.CreateObject(kLayerNames[k], &streaks, true);
        RectTransform& area = *layerObject.rectTransform();
        // Anchors at opposite corners with no extra size stretch the layer over the whole canvas,
        // which lets Place use screen fractions directly as the streaks' anchors.
        area.anchorMin = {0.0f, 0.0f};
        area.anchorMax = {1.0f, 1.0f};
        area.sizeDelta = {0.0f, 0.0f};
        for (std::size_t i = 0; i < field_.layer(k).size(); ++i) {
            GameObject& streak = world.CreateObject("Streak", &layerObject, true);
            streak.rectTransform()->SetLocalRotation(lean);
            streak.AddComponent<RawImage>().texture = kStreakTexture;
        }
        layers_[static_cast<std::size_t>(k)] = &layerObject;
    }
    streaks_ = &streaks;

    GameObject& soundObject = world.CreateObject(kSoundName, &gameObject());
    soundObject.SetActive(false);
    AudioSource& source = soundObject.AddComponent<AudioSource>();
    // Starting is left to ShowRain, which sets the volume before it plays.
    source.SetPlayOnAwake(false);
    source.SetLoop(true);
    source.SetSpatial(false);
    source.SetClip(clip);
    soundObject_ = &soundObject;
}

void RainEffect::ShowRain() {
    const bool shown = isActiveAndEnabled() && look_.visible;
    if (GameObject* streaks = streaks_.get()) {
        streaks->SetActive(shown);
        for (int k = 0; k < RainLook::kLayers; ++k) {
            GameObject* group = layer(k);
            if (!group) continue;
            const float alpha = look_.layerAlpha[static_cast<std::size_t>(k)];
            // A layer too light to see costs nothing.
            group->SetActive(alpha > 0.0f);
            const std::span<const Streak> field = field_.layer(k);
            const std::size_t count = std::min(field.size(), group->childCount());
            for (std::size_t i = 0; i < count; ++i) {
                // The layer's opacity times the streak's own share: 0.45 with a strength of 0.6
                // gives 0.27.
                if (auto* image = group->GetChild(i)->GetComponent<RawImage>())
                    image->color = Color{1, 1, 1, alpha * field[i].strength};
            }
        }
        // Place skips inactive layers, so one that was just switched on still has old positions.
        // Placing now avoids showing them until the next Update.
        if (shown) Place();
    }
    if (GameObject* soundObject = soundObject_.get()) {
        soundObject->SetActive(shown);
        AudioSource* source = soundObject->GetComponent<AudioSource>();
        if (shown && source) {
            source->SetVolume(look_.volume * volume);
            // A sound already running is left alone, so a change of strength alters only its
            // volume.
            if (!source->isPlaying()) source->Play();
        }
    }
}

void RainEffect::Wet(float wetness) {
    // The list was changed since the lookup. Dry restores the old materials and lowers the flag,
    // so the new names are looked up below.
    if (materialsFound_ && wetNames_ != wetMaterials) Dry();
    if (!materialsFound_) {
        Renderer* renderer = engine().Get<Renderer>();
        // Leaves the flag down, so a later call tries the lookup again.
        if (!renderer) return;
        materialsFound_ = true;
        wetNames_ = wetMaterials;
        for (const std::string& name : wetMaterials) {
            std::shared_ptr<Material> material = renderer->assets().FindMaterial(name);
            // An unknown name is skipped, and is not tried again until Dry has reset the lookup.
            if (!material) continue;
            wet_.push_back({material, material->color()});
        }
    }
    // Each shade is taken from the stored dry colour, not the current one, so repeated calls do
    // not darken further. With darkening 0.4 and wetness 0.5 the colour is scaled by 0.8; wetness
    // 0 gives back the dry colour exactly. Alpha stays as it was.
    const float shade = 1.0f - darkening * wetness;
    for (const WetMaterial& w : wet_) {
        w.material->SetColor(
            Color{w.dryColor.r * shade, w.dryColor.g * shade, w.dryColor.b * shade, w.dryColor.a});
    }
}

void RainEffect::Dry() {
    for (const WetMaterial& w : wet_) {
        w.material->SetColor(w.dryColor);
    }
    wet_.clear();
    // The next Wet will read the materials' colours as dry, which is right only because they were
    // restored above.
    materialsFound_ = false;
}

void RainEffect::FollowCamera() {
    GameObject* camera = camera_.get();
    // When the camera is gone or switched off, another is looked up by tag. Its heading has
    // nothing to do with the old one's, so the comparison starts over.
    if (!camera || !camera->activeInHierarchy()) {
        camera = engine().world().FindWithTag("MainCamera");
        camera_ = camera;
        haveHeading_ = false;
    }
    if (!camera) return;
    const glm::vec3 forward = camera->transform().forward();
    const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
    // Rounding can leave a unit vector's y slightly beyond 1, where asin would give NaN.
    const float pitch = glm::degrees(std::asin(std::clamp(forward.y, -1.0f, 1.0f)));
    if (haveHeading_) {
        // Takes the short way round: from 179 to -179 degrees the difference is -358, which
        // becomes a turn of 2.
        const float turn = std::remainder(yaw - lastYaw_, 360.0f);
        const float nod = pitch - lastPitch_;
        if (std::abs(turn) < kCutDegrees && std::abs(nod) < kCutDegrees) {
            const Camera* lens = camera->GetComponent<Camera>();
            const float verticalFov = lens ? lens->fieldOfView : 60.0f;
            // The field of view is vertical, so the horizontal one follows from the aspect: 60
            // degrees at 16:9 gives about 91.5. Dividing a turn by it yields the fraction of the
            // screen width to slide, a linear approximation that suits small turns.
            const float horizontalFov = glm::degrees(
                2.0f * std::atan(std::tan(glm::radians(verticalFov) * 0.5f) * Aspect(engine())));
            // What stands in the world slides across the screen against the turn.
            field_.Slide({-turn / horizontalFov, -nod / verticalFov});
        }
    }
    // Stored after a cut as well, so that the next frame is measured from the new view and sliding
    // resumes.
    lastYaw_ = yaw;
    lastPitch_ = pitch;
    haveHeading_ = true;
}

// Both movements are applied to the field before Place, so the quads are written once a frame with
// the final positions.
void RainEffect::Scroll(float dt) {
    FollowCamera();
    field_.Fall(dt, look_.fallSpeed, Aspect(engine()));
    Place();
}

void RainEffect::Place() {
    GameObject* streaks = streaks_.get();
    const Canvas* canvas = streaks ? streaks->GetComponent<Canvas>() : nullptr;
    if (!canvas) return;
    const Screen& screen = engine().screen();
    // Streak sizes are in screen heights; the quads' in canvas units.
    const float unitsPerHeight = static_cast<float>(screen.height()) / canvas->ScaleFactor(screen);
    for (int k = 0; k < RainLook::kLayers; ++k) {
        GameObject* group = layer(k);
        // Hidden layers keep moving in the field; only the writing to their quads is saved.
        if (!group || !group->activeSelf()) continue;
        const float width = StreakField::kShapes[static_cast<std::size_t>(k)].width;
        const std::span<const Streak> field = field_.layer(k);
        const std::size_t count = std::min(field.size(), group->childCount());
        for (std::size_t i = 0; i < count; ++i) {
            RectTransform& rect = *group->GetChild(i)->rectTransform();
            // Both anchors on one point pin the quad there, which makes sizeDelta its full size.
            rect.anchorMin = field[i].position;
            rect.anchorMax = field[i].position;
            rect.sizeDelta = glm::vec2(width, field[i].length) * unitsPerHeight;
        }
    }
}

void RainEffect::Fields(FieldReader& fields) {
    fields("intensity", intensity)("wetMaterials", wetMaterials)("darkening", darkening)(
        "clip", clip)("volume", volume)("sortingOrder", sortingOrder);
}

}  // namespace lh
