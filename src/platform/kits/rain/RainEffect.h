#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/kits/rain/RainLook.h"
#include "platform/kits/rain/StreakField.h"

namespace lh {

class AudioSource;
class GameObject;
class Material;

// Rain over the player's view, of a strength from 0 (dry) to 1 (a downpour): three layers of
// streaks, each streak a small quad of its own, falling over the picture below the game's own user
// interface, the sound of rain, and the road materials darkened as they get wet (their gloss is the
// weather's business: raised here it would only make the road mirror the bright sky). Disabling the
// component (a tunnel) stops the falling rain and its sound but leaves the roads as wet as they
// are; a strength of 0 dries them, and so does the end of the scene.
class RainEffect : public Component {
  public:
    static constexpr const char* kStreakTexture = "Rain/Streaks";
    static constexpr const char* kStreaksName = "Rain Streaks";
    static constexpr const char* kSoundName = "Rain Sound";

    // Authored.
    float intensity = 0;
    // Shared materials the rain wets: their colour darkens by up to `darkening`.
    std::vector<std::string> wetMaterials{"World/Road"};
    float darkening = 0.4f;
    std::string clip = "Rain";
    float volume = 0.8f;
    int sortingOrder = -50;  // the streaks' canvas, under the game's own canvases

    void SetIntensity(float value);
    const RainLook& look() const { return look_; }

    // The objects it made below its own: the streak canvas (inactive while there is nothing to
    // show) with one object per layer, far to near (inactive while the layer does not show),
    // holding a raw image per streak in the order of the field's layer; and the sound.
    GameObject* streaks() const { return streaks_.get(); }
    GameObject* layer(int index) const;
    AudioSource* sound() const;
    // Where the streaks are on the screen.
    const StreakField& field() const { return field_; }

    void Fields(FieldReader& fields) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

  private:
    struct WetMaterial {
        std::shared_ptr<Material> material;
        Color dryColor;
    };

    void Build();
    // Shows the streaks and plays the sound exactly when there is rain to show and the effect is
    // on, at the strengths of the current look.
    void ShowRain();
    void Wet(float wetness);
    void Dry();
    void Scroll(float dt);
    void FollowCamera();
    // The streak quads where the field has them.
    void Place();

    RainLook look_;
    Ref<GameObject> streaks_;
    std::array<Ref<GameObject>, RainLook::kLayers> layers_{};
    Ref<GameObject> soundObject_;
    std::vector<WetMaterial> wet_;
    // The names wet_ was found for; authoring or code may change the list.
    std::vector<std::string> wetNames_;
    bool materialsFound_ = false;
    // The streaks, and the camera's last heading, so the rain keeps its place in the world while
    // the view turns.
    StreakField field_{17};
    Ref<GameObject> camera_;
    float lastYaw_ = 0;
    float lastPitch_ = 0;
    bool haveHeading_ = false;
};

}  // namespace lh
