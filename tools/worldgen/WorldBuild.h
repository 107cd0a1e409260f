#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "Landscape.h"
#include "RoadNetwork.h"
#include "Signs.h"
#include "Terrain.h"
#include "WorldDescription.h"
#include "platform/base/Result.h"
#include "platform/model/Model.h"

namespace lh::worldgen {

// What the generator makes of a description, before anything is written: the templates as
// JSON documents, the models by file name and the materials. Built the same way every time
// for the same description.
struct WorldContent {
    std::map<std::string, nlohmann::json> templates;  // "World/Map" -> document
    std::map<std::string, Model> models;              // "World/Land_0_0" -> meshes
    std::map<std::string, nlohmann::json> materials;  // "World/Ground" -> material file
};

struct BuildOptions {
    // The layer names of the project, by index; terrain patches and roads use them.
    std::vector<std::string> layers;
};

class WorldBuilder {
  public:
    WorldBuilder(const WorldDescription& world, BuildOptions options);

    WorldContent Build();

    // The route network alone: the "Navigation" template and each city's destination table
    // (destinations with their real kilometres), from the same roads as the map.
    struct Routes {
        nlohmann::json navigation;
        std::map<std::string, nlohmann::json> jobs;
    };
    Routes BuildRoutes() const;

    const RoadNetwork& network() const { return network_; }
    const Terrain& terrain() const { return terrain_; }
    // What every sign says and where it stands; the sign picture is lettered from it.
    const SignPlan& signs() const { return signs_; }

    // The streaming pieces the map is cut into, 2 km a side: the zones reach beyond a piece by
    // more than the camera sees, so every piece around the truck is on, and smaller pieces keep
    // less of the map that lies out of sight in memory.
    static constexpr float kPieceSize = 2000.0f;
    static constexpr float kChunkSize = 1000.0f;
    // The map's grid is laid out from a corner on this step, and the coarse backdrop is cut
    // into tiles of it; coarser than the pieces, as the backdrop draws from afar.
    static constexpr float kBackdropTile = 4000.0f;

  private:
    const WorldDescription& world_;
    BuildOptions options_;
    Noise noise_;
    RoadNetwork network_;
    Landscape land_;
    Terrain terrain_;
    SignPlan signs_;
};

// Drops the components whose types the game does not know yet, so the content stays
// loadable; answers the types it dropped.
std::set<std::string> KeepKnownComponents(nlohmann::json& document,
                                          const std::set<std::string>& known);

// Writes templates/, models/, materials/ and textures/ under the folder.
Status WriteWorldContent(const WorldContent& content, const std::filesystem::path& out);

}  // namespace lh::worldgen
