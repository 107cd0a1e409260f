// Writes the map's content (templates, models, materials, textures) from the hand-edited world
// description: worldgen --out DIR --world world.json --project project.json [--components FILE]
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "Font.h"
#include "Textures.h"
#include "WorldBuild.h"

namespace {

// Returns the project's layer names so that a name's position is its layer number. Parsing runs
// with exceptions off, so a missing or malformed file gives a discarded value, which is not an
// object, and the result is an empty list rather than a throw.
std::vector<std::string> ReadLayers(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const auto project = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> layers;
    if (project.is_object() && project.contains("layers") && project["layers"].is_array()) {
        // An entry that is not a string still takes a slot as an empty name; skipping it would
        // shift every later layer down by one.
        for (const auto& layer : project["layers"])
            layers.push_back(layer.is_string() ? layer.get<std::string>() : "");
    }
    return layers;
}

}  // namespace

// Runs the steps in order and returns 1 at the first that fails; what earlier steps have already
// written stays on disk.
int main(int argc, char** argv) {
    CLI::App app{"Writes the map's content from the world description"};
    std::string out, worldFile, projectFile, componentsFile;
    std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    app.add_option("--out", out, "the generated content folder")->required();
    app.add_option("--world", worldFile, "the world description")
        ->required()
        ->check(CLI::ExistingFile);
    app.add_option("--project", projectFile, "the project settings (layer names)")
        ->required()
        ->check(CLI::ExistingFile);
    app.add_option("--components", componentsFile,
                   "the component types the game registers, one a line");
    app.add_option("--font", fontFile, "the TrueType font the signs are lettered with");
    // Returns from main by itself on --help or a bad command line, including a world or project
    // path that does not exist.
    CLI11_PARSE(app, argc, argv);

    auto world = lh::worldgen::LoadWorldDescription(worldFile);
    if (!world) {
        std::cerr << "worldgen: " << world.error().message << '\n';
        return 1;
    }
    lh::worldgen::BuildOptions options;
    options.layers = ReadLayers(projectFile);
    // The size test must come first, as it guards the index: with 8 names, layer 8 stops at 8 <= 8
    // and nothing is read past the end. Either case only warns, and the build goes on.
    if (options.layers.size() <= static_cast<std::size_t>(world->terrainLayer) ||
        options.layers[static_cast<std::size_t>(world->terrainLayer)].empty()) {
        std::cerr << fmt::format(
            "worldgen: layer {} has no name in {}; terrain patches stay on Default\n",
            world->terrainLayer, projectFile);
    }
    // Kept as a named object because its signs are read again after Build, for the sign picture.
    lh::worldgen::WorldBuilder builder(world.value(), options);
    lh::worldgen::WorldContent content = builder.Build();

    // Has to happen before the content is written, since it works on the templates in memory.
    // Without --components nothing is filtered.
    if (!componentsFile.empty()) {
        std::ifstream in(componentsFile);
        std::set<std::string> known;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty()) known.insert(line);
        }
        // Being a set, it names a type dropped from several templates only once.
        std::set<std::string> dropped;
        for (auto& [name, document] : content.templates)
            dropped.merge(lh::worldgen::KeepKnownComponents(document, known));
        for (const std::string& type : dropped) {
            std::cerr << fmt::format("worldgen: the game has no component '{}' yet; left out\n",
                                     type);
        }
    }
    const std::filesystem::path root(out);
    if (lh::Status written = lh::worldgen::WriteWorldContent(content, root); !written) {
        std::cerr << "worldgen: " << written.message() << '\n';
        return 1;
    }
    if (lh::Status textures = lh::worldgen::WriteTextures(root / "textures" / "World",
                                                          lh::worldgen::Noise(world->seed));
        !textures) {
        std::cerr << "worldgen: " << textures.message() << '\n';
        return 1;
    }
    auto font = lh::worldgen::Font::Load(fontFile);
    if (!font) {
        std::cerr << "worldgen: " << font.error().message << '\n';
        return 1;
    }
    if (lh::Status signs = lh::worldgen::WriteSignPicture(
            builder.signs(), font.value(), root / "textures" / "World" / "Signs.png");
        !signs) {
        std::cerr << "worldgen: " << signs.message() << '\n';
        return 1;
    }
    return 0;
}
