#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

namespace lh {

// The player's persistent progress and settings. Every call goes straight to the profile
// stores of the current engine: nothing is cached, so a value written by one scene is what
// the next scene reads. A missing key yields the property's default.
class Prefs {
  public:
    Prefs() = delete;

    static std::string Player();
    static void SetPlayer(std::string_view value);
    static bool IsTrailerContacted();
    static void SetIsTrailerContacted(bool value);
    // (0, 0, 0) means no saved position.
    static glm::vec3 LastPosition();
    static void SetLastPosition(glm::vec3 value);
    static glm::quat LastRotation();
    static void SetLastRotation(glm::quat value);
    // Identity means no coupled trailer was saved.
    static glm::quat LastTrailerRotation();
    static void SetLastTrailerRotation(glm::quat value);
    static int Level();
    static void SetLevel(int value);
    // Experience gathered within the current level.
    static int Xp();
    static void SetXp(int value);
    // Balance in euros; may become negative.
    static float Money();
    static void SetMoney(float value);
    static bool FirstRun();
    static void SetFirstRun(bool value);
    // Catalogue name of the driven truck; it also selects every per-truck value below.
    static std::string CurrentTruck();
    static void SetCurrentTruck(std::string_view value);
    // Day-night clock in 100 ns ticks since the start of year 1; 0 means not yet set.
    static std::int64_t Time();
    static void SetTime(std::int64_t value);
    // "" outside every city.
    static std::string CurrentCity();
    static void SetCurrentCity(std::string_view value);
    static std::string NavPercentage();
    static void SetNavPercentage(std::string_view value);
    static int CompetedJobs();
    static void SetCompetedJobs(int value);
    // Kilometres driven on completed jobs.
    static int DistanceDriven();
    static void SetDistanceDriven(int value);
    static float MoneyEarnt();
    static void SetMoneyEarnt(float value);
    static float MoneySpent();
    static void SetMoneySpent(float value);

    // "Low", "Medium" or "High".
    static std::string Quality();
    static void SetQuality(std::string_view value);
    // "On" or "Off".
    static std::string Shadows();
    static void SetShadows(std::string_view value);
    // "On" or "Off".
    static std::string Grass();
    static void SetGrass(std::string_view value);
    static bool ColorGrading();
    static void SetColorGrading(bool value);
    static bool Bloom();
    static void SetBloom(bool value);
    static float Audio();
    static void SetAudio(float value);
    static float Sensitivity();
    static void SetSensitivity(float value);
    // Divisor of the native screen size: 1, 1.5 or 2.
    static float Resolution();
    static void SetResolution(float value);
    // Touch control scheme: 0 buttons, 1 tilt, 2 steering wheel.
    static int Controller();
    static void SetController(int value);
    // "Auto" or "Manual".
    static std::string Gear();
    static void SetGear(std::string_view value);
    static int Camera();
    static void SetCamera(int value);

    // Condition of the current truck, 1 intact ... 0 wrecked.
    static float TruckDamage();
    static void SetTruckDamage(float value);
    // Condition of the current job's cargo; one for all trucks.
    static float TrailerDamage();
    static void SetTrailerDamage(float value);
    // Fuel of the current truck, 1 full ... 0 empty.
    static float Fuel();
    static void SetFuel(float value);
    static std::string TruckTopColor();
    static void SetTruckTopColor(std::string_view value);
    static std::string TruckBottomColor();
    static void SetTruckBottomColor(std::string_view value);
    // Fitted accessories of the current truck, 0 none.
    static int TruckMiddleItem();
    static void SetTruckMiddleItem(int value);
    static int TruckBottomItem();
    static void SetTruckBottomItem(int value);
    static int TruckTopItem();
    static void SetTruckTopItem(int value);

    // Experience needed to leave the current level.
    static int XpToLevelUp();

    // Ownership is only ever granted, never revoked. Trucks and trailers share one record.
    static void SetTruckBought(std::string_view name);
    static bool GetTruckBought(std::string_view name);
    static void SetBoughtTopItem(std::string_view truck, int item);
    static bool GetBoughtTopItem(std::string_view truck, int item);
    static void SetBoughtMiddleItem(std::string_view truck, int item);
    static bool GetBoughtMiddleItem(std::string_view truck, int item);
    static void SetBoughtBottomItem(std::string_view truck, int item);
    static bool GetBoughtBottomItem(std::string_view truck, int item);

    // The job the player has taken. The fields are independent keys; JobID is written first
    // and 0 means there is no current job, whatever the other fields still hold.
    class Job {
      public:
        Job() = delete;

        // Trailer catalogue name of the job.
        static std::string Name();
        static void SetName(std::string_view value);
        static int JobID();
        static void SetJobID(int value);
        static std::string From();
        static void SetFrom(std::string_view value);
        static std::string To();
        static void SetTo(std::string_view value);
        // Payment in euros.
        static float Reward();
        static void SetReward(float value);
        static int Km();
        static void SetKm(int value);
        // The day-night clock when the job was accepted.
        static std::int64_t Time();
        static void SetTime(std::int64_t value);
    };
};

}  // namespace lh
