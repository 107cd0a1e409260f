/*
 * Turns preference names and texts into calls on Prefs. A fixed name is looked up in a
 * compile-time table whose entries wrap a getter and a setter as functions on text; a name not
 * found there is tried as an ownership record, with the truck and item cut out of the name itself.
 * Reading runs from the getter through ToText, and writing runs through Parse to the setter, so
 * those two must agree on the format for a value to survive the round trip. No state is kept here.
 */
#include "profile/PrefsAccess.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <type_traits>

#include "profile/Prefs.h"

namespace lh {

namespace {

// Writes the text that Parse reads back, so a change of order or separator here must be made there
// too. A rotation puts w last, and a bool comes out of fmt as "true" or "false".
template <class T>
std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, glm::vec3>) {
        return fmt::format("{} {} {}", value.x, value.y, value.z);
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        return fmt::format("{} {} {} {}", value.x, value.y, value.z, value.w);
    } else {
        return fmt::format("{}", value);
    }
}

// The words for type T in SetFromText's error message.
template <class T>
constexpr std::string_view Expected() {
    if constexpr (std::is_same_v<T, std::string>) {
        return "a text";
    } else if constexpr (std::is_same_v<T, bool>) {
        return "true or false";
    } else if constexpr (std::is_same_v<T, int>) {
        return "an int";
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return "a 64-bit int";
    } else if constexpr (std::is_same_v<T, float>) {
        return "a finite float";
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        return "three floats \"x y z\"";
    } else {
        // Depends on T, so it fires only when a type without its own branch is used: such a type
        // fails to compile instead of being described as a rotation.
        static_assert(std::is_same_v<T, glm::quat>);
        return "four floats \"x y z w\"";
    }
}

// The whole text or nothing: "12abc" is no int, and a stored NaN or infinity would only
// spread through the game's arithmetic.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    // from_chars skips no leading blanks and takes no leading "+", and it reports a value too
    // large for the type, so "3000000000" fails for a 32-bit int. Empty text fails as well. It
    // stops quietly at the first character that doesn't fit, which is why last must also equal
    // end: "1.5" read as an int stops at the dot.
    const auto [last, failure] = std::from_chars(text.data(), end, value);
    if (failure != std::errc{} || last != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<Number>) {
        // from_chars accepts "inf" and "nan" as floats, so they have to be turned away here.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

// Exactly N floats separated by single blanks, as ToText writes them.
template <std::size_t N>
std::optional<std::array<float, N>> ParseFloats(std::string_view text) {
    std::array<float, N> values{};
    for (std::size_t i = 0; i < N; ++i) {
        const bool last = i + 1 == N;
        // The last number takes all the remaining text. With N = 3, "1 2 3 4" leaves "3 4" for it,
        // which ParseNumber refuses; "1  2 3" gives an empty second piece, which is refused too.
        const std::size_t blank = last ? text.size() : text.find(' ');
        if (blank == std::string_view::npos) return std::nullopt;
        const auto value = ParseNumber<float>(text.substr(0, blank));
        if (!value) return std::nullopt;
        values[i] = *value;
        // Only the earlier numbers have a blank behind them to skip; removing one more character
        // after the last would run past the end of the view.
        text.remove_prefix(last ? blank : blank + 1);
    }
    return values;
}

// Reads text as a T, or gives nothing if it doesn't fit exactly. Strings can't fail, and an empty
// one is accepted; bools are case-sensitive, so "True" and "1" are refused.
template <class T>
std::optional<T> Parse(std::string_view text) {
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(text);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (text == "true") return true;
        if (text == "false") return false;
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        const auto f = ParseFloats<3>(text);
        if (!f) return std::nullopt;
        return glm::vec3((*f)[0], (*f)[1], (*f)[2]);
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        const auto f = ParseFloats<4>(text);
        if (!f) return std::nullopt;
        // The glm constructor takes w first while the text has it last: "0 0 0 1" becomes quat(1,
        // 0, 0, 0), the rotation that turns nothing.
        return glm::quat((*f)[3], (*f)[0], (*f)[1], (*f)[2]);
    } else {
        return ParseNumber<T>(text);
    }
}

// One fixed preference. Plain function pointers are enough, because the Prefs functions are baked
// into the wrappers as template arguments; that also lets the table be constexpr.
struct Entry {
    std::string_view name;
    std::string (*get)();
    Status (*set)(std::string_view name, std::string_view text);  // nullptr: read-only
};

// Each getter gives its own instantiation, a captureless function whose address fits Entry::get
// whatever type the getter returns.
template <auto Getter>
std::string GetText() {
    return ToText(Getter());
}

// Parses first and calls the setter only on success, so a text that doesn't fit leaves the
// preference as it was. The name is passed in only for the error message.
template <auto Setter, class T>
Status SetFromText(std::string_view name, std::string_view text) {
    auto value = Parse<T>(text);
    if (!value) return Error{fmt::format("{}: expected {}, got \"{}\"", name, Expected<T>(), text)};
    Setter(*value);
    return {};
}

// T is taken from the getter's return type, so the getter must return by value one of the types
// Parse handles, and the setter must accept that type.
template <auto Getter, auto Setter>
constexpr Entry Property(std::string_view name) {
    return {name, &GetText<Getter>, &SetFromText<Setter, decltype(Getter())>};
}

// The null setter is the mark PrefsAccess::Set tests for before it calls through the entry.
template <auto Getter>
constexpr Entry ReadOnly(std::string_view name) {
    return {name, &GetText<Getter>, nullptr};
}

// The order here is the order Names() returns. FindEntry stops at the first match, so a name
// entered twice would reach only its first entry. A new preference needs just a line here, as long
// as ToText, Expected and Parse know its type.
constexpr std::array kEntries{
    Property<&Prefs::Player, &Prefs::SetPlayer>("Player"),
    Property<&Prefs::IsTrailerContacted, &Prefs::SetIsTrailerContacted>("IsTrailerContacted"),
    Property<&Prefs::LastPosition, &Prefs::SetLastPosition>("LastPosition"),
    Property<&Prefs::LastRotation, &Prefs::SetLastRotation>("LastRotation"),
    Property<&Prefs::LastTrailerRotation, &Prefs::SetLastTrailerRotation>("LastTrailerRotation"),
    Property<&Prefs::Level, &Prefs::SetLevel>("Level"),
    Property<&Prefs::Xp, &Prefs::SetXp>("Xp"),
    Property<&Prefs::Money, &Prefs::SetMoney>("Money"),
    Property<&Prefs::FirstRun, &Prefs::SetFirstRun>("FirstRun"),
    Property<&Prefs::CurrentTruck, &Prefs::SetCurrentTruck>("CurrentTruck"),
    Property<&Prefs::Time, &Prefs::SetTime>("Time"),
    Property<&Prefs::CurrentCity, &Prefs::SetCurrentCity>("CurrentCity"),
    Property<&Prefs::NavPercentage, &Prefs::SetNavPercentage>("NavPercentage"),
    Property<&Prefs::CompetedJobs, &Prefs::SetCompetedJobs>("CompetedJobs"),
    Property<&Prefs::DistanceDriven, &Prefs::SetDistanceDriven>("DistanceDriven"),
    Property<&Prefs::MoneyEarnt, &Prefs::SetMoneyEarnt>("MoneyEarnt"),
    Property<&Prefs::MoneySpent, &Prefs::SetMoneySpent>("MoneySpent"),
    Property<&Prefs::Quality, &Prefs::SetQuality>("Quality"),
    Property<&Prefs::Shadows, &Prefs::SetShadows>("Shadows"),
    Property<&Prefs::Grass, &Prefs::SetGrass>("Grass"),
    Property<&Prefs::ColorGrading, &Prefs::SetColorGrading>("ColorGrading"),
    Property<&Prefs::Bloom, &Prefs::SetBloom>("Bloom"),
    Property<&Prefs::Audio, &Prefs::SetAudio>("Audio"),
    Property<&Prefs::Sensitivity, &Prefs::SetSensitivity>("Sensitivity"),
    Property<&Prefs::Resolution, &Prefs::SetResolution>("Resolution"),
    Property<&Prefs::Controller, &Prefs::SetController>("Controller"),
    Property<&Prefs::Gear, &Prefs::SetGear>("Gear"),
    Property<&Prefs::Camera, &Prefs::SetCamera>("Camera"),
    Property<&Prefs::TruckDamage, &Prefs::SetTruckDamage>("TruckDamage"),
    Property<&Prefs::TrailerDamage, &Prefs::SetTrailerDamage>("TrailerDamage"),
    Property<&Prefs::Fuel, &Prefs::SetFuel>("Fuel"),
    Property<&Prefs::TruckTopColor, &Prefs::SetTruckTopColor>("TruckTopColor"),
    Property<&Prefs::TruckBottomColor, &Prefs::SetTruckBottomColor>("TruckBottomColor"),
    Property<&Prefs::TruckMiddleItem, &Prefs::SetTruckMiddleItem>("TruckMiddleItem"),
    Property<&Prefs::TruckBottomItem, &Prefs::SetTruckBottomItem>("TruckBottomItem"),
    Property<&Prefs::TruckTopItem, &Prefs::SetTruckTopItem>("TruckTopItem"),
    ReadOnly<&Prefs::XpToLevelUp>("XpToLevelUp"),
    Property<&Prefs::Job::Name, &Prefs::Job::SetName>("Job.Name"),
    Property<&Prefs::Job::JobID, &Prefs::Job::SetJobID>("Job.JobID"),
    Property<&Prefs::Job::From, &Prefs::Job::SetFrom>("Job.From"),
    Property<&Prefs::Job::To, &Prefs::Job::SetTo>("Job.To"),
    Property<&Prefs::Job::Reward, &Prefs::Job::SetReward>("Job.Reward"),
    Property<&Prefs::Job::Km, &Prefs::Job::SetKm>("Job.Km"),
    Property<&Prefs::Job::Time, &Prefs::Job::SetTime>("Job.Time"),
};

// Exact, case-sensitive match by a linear scan. The pointer leads into the static table and stays
// valid; null sends the caller on to FindOwnership.
const Entry* FindEntry(std::string_view name) {
    for (const Entry& entry : kEntries) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

// One ownership record, resolved from a name that embeds the truck and item.
struct Ownership {
    // Both functions hold views into the name given to FindOwnership, so they must be called while
    // that text is still alive, as Get and Set do.
    std::function<bool()> owned;
    std::function<void()> grant;
};

// Ties a name prefix to the Prefs functions for one kind of item, so the parsing in FindOwnership
// is written once for the three kinds.
struct ItemSlot {
    std::string_view prefix;
    bool (*get)(std::string_view truck, int item);
    void (*set)(std::string_view truck, int item);
};

constexpr std::string_view kTruckBought = "TruckBought.";
constexpr std::array kItemSlots{
    ItemSlot{"BoughtTopItem.", &Prefs::GetBoughtTopItem, &Prefs::SetBoughtTopItem},
    ItemSlot{"BoughtMiddleItem.", &Prefs::GetBoughtMiddleItem, &Prefs::SetBoughtMiddleItem},
    ItemSlot{"BoughtBottomItem.", &Prefs::GetBoughtBottomItem, &Prefs::SetBoughtBottomItem},
};

// Every name that is not in the table ends here, so this also words the unknown-name error.
Result<Ownership> FindOwnership(std::string_view name) {
    if (name.starts_with(kTruckBought)) {
        // Everything after the prefix is the truck's name, dots included.
        const std::string_view truck = name.substr(kTruckBought.size());
        if (truck.empty()) return Error{fmt::format("{}: expected \"TruckBought.<name>\"", name)};
        return Ownership{[truck] { return Prefs::GetTruckBought(truck); },
                         [truck] { Prefs::SetTruckBought(truck); }};
    }
    for (const ItemSlot& slot : kItemSlots) {
        if (!name.starts_with(slot.prefix)) continue;
        // Items are numbers, so the last dot ends the truck's name.
        const std::string_view rest = name.substr(slot.prefix.size());
        // For "BoughtTopItem.Big.Rig.3" the rest is "Big.Rig.3": the last dot is at 7, so the item
        // is 3 and the truck "Big.Rig".
        const std::size_t dot = rest.rfind('.');
        // A missing dot has to be caught before the substr, because npos + 1 wraps to 0 and would
        // take the whole rest as the number. A dot at 0 means an empty truck name.
        const auto item = dot == std::string_view::npos || dot == 0
                              ? std::nullopt
                              : ParseNumber<int>(rest.substr(dot + 1));
        if (!item) {
            return Error{
                fmt::format("{}: expected \"{}<truck>.<item number>\"", name, slot.prefix)};
        }
        const std::string_view truck = rest.substr(0, dot);
        // slot can be captured by reference because it is an element of the static kItemSlots,
        // which outlives the lambdas; truck and item are copied.
        return Ownership{[&slot, truck, item] { return slot.get(truck, *item); },
                         [&slot, truck, item] { slot.set(truck, *item); }};
    }
    return Error{fmt::format("unknown preference \"{}\"", name)};
}

}  // namespace

// The reason FindOwnership gives is dropped here, so a malformed ownership name such as
// "TruckBought." reads as nothing, just like an unknown one.
std::optional<std::string> PrefsAccess::Get(std::string_view name) {
    if (const Entry* entry = FindEntry(name)) return entry->get();
    auto ownership = FindOwnership(name);
    if (!ownership) return std::nullopt;
    return ToText(ownership->owned());
}

// The name is settled before the text is looked at, so a wrong name is reported even when the text
// is wrong too.
Status PrefsAccess::Set(std::string_view name, std::string_view text) {
    if (const Entry* entry = FindEntry(name)) {
        if (!entry->set) return Error{fmt::format("{} is read-only", name)};
        return entry->set(name, text);
    }
    auto ownership = FindOwnership(name);
    if (!ownership) return ownership.error();
    if (text == "true") {
        ownership->grant();
        return {};
    }
    if (text == "false") {
        // Refused with its own message, because "false" is what Get returns for an unowned record
        // and so looks like a valid value; grant has no way to express it.
        return Error{fmt::format("{}: ownership is never cleared; only \"true\" can be set", name)};
    }
    return Error{fmt::format("{}: expected true, got \"{}\"", name, text)};
}

// Returns copies, read-only names included.
std::vector<std::string> PrefsAccess::Names() {
    std::vector<std::string> names;
    names.reserve(kEntries.size());
    for (const Entry& entry : kEntries) {
        names.emplace_back(entry.name);
    }
    return names;
}

}  // namespace lh
