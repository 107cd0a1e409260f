/*
 * Maps the player's progress and settings to string keys in two profile stores, one plain and one
 * obscured. A getter reads its key and supplies the default when the key is missing; a setter
 * writes the value as given, without range checks. Some keys are fixed, some end in the current
 * truck's name, and ownership keys are built from a name and, for accessories, an item number. The
 * engine must have both stores in place before the properties are used.
 */
#include "profile/Prefs.h"

#include <fmt/format.h>

#include <cassert>

#include "platform/core/Engine.h"
#include "profile/RigTools.h"

namespace lh {

namespace {

// The key strings are the save format of every installed game: never change one.
namespace key {
// The accessor, not this list, decides which store a key lives in. A property's getter and setter
// must use the same store and the same value type, or what was written would not be read back.
constexpr std::string_view kPlayer = "rp1lsadl";
constexpr std::string_view kIsTrailerContacted = "acabaacoo";
constexpr std::string_view kLastPosition = "ens324oner23";
constexpr std::string_view kLastRotation = "en3ss324123";
constexpr std::string_view kLastTrailerRotation = "e123n3ss324123";
constexpr std::string_view kLevel = "sdfk3456kdkf34";
constexpr std::string_view kXp = "ppsapd324x";
constexpr std::string_view kMoney = "s5sad342kksd";
constexpr std::string_view kFirstRun = "fsfsaiir32sxsdi";
constexpr std::string_view kCurrentTruck = "csad2334lkkdnfnns2";
constexpr std::string_view kTime = "zelidegtasd3";
constexpr std::string_view kCurrentCity = "knyasad3kkkg";
constexpr std::string_view kNavPercentage = "ncperd3asdk2";
constexpr std::string_view kCompetedJobs = "ooooocjonasd2";
constexpr std::string_view kDistanceDriven = "oooammasur343x";
constexpr std::string_view kMoneyEarnt = "akms34smmsd";
constexpr std::string_view kMoneySpent = "srfask34k2x";
constexpr std::string_view kQuality = "kl33440ddo";
constexpr std::string_view kShadows = "ssgold334xv";
constexpr std::string_view kGrass = "ssgold334grxv";
constexpr std::string_view kColorGrading = "seklsln34x44";
constexpr std::string_view kBloom = "seklsln34x4blm4";
constexpr std::string_view kAudio = "sssveerrr3xahyj";
constexpr std::string_view kSensitivity = "hasss3ssmm3112";
constexpr std::string_view kResolution = "xjjsj44jcozbun";
constexpr std::string_view kController = "dirbutgtysx";
constexpr std::string_view kGear = "dirbutgtysgrx";
constexpr std::string_view kCamera = "nerdenbbaj3jajj3";
constexpr std::string_view kTrailerDamage = "tramrkeklm3598";

// Followed directly by the current truck's name.
constexpr std::string_view kTruckDamagePrefix = "sdm33433mrikelm";
constexpr std::string_view kFuelPrefix = "f33o495959ldsall3";
constexpr std::string_view kTruckTopColorPrefix = "sdm33433clrmrikelm";
constexpr std::string_view kTruckBottomColorPrefix = "sdm33433clrmrikelbm";
constexpr std::string_view kTruckMiddleItemPrefix = "sdm3sx33clrmrikelbm";
constexpr std::string_view kTruckBottomItemPrefix = "bot3sx33clrmrikelbm";
constexpr std::string_view kTruckTopItemPrefix = "tot3sx33clrmrikelbm";

// There is one set of job keys, so taking another job overwrites the fields of the last one.
constexpr std::string_view kJobName = "tnasdas";
constexpr std::string_view kJobId = "cwerjoasd";
constexpr std::string_view kJobFrom = "jfoeasmd";
constexpr std::string_view kJobTo = "joasdkalsd";
constexpr std::string_view kJobReward = "rqwddnje";
constexpr std::string_view kJobKm = "kaaaackkkkam";
constexpr std::string_view kJobTime = "voovtmjb";
}  // namespace key

// These are both the stored values and the texts they are compared with, so changing the case or
// spelling would misread existing settings.
constexpr std::string_view kOn = "On";
constexpr std::string_view kOff = "Off";
// The quaternion's w comes first here: w = 1 with x, y and z at 0 is no rotation.
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// The store is looked up through the current engine on each call, so no reference outlives a
// change of engine. The assert checks the precondition in builds that keep asserts; callers must
// meet it in all builds.
PlainStore& Plain() {
    PlainStore* store = Engine::Current().Stores().plain;
    assert(store && "the engine has no plain profile store");
    return *store;
}

ObscuredStore& Obscured() {
    ObscuredStore* store = Engine::Current().Stores().obscured;
    assert(store && "the engine has no obscured profile store");
    return *store;
}

// Read at every access, so switching trucks switches every per-truck value at once.
std::string TruckKey(std::string_view prefix) {
    // The truck's name comes from the obscured store, even though the values under these keys are
    // in the plain one. With no truck saved, the key ends in "Renault".
    return fmt::format("{}{}", prefix, Prefs::CurrentTruck());
}

// Ownership records: the names and the decimal item number sit between fixed parts.
std::string TruckBoughtKey(std::string_view name) {
    // This differs from the middle accessory's key by the missing item number alone: "Volvo" gives
    // "ac3xap34Volvoaasd334", while its middle item 2 gives "ac3xap34Volvoa2asd334".
    return fmt::format("ac3xap34{}aasd334", name);
}
std::string MiddleItemKey(std::string_view truck, int item) {
    return fmt::format("ac3xap34{}a{}asd334", truck, item);
}
std::string BottomItemKey(std::string_view truck, int item) {
    // The fixed parts differ between the three accessory kinds, so item 2 of one kind is not
    // mistaken for item 2 of another on the same truck.
    return fmt::format("acbx3xap34{}s{}acbx3xap34", truck, item);
}
std::string TopItemKey(std::string_view truck, int item) {
    return fmt::format("a23sc3xap34{}a{}a23sc3xap34", truck, item);
}

}  // namespace

std::string Prefs::Player() {
    // Reading a default does not store it; the key stays missing until the setter runs.
    return Plain().GetString(key::kPlayer, "Guest");
}
void Prefs::SetPlayer(std::string_view value) {
    Plain().SetString(key::kPlayer, value);
}

bool Prefs::IsTrailerContacted() {
    return Obscured().GetBool(key::kIsTrailerContacted, false);
}
void Prefs::SetIsTrailerContacted(bool value) {
    Obscured().SetBool(key::kIsTrailerContacted, value);
}

// Position, truck rotation and trailer rotation are three separate keys. A caller that saves a
// place must write each of them, or the next load combines new values with old ones.
glm::vec3 Prefs::LastPosition() {
    return Obscured().GetVector(key::kLastPosition, glm::vec3(0));
}
void Prefs::SetLastPosition(glm::vec3 value) {
    Obscured().SetVector(key::kLastPosition, value);
}

glm::quat Prefs::LastRotation() {
    return Obscured().GetRotation(key::kLastRotation, kIdentity);
}
void Prefs::SetLastRotation(glm::quat value) {
    Obscured().SetRotation(key::kLastRotation, value);
}

glm::quat Prefs::LastTrailerRotation() {
    return Obscured().GetRotation(key::kLastTrailerRotation, kIdentity);
}
void Prefs::SetLastTrailerRotation(glm::quat value) {
    Obscured().SetRotation(key::kLastTrailerRotation, value);
}

// Levels count from 1, and this number is what XpToLevelUp passes on.
int Prefs::Level() {
    return Obscured().GetInt(key::kLevel, 1);
}
void Prefs::SetLevel(int value) {
    Obscured().SetInt(key::kLevel, value);
}

int Prefs::Xp() {
    return Obscured().GetInt(key::kXp, 0);
}
// Storing experience does not raise the level. The caller compares it with XpToLevelUp and writes
// the level and the remaining experience itself.
void Prefs::SetXp(int value) {
    Obscured().SetInt(key::kXp, value);
}

float Prefs::Money() {
    // The starting balance of 10000 exists as this default until the first SetMoney.
    return Obscured().GetFloat(key::kMoney, 10000.0f);
}
// Changes the balance alone; the earned and spent totals have their own keys and must be updated
// by the caller.
void Prefs::SetMoney(float value) {
    Obscured().SetFloat(key::kMoney, value);
}

bool Prefs::FirstRun() {
    // True for a new profile, and it stays so until SetFirstRun(false) is called.
    return Obscured().GetBool(key::kFirstRun, true);
}
void Prefs::SetFirstRun(bool value) {
    Obscured().SetBool(key::kFirstRun, value);
}

std::string Prefs::CurrentTruck() {
    // Being the default truck does not make it owned: GetTruckBought("Renault") is false until
    // SetTruckBought has recorded it.
    return Obscured().GetString(key::kCurrentTruck, "Renault");
}
// Switch trucks before writing values meant for the new one. If fuel is set to 0.4 on a Volvo and
// the truck changes to a Scania with nothing saved, Fuel reads 1; switching back reads 0.4 again.
void Prefs::SetCurrentTruck(std::string_view value) {
    Obscured().SetString(key::kCurrentTruck, value);
}

// Needs 64 bits: at ten million ticks a second, a signed 32-bit count would overflow after about
// 214 seconds.
std::int64_t Prefs::Time() {
    return Obscured().GetLong(key::kTime, 0);
}
void Prefs::SetTime(std::int64_t value) {
    Obscured().SetLong(key::kTime, value);
}

std::string Prefs::CurrentCity() {
    return Obscured().GetString(key::kCurrentCity, "");
}
void Prefs::SetCurrentCity(std::string_view value) {
    Obscured().SetString(key::kCurrentCity, value);
}

std::string Prefs::NavPercentage() {
    return Plain().GetString(key::kNavPercentage, "");
}
void Prefs::SetNavPercentage(std::string_view value) {
    Plain().SetString(key::kNavPercentage, value);
}

int Prefs::CompetedJobs() {
    return Obscured().GetInt(key::kCompetedJobs, 0);
}
// Replaces the total rather than adding to it, as do the distance and money totals below; to count
// one job, pass CompetedJobs() + 1.
void Prefs::SetCompetedJobs(int value) {
    Obscured().SetInt(key::kCompetedJobs, value);
}

int Prefs::DistanceDriven() {
    return Obscured().GetInt(key::kDistanceDriven, 0);
}
void Prefs::SetDistanceDriven(int value) {
    Obscured().SetInt(key::kDistanceDriven, value);
}

float Prefs::MoneyEarnt() {
    return Obscured().GetFloat(key::kMoneyEarnt, 0.0f);
}
void Prefs::SetMoneyEarnt(float value) {
    Obscured().SetFloat(key::kMoneyEarnt, value);
}

float Prefs::MoneySpent() {
    return Obscured().GetFloat(key::kMoneySpent, 0.0f);
}
void Prefs::SetMoneySpent(float value) {
    Obscured().SetFloat(key::kMoneySpent, value);
}

std::string Prefs::Quality() {
    return Plain().GetString(key::kQuality, "High");
}
// The text is stored unchecked, so a misspelt preset comes back as it is and not as "High".
void Prefs::SetQuality(std::string_view value) {
    Plain().SetString(key::kQuality, value);
}

std::string Prefs::Shadows() {
    // Returned as text for the caller to compare, unlike ColorGrading and Bloom, which turn their
    // text into a bool.
    return Plain().GetString(key::kShadows, kOn);
}
void Prefs::SetShadows(std::string_view value) {
    Plain().SetString(key::kShadows, value);
}

std::string Prefs::Grass() {
    return Plain().GetString(key::kGrass, kOn);
}
void Prefs::SetGrass(std::string_view value) {
    Plain().SetString(key::kGrass, value);
}

// The plain store has no bool; these two have always been kept as "On"/"Off", and only an
// exact "On" counts as on.
bool Prefs::ColorGrading() {
    // A missing key counts as off, whereas Shadows and Grass start on.
    return Plain().GetString(key::kColorGrading, kOff) == kOn;
}
void Prefs::SetColorGrading(bool value) {
    Plain().SetString(key::kColorGrading, value ? kOn : kOff);
}

bool Prefs::Bloom() {
    return Plain().GetString(key::kBloom, kOff) == kOn;
}
void Prefs::SetBloom(bool value) {
    Plain().SetString(key::kBloom, value ? kOn : kOff);
}

float Prefs::Audio() {
    return Plain().GetFloat(key::kAudio, 1.0f);
}
void Prefs::SetAudio(float value) {
    Plain().SetFloat(key::kAudio, value);
}

float Prefs::Sensitivity() {
    return Plain().GetFloat(key::kSensitivity, 0.0f);
}
void Prefs::SetSensitivity(float value) {
    Plain().SetFloat(key::kSensitivity, value);
}

float Prefs::Resolution() {
    // With this default divisor a 1920 by 1080 screen gives 1280 by 720.
    return Plain().GetFloat(key::kResolution, 1.5f);
}
void Prefs::SetResolution(float value) {
    Plain().SetFloat(key::kResolution, value);
}

int Prefs::Controller() {
    // A profile without a saved choice starts with the steering wheel.
    return Plain().GetInt(key::kController, 2);
}
void Prefs::SetController(int value) {
    Plain().SetInt(key::kController, value);
}

std::string Prefs::Gear() {
    return Plain().GetString(key::kGear, "Auto");
}
void Prefs::SetGear(std::string_view value) {
    Plain().SetString(key::kGear, value);
}

int Prefs::Camera() {
    return Plain().GetInt(key::kCamera, 1);
}
void Prefs::SetCamera(int value) {
    Plain().SetInt(key::kCamera, value);
}

float Prefs::TruckDamage() {
    // A truck with no saved value reads as intact, so buying one needs no write here.
    return Plain().GetFloat(TruckKey(key::kTruckDamagePrefix), 1.0f);
}
void Prefs::SetTruckDamage(float value) {
    Plain().SetFloat(TruckKey(key::kTruckDamagePrefix), value);
}

float Prefs::TrailerDamage() {
    // The key is fixed, so the value survives a change of truck. The Job setters do not touch it
    // either; a caller starting a new cargo has to set it back to 1.
    return Plain().GetFloat(key::kTrailerDamage, 1.0f);
}
void Prefs::SetTrailerDamage(float value) {
    Plain().SetFloat(key::kTrailerDamage, value);
}

float Prefs::Fuel() {
    // A truck with nothing saved starts with a full tank.
    return Plain().GetFloat(TruckKey(key::kFuelPrefix), 1.0f);
}
void Prefs::SetFuel(float value) {
    Plain().SetFloat(TruckKey(key::kFuelPrefix), value);
}

std::string Prefs::TruckTopColor() {
    // Colours are kept by name and per truck, so repainting one truck leaves the others as they
    // were.
    return Plain().GetString(TruckKey(key::kTruckTopColorPrefix), "Red");
}
void Prefs::SetTruckTopColor(std::string_view value) {
    Plain().SetString(TruckKey(key::kTruckTopColorPrefix), value);
}

std::string Prefs::TruckBottomColor() {
    return Plain().GetString(TruckKey(key::kTruckBottomColorPrefix), "Red");
}
void Prefs::SetTruckBottomColor(std::string_view value) {
    Plain().SetString(TruckKey(key::kTruckBottomColorPrefix), value);
}

// This is the fitted item, kept apart from the ownership records. Setting it does not check that
// the item was bought; the caller asks GetBoughtMiddleItem first.
int Prefs::TruckMiddleItem() {
    return Plain().GetInt(TruckKey(key::kTruckMiddleItemPrefix), 0);
}
void Prefs::SetTruckMiddleItem(int value) {
    Plain().SetInt(TruckKey(key::kTruckMiddleItemPrefix), value);
}

int Prefs::TruckBottomItem() {
    return Plain().GetInt(TruckKey(key::kTruckBottomItemPrefix), 0);
}
void Prefs::SetTruckBottomItem(int value) {
    Plain().SetInt(TruckKey(key::kTruckBottomItemPrefix), value);
}

int Prefs::TruckTopItem() {
    return Plain().GetInt(TruckKey(key::kTruckTopItemPrefix), 0);
}
void Prefs::SetTruckTopItem(int value) {
    Plain().SetInt(TruckKey(key::kTruckTopItemPrefix), value);
}

int Prefs::XpToLevelUp() {
    // Worked out from the saved level on each call and not stored, so it changes as soon as
    // SetLevel does.
    return RigTools::XpToLevelUp(Level());
}

// Writing the same record again changes nothing. As trailers use this key too, a trailer must not
// share a truck's name, or buying one would mark both as owned.
void Prefs::SetTruckBought(std::string_view name) {
    Obscured().SetBool(TruckBoughtKey(name), true);
}
bool Prefs::GetTruckBought(std::string_view name) {
    return Obscured().GetBool(TruckBoughtKey(name), false);
}

// The truck is passed in and not taken from CurrentTruck, so accessories can be recorded or
// checked for a truck that is not being driven.
void Prefs::SetBoughtTopItem(std::string_view truck, int item) {
    Obscured().SetBool(TopItemKey(truck, item), true);
}
bool Prefs::GetBoughtTopItem(std::string_view truck, int item) {
    return Obscured().GetBool(TopItemKey(truck, item), false);
}

void Prefs::SetBoughtMiddleItem(std::string_view truck, int item) {
    Obscured().SetBool(MiddleItemKey(truck, item), true);
}
bool Prefs::GetBoughtMiddleItem(std::string_view truck, int item) {
    return Obscured().GetBool(MiddleItemKey(truck, item), false);
}

void Prefs::SetBoughtBottomItem(std::string_view truck, int item) {
    Obscured().SetBool(BottomItemKey(truck, item), true);
}
bool Prefs::GetBoughtBottomItem(std::string_view truck, int item) {
    return Obscured().GetBool(BottomItemKey(truck, item), false);
}

std::string Prefs::Job::Name() {
    return Obscured().GetString(key::kJobName, "");
}
void Prefs::Job::SetName(std::string_view value) {
    Obscured().SetString(key::kJobName, value);
}

int Prefs::Job::JobID() {
    // The default of 0 makes a new profile read as having no current job.
    return Obscured().GetInt(key::kJobId, 0);
}
void Prefs::Job::SetJobID(int value) {
    Obscured().SetInt(key::kJobId, value);
}

std::string Prefs::Job::From() {
    return Obscured().GetString(key::kJobFrom, "");
}
void Prefs::Job::SetFrom(std::string_view value) {
    Obscured().SetString(key::kJobFrom, value);
}

std::string Prefs::Job::To() {
    return Obscured().GetString(key::kJobTo, "");
}
void Prefs::Job::SetTo(std::string_view value) {
    Obscured().SetString(key::kJobTo, value);
}

// A job record that was never written pays 1, not 0.
float Prefs::Job::Reward() {
    return Obscured().GetFloat(key::kJobReward, 1.0f);
}
void Prefs::Job::SetReward(float value) {
    Obscured().SetFloat(key::kJobReward, value);
}

int Prefs::Job::Km() {
    return Obscured().GetInt(key::kJobKm, 0);
}
void Prefs::Job::SetKm(int value) {
    Obscured().SetInt(key::kJobKm, value);
}

std::int64_t Prefs::Job::Time() {
    // Has its own key, apart from Prefs::Time, so it stays put while the clock moves on.
    // Subtracting it from the clock gives the time since acceptance; 36,000,000,000 ticks are one
    // hour.
    return Obscured().GetLong(key::kJobTime, 0);
}
// The clock is not read here; the caller passes the value to keep.
void Prefs::Job::SetTime(std::int64_t value) {
    Obscured().SetLong(key::kJobTime, value);
}

}  // namespace lh
