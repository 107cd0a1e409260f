#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Result.h"

namespace lh::worldgen {

// Places are given as longitude/latitude and projected onto the map's plane: x east, z north,
// in metres of the game world.
struct Place {
    std::string name;
    glm::vec2 at{0.0f};  // x, z
};

struct TunnelSpec {
    float at = 0.5f;        // where its middle lies, as a fraction of the link's length
    float length = 500.0f;  // metres
};

struct LinkSpec {
    std::string from;
    std::string to;
    std::string road;  // the motorway's number, shown on signs
    int km = 0;        // the real road distance, for the job tables
    std::vector<glm::vec2> via;
    std::vector<TunnelSpec> tunnels;
};

struct RangeSpec {
    std::string name;
    float height = 100.0f;
    float width = 1000.0f;  // metres of the game world, from the ridge to where it fades out
    std::vector<glm::vec2> ridge;
};

struct RiverSpec {
    std::string name;
    float width = 50.0f;
    std::vector<glm::vec2> course;
};

struct WorldDescription {
    std::uint32_t seed = 1;
    float metresPerKm = 28.0f;
    int terrainLayer = 10;
    int maxJobKm = 700;
    int minJobKm = 100;
    std::vector<Place> cities;
    std::vector<Place> junctions;
    std::vector<LinkSpec> links;
    std::vector<RangeSpec> mountains;
    std::vector<RiverSpec> rivers;

    const Place* FindNode(std::string_view name) const;
    bool IsCity(std::string_view name) const;
};

// Reads the hand-edited description; the message of a failure names the place in the file.
Result<WorldDescription> ParseWorldDescription(std::string_view text);
Result<WorldDescription> LoadWorldDescription(const std::string& file);

}  // namespace lh::worldgen
