#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Result.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lh {

class GameObject;
class Material;
class RenderSettings;
class Sky;
class VehicleCamera;

// The controller of the driving scene, on its main camera beside the vehicle camera
// controller. As the scene opens it rebuilds the drive from the profile: the clock, the
// player's truck with its paint and accessories at its saved pose, the current job's trailer
// and route, then plays the intro (the camera circles the parked truck until the engine is
// started). It writes the driving state back when the application pauses, resumes or quits,
// and when asked to (SaveGame).
class Init : public Component {
  public:
    // --- authored --------------------------------------------------------------------------
    // Touch controls without the intro.
    bool setMobileButtons = false;
    // Restore the saved truck pose and coupled trailer's rotation.
    bool RememberPosition = true;

    // --- read by the rest of the scene -----------------------------------------------------
    Ref<Sky> sky;
    Ref<VehicleCamera> vcc;
    Ref<GameObject> truck;
    Ref<GameObject> trailerTransform;
    // Cab interior and steering-wheel materials, for the lighting.
    std::shared_ptr<Material> interior;
    std::shared_ptr<Material> wheel;
    bool isEngineStarted = false;
    bool isCamActivated = false;
    bool isTrailer = false;
    bool startAnimate = false;
    bool isLoaded = false;
    bool isMapSet = false;
    // The saved route progress, which the route measuring picks up.
    std::string savedPercentage;
    // The cab interior takes its glow from the sky.
    bool isInterior = true;
    // Scaled seconds between lighting updates.
    float shortWait = 1.0f;

    // --- operations ------------------------------------------------------------------------
    // Writes clock, truck pose, coupled trailer's rotation, route progress and fuel.
    void SaveGame();
    // Parks the intro camera behind the truck and moves the cab controls out of sight.
    void SetStartAnim();
    // Paints the truck and fits its accessories from the profile.
    void SetUpgrade();
    // Re-binds to the truck the dealership put in place of the old one.
    void SetTruck();
    // Creates the current job's trailer: coupled behind the truck when it was saved coupled,
    // otherwise waiting at the start city. A missing template or marker is reported as an
    // error and leaves the scene as it was.
    Status SpawnTrailer();
    // The cab's start button: the dashboard slides back in and the cab shakes; the intro
    // camera then swings behind the truck.
    void StartEngine();

    // One lighting update: reflections as strong as the daylight (never below a quarter), and
    // the cab interior and steering wheel glowing with the sky's fog colour, so that the cab
    // is neither black at night nor darker than the world outside by day.
    void UpdateLighting();

    // Opacity of the loading veil, 1 opaque.
    float veilOpacity() const { return clor_; }

    void Fields(FieldReader& fields) override;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    struct HiddenElement {
        Ref<GameObject> object;
        glm::vec2 anchoredPosition{0.0f};
        glm::vec3 scale{1.0f};
    };

    void PlaceTruck();
    void SpawnTruck();
    void BindTruckMaterials();
    void StartTrailerOfJob();
    void AskForAdvertisingConsent();
    void RecordScreenPlaces();
    void SetMapPiecesActive(bool active, bool hideGrass);
    void UpdateVeil(float dt);
    void UpdateIntroCamera(float dt);
    void HideForIntro(const char* path, glm::vec2 anchored, bool keepX, bool shrink);
    void TurnOnVehicleCamera();
    Sequence RestoreCameraMode();
    Sequence UpdateReflectionIntensity();
    Sequence StartAnim(float wait, Ref<GameObject> item);
    Sequence ShakeMotor();

    Ref<GameObject> transition_;
    Ref<RenderSettings> renderSettings_;
    int settingsSearches_ = 0;
    glm::vec3 animateTo_{0.0f};
    float t_ = 10.0f;
    float clor_ = 1.0f;
    std::vector<HiddenElement> hidden_;
};

}  // namespace lh
