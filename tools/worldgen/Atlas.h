#pragma once

#include <glm/vec2.hpp>

namespace lh::worldgen {

// Where each surface sits in the generated textures, so meshes and pictures agree.

// Ground: 4 x 2 tiles, each a seamless 25 m patch.
enum class GroundTile { Grass, Meadow, Wheat, Crop, Ploughed, Rock, Snow, Pavement };
inline constexpr int kGroundColumns = 4;
inline constexpr int kGroundRows = 2;
inline constexpr float kGroundTileMetres = 25.0f;
inline glm::vec2 GroundTileOrigin(GroundTile tile) {
    const int i = static_cast<int>(tile);
    return {static_cast<float>(i % kGroundColumns) / kGroundColumns,
            static_cast<float>(i / kGroundColumns) / kGroundRows};
}

// Road surfaces: columns that repeat along v (kRoadRepeatMetres of road per v unit).
struct RoadColumn {
    float u0, u1;
};
inline constexpr RoadColumn kCarriagewayColumn{0.0f, 0.5f};  // median edge .. outer edge
inline constexpr RoadColumn kPaintColumn{0.5f, 0.5625f};
inline constexpr RoadColumn kAsphaltColumn{0.5625f, 0.625f};
inline constexpr RoadColumn kConcreteColumn{0.625f, 0.75f};
inline constexpr RoadColumn kMetalColumn{0.75f, 0.875f};
inline constexpr RoadColumn kGravelColumn{0.875f, 1.0f};
inline constexpr float kRoadRepeatMetres = 18.0f;

// Props and buildings: 4 x 4 tiles each.
enum class PropTile {
    Leaves,
    LeavesDark,
    Conifer,
    Bark,
    Metal,
    Lamp,
    SignBack,
    Water,
    RoofRed,
    Concrete,
    Canopy,
    Glass,
    Hedge,
    Paint,
    Tarmac,
    Stripe
};
enum class BuildingTile {
    Plaster,
    PlasterYellow,
    Brick,
    Office,
    Warehouse,
    Shop,
    PlasterWhite,
    Brick2,
    RoofTiles,
    RoofFlat,
    RoofTiles2,
    Yard,
    Station,
    Doors,
    Plaster2,
    Glass
};
inline constexpr float kBuildingFloorMetres = 3.2f;  // a tile covers 4 floors and 4 bays
inline glm::vec2 TileOrigin(int index) {
    return {static_cast<float>(index % 4) * 0.25f, static_cast<float>(index / 4) * 0.25f};
}
inline glm::vec2 PropUv(PropTile tile) {
    return TileOrigin(static_cast<int>(tile)) + glm::vec2(0.125f);
}

}  // namespace lh::worldgen

namespace lh::worldgen {
inline constexpr const char* kGroundMaterials[] = {"World/Grass", "World/Meadow",   "World/Wheat",
                                                   "World/Crop",  "World/Ploughed", "World/Rock",
                                                   "World/Snow",  "World/Pavement"};
}  // namespace lh::worldgen
