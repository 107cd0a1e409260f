#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "MeshBuilder.h"
#include "RoadNetwork.h"
#include "Terrain.h"

namespace lh::worldgen {

// A ground mesh over a square, one primitive per ground material, vertices relative to origin.
// With a sink radius each vertex takes the lowest ground within that distance, so that a coarse
// copy never rises through the detailed ground and roads it lies under.
ModelMesh GroundMesh(const Terrain& terrain, const std::string& name, glm::vec2 origin, float size,
                     int cells, float sinkRadius = 0);
// The coarse copy of the ground the physics drives on, as plain vertices and triangles.
void GroundCollision(const Terrain& terrain, glm::vec2 origin, float size, int cells,
                     std::vector<glm::vec3>& vertices, std::vector<int>& triangles);

// The parts of the roads whose pieces start inside the square.
struct RoadPieces {
    ModelMesh surface;  // carriageways, barriers, bridges, tunnels: the road atlas
    std::vector<glm::vec3> colliderVertices;
    std::vector<int> colliderTriangles;
};
RoadPieces RoadMeshes(const RoadNetwork& network, const Terrain& terrain, const std::string& name,
                      glm::vec2 origin, float size);

// Trees of the square, near and far; shrubs go with the grass.
struct Vegetation {
    ModelMesh trees;
    ModelMesh treesFar;
    ModelMesh shrubs;
};
Vegetation VegetationMeshes(const Terrain& terrain, const RoadNetwork& network,
                            const std::string& suffix, glm::vec2 origin, float size);

// A city's district, relative to its centre: buildings, yard, the repair-and-fuel station,
// streets with their pavements, street trees and lamps (masts and glowing heads), and where a
// few of the lamps shine as lights.
struct District {
    ModelMesh buildings;
    ModelMesh yard;
    ModelMesh station;
    ModelMesh streets;
    ModelMesh trees;
    ModelMesh treesFar;  // the trees' crowns alone, for the distance
    ModelMesh lamps;
    std::vector<glm::vec3> lights;
};
District DistrictMeshes(const CityLayout& city, const Terrain& terrain, std::uint32_t seed);

// The rock over a tunnel's bore and its two portals with their concrete frames, vertices
// relative to origin: the ground leaves a hole over the bore that the rock covers.
ModelMesh TunnelMeshes(const Road& road, const Span& tunnel, const Terrain& terrain,
                       const std::string& name, glm::vec2 origin);

// Rivers' water over the whole map.
ModelMesh WaterMesh(const Landscape& land, const WorldDescription& world);

}  // namespace lh::worldgen
