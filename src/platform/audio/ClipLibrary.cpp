/*
 * Finds clips by name, building the built-in ones from a fixed table of synthesis functions. Get
 * looks in the map of finished clips first and turns to the table only on a miss, storing what it
 * makes, so each recipe runs at most once per library unless synthesis throws. Add puts outside
 * clips into the same map, which is why they take precedence over a recipe of the same name.
 */
#include "platform/audio/ClipLibrary.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "platform/audio/synth/ClipRecipes.h"

namespace lh {

namespace {

struct Recipe {
    std::string_view name;
    // A plain function pointer keeps the table constexpr; no samples exist until Get calls it.
    std::vector<float> (*synthesise)();
};

constexpr Recipe kRecipes[] = {
    {"AirBrake1", synth::AirBrake1},
    {"AirBrake2", synth::AirBrake2},
    {"BrakeRelease", synth::BrakeRelease},
    {"EngineIdle", synth::EngineIdle},
    {"EngineLoad", synth::EngineLoad},
    {"Horn", synth::Horn},
    {"IndicatorTick", synth::IndicatorTick},
    {"PauseMusic", synth::PauseMusic},
    {"Rain", synth::Rain},
    {"Retarder", synth::Retarder},
    {"ReverseBeep", synth::ReverseBeep},
    {"Switch", synth::Switch},
    {"Thunder1", synth::Thunder1},
    {"Thunder2", synth::Thunder2},
    {"Wipers", synth::Wipers},
};

const Recipe* FindRecipe(std::string_view name) {
    const auto found = std::find_if(std::begin(kRecipes), std::end(kRecipes),
                                    [&](const Recipe& r) { return r.name == name; });
    return found == std::end(kRecipes) ? nullptr : &*found;
}

}  // namespace

ClipLibrary::ClipLibrary() = default;
ClipLibrary::~ClipLibrary() = default;

Result<const AudioClip*> ClipLibrary::Get(std::string_view name) {
    // The map's transparent comparison lets a string_view be looked up without building a string.
    if (const auto found = clips_.find(name); found != clips_.end()) return found->second.get();
    const Recipe* recipe = FindRecipe(name);
    if (!recipe)
        return Error{fmt::format("no audio clip named '{}'; the clips are {}", name,
                                 fmt::join(Names(), ", "))};
    auto clip = std::make_unique<const AudioClip>(std::string(name), synth::kSampleRate,
                                                  recipe->synthesise());
    // Taken before the move, which leaves the unique_ptr empty. The clip itself stays where it is
    // on the heap, so the pointer holds while the map grows.
    const AudioClip* made = clip.get();
    clips_.emplace(std::string(name), std::move(clip));
    return made;
}

bool ClipLibrary::Has(std::string_view name) const {
    return clips_.contains(name) || FindRecipe(name);
}

void ClipLibrary::Preload() {
    // Clips already in the map are simply found again, so a second call synthesises nothing.
    for (const Recipe& recipe : kRecipes)
        static_cast<void>(Get(recipe.name));
}

Status ClipLibrary::Add(AudioClip clip) {
    // Only clips already made or added block the name. With "Horn" still unmade the new clip goes
    // in, and Get then returns it without reaching the recipe.
    if (clips_.contains(clip.name()))
        return Error{
            fmt::format("audio clip '{}' is already in use and cannot be replaced", clip.name())};
    // Copied out first, because the clip, and its name with it, is moved from in the next
    // statement.
    std::string name = clip.name();
    clips_.emplace(std::move(name), std::make_unique<const AudioClip>(std::move(clip)));
    return {};
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> names = BuiltInNames();
    // A map entry that shares a recipe's name is already in the built-in list, so skipping it
    // keeps each name to one appearance.
    for (const auto& [name, clip] : clips_)
        if (!FindRecipe(name)) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ClipLibrary::BuiltInNames() {
    std::vector<std::string> names;
    for (const Recipe& recipe : kRecipes)
        names.emplace_back(recipe.name);
    return names;
}

}  // namespace lh
