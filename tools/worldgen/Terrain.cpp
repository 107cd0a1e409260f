#include "Terrain.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "Landscape.h"
#include "Polyline.h"
#include "RoadNetwork.h"

namespace lh::worldgen {
namespace {

constexpr float kReach = 260.0f;
// Terrain stays flat this far beyond a road's edge, so that no triangle of a 25 m grid can
// rise through the road surface.
constexpr float kFlatMargin = 26.0f;
constexpr float kUnderRoad = 0.35f;

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

Terrain::Terrain(const Landscape& land, const RoadNetwork& network)
    : land_(land), network_(network), index_(200.0f, kReach) {
    for (std::size_t r = 0; r < network.roads().size(); ++r) {
        const Road& road = network.roads()[r];
        for (std::size_t i = 0; i + 1 < road.samples.size(); ++i) {
            index_.Add(Flat(road.samples[i].position), Flat(road.samples[i + 1].position),
                       static_cast<std::uint32_t>(pieces_.size()));
            pieces_.push_back({static_cast<int>(r), i});
        }
    }
}

float Terrain::Height(glm::vec2 p, GroundInfo* info) const {
    const float raw = land_.Height(p);
    float bestWeight = 0.0f;
    float bestTarget = raw;
    float bestDistance = 1e9f;
    float edge = 1e9f;
    // No road surface may have ground above it. The nearest surface decides: where two roads
    // of different heights run side by side, the ground under each follows that road, not
    // the lower of the two.
    float ceiling = 1e9f;
    float ceilingDistance = 1e9f;
    bool tunnel = false;
    auto consider = [&](float target, float distance, float flat, bool keepValley,
                        bool across = true) {
        if (across && distance < flat && distance < ceilingDistance) {
            ceiling = target;
            ceilingDistance = distance;
        }
        if (keepValley && raw < target) return;
        const float slope = std::min(220.0f, 25.0f + std::fabs(raw - target) * 1.7f);
        const float weight = 1.0f - Smooth(flat, flat + slope, distance);
        const bool tie = std::fabs(weight - bestWeight) < 1e-4f;
        if ((weight > bestWeight && !tie) || (tie && weight > 0.0f && distance < bestDistance)) {
            bestWeight = weight;
            bestTarget = target;
            bestDistance = distance;
        }
    };
    if (const auto* near = index_.Near(p)) {
        for (const std::uint32_t id : *near) {
            const Piece& piece = pieces_[id];
            const Road& road = network_.roads()[piece.road];
            const RoadSample& a = road.samples[piece.sample];
            const RoadSample& b = road.samples[piece.sample + 1];
            const glm::vec2 pa = Flat(a.position);
            const glm::vec2 ab = Flat(b.position) - pa;
            const float along = glm::dot(p - pa, ab) / std::max(1e-6f, glm::dot(ab, ab));
            const float t = std::clamp(along, 0.0f, 1.0f);
            const float distance = glm::distance(p, pa + ab * t);
            const float half = road.kind == RoadKind::Motorway ? MotorwayProfile::kHalfWidth
                                                               : AccessProfile::kHalfWidth;
            // The land stays as it is over a tunnel; its bore is a hole the rock cap covers.
            if (a.tunnel && b.tunnel) {
                tunnel = tunnel || (along >= 0.0f && along <= 1.0f && distance < kTunnelHole);
                continue;
            }
            edge = std::min(edge, distance - half);
            if (distance > kReach) continue;
            const float height = a.position.y + (b.position.y - a.position.y) * t;
            // Only the piece the point lies beside caps the ground: its neighbours along a grade
            // would cap it at their own heights.
            consider(height - kUnderRoad, distance, half + kFlatMargin, a.bridge || b.bridge,
                     along >= 0.0f && along <= 1.0f);
        }
    }
    for (const Node& node : network_.nodes()) {
        const float distance = glm::distance(p, node.position);
        if (distance < RoadNetwork::kPadRadius + 400.0f) {
            consider(node.height - kUnderRoad, distance, RoadNetwork::kPadRadius + kFlatMargin,
                     false);
            edge = std::min(edge, distance - RoadNetwork::kPadRadius);
        }
    }
    bool district = false;
    for (const CityLayout& city : network_.cities()) {
        const float distance = glm::distance(p, city.centre);
        if (distance < RoadNetwork::kDistrictRadius + 400.0f) {
            consider(city.height - 0.05f, distance, RoadNetwork::kDistrictRadius, false);
            district = district || distance < RoadNetwork::kDistrictRadius;
        }
    }
    if (info) {
        info->roadDistance = edge;
        info->district = district;
        info->tunnel = tunnel;
    }
    return std::min(ceiling, raw + (bestTarget - raw) * bestWeight);
}

}  // namespace lh::worldgen
