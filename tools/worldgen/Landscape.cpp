/*
 * Gives the height of the ground at a point from noise, mountain ridges, roads and rivers. The
 * constructor cuts river courses and planned roads into straight pieces and files them in two
 * indexes, so that a query measures only the pieces near it. Height adds Lowland and Mountain,
 * then draws the sum down to a river's bed near its banks, while Mountain is itself lowered along
 * roads. Only the horizontal course of the roads is read, so the plan needs no heights yet.
 */
#include "Landscape.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "Polyline.h"
#include "RoadNetwork.h"

namespace lh::worldgen {
namespace {

constexpr float kCarveReach = 1400.0f;
constexpr float kRiverReach = 450.0f;

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + ab * t);
}

}  // namespace

// Keeps a reference to `world`, which must outlive this object; `plan` is read only here.
Landscape::Landscape(const WorldDescription& world, const RoadNetwork& plan)
    : world_(world),
      noise_(world.seed),
      riverIndex_(500.0f, kRiverReach + 60.0f),
      roadIndex_(1000.0f, kCarveReach) {
    for (const RiverSpec& river : world.rivers) {
        const auto course = SampleCurve(river.course, 100.0f);
        for (std::size_t i = 0; i + 1 < course.size(); ++i) {
            // The noise is taken at the course point itself, so the two pieces that meet there are
            // shifted by the same amount.
            const float wobble =
                120.0f * noise_.Fractal(course[i].x / 1500.0f, course[i].y / 1500.0f, 2);
            const glm::vec2 side = RightOf(glm::normalize(course[i + 1] - course[i]));
            const float wobbleNext =
                120.0f * noise_.Fractal(course[i + 1].x / 1500.0f, course[i + 1].y / 1500.0f, 2);
            rivers_.push_back(
                {course[i] + side * wobble, course[i + 1] + side * wobbleNext, river.width});
        }
    }
    for (std::size_t i = 0; i < rivers_.size(); ++i) {
        riverIndex_.Add(rivers_[i].a, rivers_[i].b, static_cast<std::uint32_t>(i));
    }
    for (const Road& road : plan.roads()) {
        // Five samples make one piece, and the last may be shorter: 13 samples give 0-5, 5-10 and
        // 10-12.
        for (std::size_t i = 0; i + 1 < road.samples.size(); i += 5) {
            const std::size_t j = std::min(i + 5, road.samples.size() - 1);
            roads_.push_back(
                {Flat(road.samples[i].position), Flat(road.samples[j].position), 0.0f});
        }
    }
    for (std::size_t i = 0; i < roads_.size(); ++i) {
        roadIndex_.Add(roads_[i].a, roads_[i].b, static_cast<std::uint32_t>(i));
    }
}

float Landscape::Lowland(glm::vec2 p) const {
    return 22.0f + 24.0f * noise_.Fractal(p.x / 4200.0f, p.y / 4200.0f, 3) +
           5.0f * noise_.Fractal(p.x / 650.0f, p.y / 650.0f, 2);
}

float Landscape::RangeHeight(glm::vec2 p) const {
    float scale = 0.0f;
    for (const RangeSpec& range : world_.mountains) {
        const auto hit = NearestOnLine(range.ridge, p);
        if (hit.distance < range.width) {
            const float f = 1.0f - Smooth(0.0f, range.width, hit.distance);
            // Falls from the full height on the ridge to 0 at the range's width; halfway out f is
            // 0.5 and about 35% is left. Taking the maximum keeps overlapping ranges from piling
            // up.
            scale = std::max(scale, range.height * f * std::sqrt(f));
        }
    }
    if (scale <= 0.0f) return 0.0f;
    const float ridges = noise_.Ridged(p.x / 1100.0f, p.y / 1100.0f, 4);
    return scale * (0.2f + 0.8f * ridges);
}

float Landscape::RoadCarve(glm::vec2 p) const {
    const auto* near = roadIndex_.Near(p);
    if (!near) return 0.0f;
    float d = std::numeric_limits<float>::max();
    for (const std::uint32_t id : *near)
        d = std::min(d, SegmentDistance(p, roads_[id].a, roads_[id].b));
    return 1.0f - Smooth(80.0f, kCarveReach, d);
}

float Landscape::Mountain(glm::vec2 p) const {
    // Within 80 m of a road 28% of the mountain remains, so 500 m becomes 140 m; the effect fades
    // out at kCarveReach.
    return RangeHeight(p) * (1.0f - 0.72f * RoadCarve(p));
}

float Landscape::RiverDistance(glm::vec2 p, float* waterLevel) const {
    const auto* near = riverIndex_.Near(p);
    float best = std::numeric_limits<float>::max();
    // With no river near, the distance is the largest float and `waterLevel` is left untouched, so
    // callers set it beforehand.
    if (!near) return best;
    for (const std::uint32_t id : *near) {
        const Piece& piece = rivers_[id];
        best = std::min(best, SegmentDistance(p, piece.a, piece.b) - piece.width * 0.5f);
    }
    // The level follows the land at p itself, not at the nearest point of the river.
    if (waterLevel) *waterLevel = Lowland(p) * 0.5f + Mountain(p) * 0.3f - 6.0f;
    return best;
}

float Landscape::Height(glm::vec2 p) const {
    float height = Lowland(p) + Mountain(p);
    float water = 0.0f;
    const float bank = RiverDistance(p, &water);
    if (bank < kRiverReach) {
        const float bed = water - kBedBelowLevel;
        // At the bank and inside it the land is the bed, and at kRiverReach it is unchanged. With
        // 22 m of lowland and no mountain, the water level is 5, the bed 2, and the ground 225 m
        // from the bank 12.
        height = bed + (height - bed) * Smooth(0.0f, kRiverReach, bank);
    }
    return height;
}

}  // namespace lh::worldgen
