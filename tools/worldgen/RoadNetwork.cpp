/*
 * Builds the road graph in two steps. Plan turns places into nodes and links into swaying
 * motorways, then gives each city a district and an access road, all still without heights.
 * Profile needs a Landscape, which is itself shaped by the planned roads, and from it sets the
 * heights of nodes, districts and road samples and finds the bridges. Nodes, roads and cities
 * refer to each other by index, so their order must not change once planned. Route searches the
 * graph that Plan leaves behind.
 */
#include "RoadNetwork.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <queue>

#include "Landscape.h"
#include "Noise.h"
#include "Polyline.h"

namespace lh::worldgen {
namespace {

// Profile's averaging window counts samples, so changing this also changes how far it smooths.
constexpr float kSampleStep = 10.0f;
// Rise per metre of road: at most 0.5 m between samples 10 m apart.
constexpr float kMaxGrade = 0.05f;
// A road along a river keeps this far above the water: the river's surface stands 1.8 m over
// the deepest point of its bed, which the land nearest the banks barely rises from.
constexpr float kAboveRiver = 2.0f;
// How far from a bank the water can reach: its pieces follow the deepest point of the valley
// up to 200 m from the river's course.
constexpr float kRiverSideReach = 250.0f;
constexpr float kPi = 3.14159265f;

// Each direction runs from the previous point to the next, and at the ends along the only piece
// there is. The line needs at least two distinct points, or there is no direction to normalise.
// Heights stay 0 until Profile.
std::vector<RoadSample> SamplesAlong(const std::vector<glm::vec2>& line) {
    std::vector<RoadSample> samples;
    float distance = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (i > 0) distance += glm::distance(line[i - 1], line[i]);
        const glm::vec2 a = line[i == 0 ? 0 : i - 1];
        const glm::vec2 b = line[i + 1 < line.size() ? i + 1 : i];
        RoadSample sample;
        sample.position = {line[i].x, 0.0f, line[i].y};
        sample.direction = glm::normalize(b - a);
        sample.distance = distance;
        samples.push_back(sample);
    }
    return samples;
}

// Sways a road gently off the straight lines between its points, never at its ends.
std::vector<glm::vec2> Meander(const std::vector<glm::vec2>& line, const Noise& noise, float salt) {
    // Directions are read from `line` while `out` changes, so one shifted point does not turn the
    // next.
    std::vector<glm::vec2> out = line;
    float total = 0.0f;
    for (std::size_t i = 1; i < line.size(); ++i)
        total += glm::distance(line[i - 1], line[i]);
    float walked = 0.0f;
    for (std::size_t i = 1; i + 1 < line.size(); ++i) {
        walked += glm::distance(line[i - 1], line[i]);
        const glm::vec2 direction = glm::normalize(line[i + 1] - line[i - 1]);
        // Squared, the sine is 0 at both ends and so is its slope, so the road leaves its nodes in
        // the unswayed direction. A quarter of the way along, half the sway applies.
        const float fade = std::sin(kPi * walked / total);
        const float sway = 140.0f * noise.Fractal(walked / 2600.0f + salt, salt * 0.37f, 2);
        out[i] = line[i] + RightOf(direction) * sway * fade * fade;
    }
    return out;
}

void LimitGrade(std::vector<float>& heights, float step) {
    const float rise = kMaxGrade * step;
    // The first height stands and each later one is held within one rise of the one before: with a
    // rise of 0.5, the heights 20, 23, 20 become 20, 20.5, 20.
    for (std::size_t i = 1; i < heights.size(); ++i) {
        heights[i] = std::clamp(heights[i], heights[i - 1] - rise, heights[i - 1] + rise);
    }
    for (std::size_t i = heights.size() - 1; i-- > 0;) {
        heights[i] = std::clamp(heights[i], heights[i + 1] - rise, heights[i + 1] + rise);
    }
}

// Clockwise from north: (0, 1) gives 0 and (1, 0) a quarter turn. Plan turns an angle back into a
// direction with sine for x and cosine for y, which must match.
float Angle(glm::vec2 direction) {
    return std::atan2(direction.x, direction.y);
}

}  // namespace

// Picks the nearest sample, relying on their even spacing, and clamps distances beyond either end.
// The result refers into `samples`, which Profile uses to recover its index.
const RoadSample& Road::At(float distance) const {
    const float step =
        samples.size() > 1 ? length() / static_cast<float>(samples.size() - 1) : 1.0f;
    const auto index = static_cast<std::size_t>(
        std::clamp(std::round(distance / step), 0.0f, static_cast<float>(samples.size() - 1)));
    return samples[index];
}

// Interpolates between samples, with positive `sideways` to the right of the direction of travel
// and at the same height. The road needs at least two samples.
glm::vec3 Road::PointAt(float distance, float sideways) const {
    const float step =
        samples.size() > 1 ? length() / static_cast<float>(samples.size() - 1) : 1.0f;
    const float f = std::clamp(distance / step, 0.0f, static_cast<float>(samples.size() - 1));
    // At the far end this picks the last pair with t = 1, so i + 1 stays in range.
    const auto i = std::min(static_cast<std::size_t>(f), samples.size() - 2);
    const float t = f - static_cast<float>(i);
    const RoadSample& a = samples[i];
    const RoadSample& b = samples[i + 1];
    const glm::vec3 centre = a.position + (b.position - a.position) * t;
    const glm::vec2 direction = glm::normalize(a.direction + (b.direction - a.direction) * t);
    const glm::vec2 right = RightOf(direction);
    return centre + glm::vec3(right.x, 0.0f, right.y) * sideways;
}

RoadNetwork RoadNetwork::Plan(const WorldDescription& world, const Noise& noise) {
    RoadNetwork network;
    for (const Place& city : world.cities)
        network.nodes_.push_back({city.name, city.at, 0.0f, true, {}});
    for (const Place& junction : world.junctions) {
        network.nodes_.push_back({junction.name, junction.at, 0.0f, false, {}});
    }
    for (std::size_t l = 0; l < world.links.size(); ++l) {
        const LinkSpec& link = world.links[l];
        Road road;
        road.number = link.road;
        // Both ends must name a city or junction: FindNode gives -1 for an unknown name, and the
        // result is used as an index right away.
        road.from = network.FindNode(link.from);
        road.to = network.FindNode(link.to);
        road.km = link.km;
        std::vector<glm::vec2> points{network.nodes_[road.from].position};
        points.insert(points.end(), link.via.begin(), link.via.end());
        points.push_back(network.nodes_[road.to].position);
        auto line = SampleCurve(points, 40.0f);
        // Swaying stretches the line unevenly, so it is sampled again at the final step. The salt
        // comes from the link's place in the list, so roads sway differently and reordering the
        // links reshapes them.
        line = SampleCurve(Meander(line, noise, static_cast<float>(l) * 7.1f + 3.0f), kSampleStep);
        road.samples = SamplesAlong(line);
        for (const TunnelSpec& tunnel : link.tunnels) {
            // Tunnels are placed by a fraction of the finished length: 600 m at 0.5 of an 8000 m
            // road spans 3700 to 4300.
            const float middle = tunnel.at * road.length();
            road.tunnels.push_back({middle - tunnel.length * 0.5f, middle + tunnel.length * 0.5f});
        }
        // The size before the push is the new road's index, so both nodes must be told before it
        // is added.
        network.nodes_[road.from].roads.push_back(static_cast<int>(network.roads_.size()));
        network.nodes_[road.to].roads.push_back(static_cast<int>(network.roads_.size()));
        network.roads_.push_back(std::move(road));
    }

    // Each district lies off its interchange in the widest gap between the motorways.
    for (std::size_t n = 0; n < network.nodes_.size(); ++n) {
        Node& node = network.nodes_[n];
        if (!node.city) continue;
        std::vector<float> angles;
        // Only motorways are listed at nodes; access roads are never added there, so Route does
        // not travel them.
        for (const int r : node.roads) {
            const Road& road = network.roads_[r];
            const bool starts = road.from == static_cast<int>(n);
            // The heading is taken 200 m out along the road, from whichever end lies at this node.
            const glm::vec2 away =
                starts ? Flat(road.At(200.0f).position) - node.position
                       : Flat(road.At(road.length() - 200.0f).position) - node.position;
            angles.push_back(Angle(away));
        }
        std::sort(angles.begin(), angles.end());
        float best = 0.0f;
        float widest = -1.0f;
        for (std::size_t i = 0; i < angles.size(); ++i) {
            // The last gap wraps round past a full turn. Roads at 0, 90 and 180 degrees leave the
            // widest gap from 180 to 360, so the district goes to 270; a single road puts it on
            // the opposite side.
            const float next = i + 1 < angles.size() ? angles[i + 1] : angles[0] + 2.0f * kPi;
            if (next - angles[i] > widest) {
                widest = next - angles[i];
                best = angles[i] + widest * 0.5f;
            }
        }
        if (angles.empty()) best = 0.0f;
        CityLayout city;
        city.name = node.name;
        city.node = static_cast<int>(n);
        city.forward = {std::sin(best), std::cos(best)};
        city.centre = node.position + city.forward * kDistrictDistance;

        Road access;
        access.kind = RoadKind::Access;
        access.number = node.name;
        // Both ends name the interchange, but the samples run from the district to it; Profile
        // relies on that order when it picks the start height.
        access.from = static_cast<int>(n);
        access.to = static_cast<int>(n);
        const glm::vec2 side = RightOf(city.forward);
        const glm::vec2 start = city.centre - city.forward * 5.0f;
        const glm::vec2 end = node.position + city.forward * (kPadRadius * 0.5f);
        // Pushing the middle 35 m aside gives the road a curve.
        const glm::vec2 bend = (start + end) * 0.5f + side * 35.0f;
        access.samples = SamplesAlong(SampleCurve({start, bend, end}, kSampleStep));
        city.access = static_cast<int>(network.roads_.size());
        network.roads_.push_back(std::move(access));
        network.cities_.push_back(city);
    }
    return network;
}

// Heights build on one another: nodes first, then districts, then the roads that join them. Run it
// once per plan, since bridges are appended to what is there.
void RoadNetwork::Profile(const WorldDescription& /*world*/, const Landscape& land) {
    // What roads, interchanges and districts may follow: the land, but never a river's water.
    const auto dryHeight = [&](glm::vec2 p) {
        const float height = land.Height(p);
        float water = 0.0f;
        // This also covers points with no river near, where `water` was never set.
        if (land.RiverDistance(p, &water) >= kRiverSideReach) return height;
        return std::max(height, Landscape::RiverSurface(water) + kAboveRiver);
    };
    for (Node& node : nodes_)
        node.height = dryHeight(node.position);
    for (CityLayout& city : cities_) {
        // A district may stand higher than its interchange but at most 20 m lower, which bounds
        // the drop along the access road.
        city.height = std::max(dryHeight(city.centre), nodes_[city.node].height - 20.0f);
        const glm::vec2 side = RightOf(city.forward);
        city.yard = {city.centre.x, city.height, city.centre.y};
        // The station lies 150 m back towards the interchange and 120 m to the right, level with
        // the yard.
        const glm::vec2 station = city.centre - city.forward * 150.0f + side * 120.0f;
        city.station = {station.x, city.height, station.y};
    }
    for (Road& road : roads_) {
        const std::size_t count = road.samples.size();
        std::vector<float> raw(count);
        std::vector<float> ground(count);
        for (std::size_t i = 0; i < count; ++i) {
            const glm::vec2 p = Flat(road.samples[i].position);
            // `raw` keeps the land with its river valleys for finding bridges, while `ground` is
            // raised clear of the water for the road to follow.
            raw[i] = land.Height(p);
            ground[i] = dryHeight(p);
        }
        std::vector<float> heights(count);
        // In samples to either side: about 300 m for a motorway and 40 m for an access road.
        const int window = road.kind == RoadKind::Motorway ? 30 : 4;
        for (std::size_t i = 0; i < count; ++i) {
            float sum = 0.0f;
            int used = 0;
            for (int k = -window; k <= window; ++k) {
                const auto j = static_cast<std::ptrdiff_t>(i) + k;
                // Near the ends the average takes in fewer samples; the sample itself always
                // counts, so `used` is never 0.
                if (j < 0 || j >= static_cast<std::ptrdiff_t>(count)) continue;
                sum += ground[static_cast<std::size_t>(j)];
                ++used;
            }
            heights[i] = sum / static_cast<float>(used);
        }
        float startHeight = nodes_[road.from].height;
        float endHeight = nodes_[road.to].height;
        if (road.kind == RoadKind::Access) {
            const CityLayout* city = nullptr;
            for (const CityLayout& c : cities_) {
                if (c.node == road.from) city = &c;
            }
            // An access road starts at its district's height, not at that of the node it names.
            startHeight = city ? city->height : startHeight;
        }
        // The ends blend into the flat interchange or district they reach.
        const float blend = road.kind == RoadKind::Motorway ? 400.0f : 120.0f;
        for (std::size_t i = 0; i < count; ++i) {
            const float s = road.samples[i].distance;
            const float toEnd = road.length() - s;
            // Full weight up to kPadRadius from the end, then falling to 0 over `blend`: on a
            // motorway 100 m further out, 0.75 remains.
            const float a = std::clamp(1.0f - (s - kPadRadius) / blend, 0.0f, 1.0f);
            const float b = std::clamp(1.0f - (toEnd - kPadRadius) / blend, 0.0f, 1.0f);
            heights[i] = heights[i] + (startHeight - heights[i]) * a;
            // Applied second, so the far end wins where both blends overlap on a short road.
            heights[i] = heights[i] + (endHeight - heights[i]) * b;
        }
        for (const Span& tunnel : road.tunnels) {
            const auto index = [&](float s) {
                // At returns a reference into `samples`, so the address difference is the index.
                return static_cast<std::size_t>(&road.At(s) - road.samples.data());
            };
            // Both portal heights are read before the loop overwrites the samples between them
            // with a straight slope.
            const float h0 = heights[index(tunnel.from)];
            const float h1 = heights[index(tunnel.to)];
            for (std::size_t i = 0; i < count; ++i) {
                const float s = road.samples[i].distance;
                if (s < tunnel.from || s > tunnel.to) continue;
                heights[i] = h0 + (h1 - h0) * (s - tunnel.from) / (tunnel.to - tunnel.from);
                road.samples[i].tunnel = true;
            }
        }
        // Comes after the blends and tunnels, as those can make the road steeper than allowed.
        LimitGrade(heights,
                   road.length() / static_cast<float>(std::max<std::size_t>(1, count - 1)));
        for (std::size_t i = 0; i < count; ++i)
            road.samples[i].position.y = heights[i];

        // A bridge wherever the road runs well above the land, a little beyond either side.
        bool open = false;
        for (std::size_t i = 0; i < count; ++i) {
            // Measured against `raw`, so a road kept dry above a river valley counts as high even
            // where it follows `ground` closely.
            const bool above = road.kind == RoadKind::Motorway && !road.samples[i].tunnel &&
                               heights[i] - raw[i] > 6.0f;
            const float s = road.samples[i].distance;
            if (above && !open) {
                // If the road ends while still high, the span simply stops at the last sample.
                road.bridges.push_back({std::max(0.0f, s - 30.0f), s});
                open = true;
            } else if (above) {
                road.bridges.back().to = s;
            } else if (open) {
                // Here s is the first sample that is low again: high from 500 to 560 with samples
                // every 10 m gives a bridge from 470 to 600.
                road.bridges.back().to = std::min(road.length(), s + 30.0f);
                open = false;
            }
        }
        // Needs its own pass, because a bridge's widened start covers samples the loop above had
        // already gone by.
        for (RoadSample& sample : road.samples) {
            for (const Span& bridge : road.bridges) {
                if (sample.distance >= bridge.from && sample.distance <= bridge.to)
                    sample.bridge = true;
            }
        }
    }
}

const CityLayout* RoadNetwork::FindCity(const std::string& name) const {
    for (const CityLayout& city : cities_) {
        if (city.name == name) return &city;
    }
    return nullptr;
}

int RoadNetwork::FindNode(const std::string& name) const {
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (nodes_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Dijkstra's search by sampled road length, with roads usable both ways. The result is empty both
// when the two nodes are the same and when no road joins them.
std::vector<RouteStep> RoadNetwork::Route(int fromNode, int toNode) const {
    std::vector<float> best(nodes_.size(), std::numeric_limits<float>::max());
    std::vector<RouteStep> via(nodes_.size());
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    best[fromNode] = 0.0f;
    open.push({0.0f, fromNode});
    while (!open.empty()) {
        const auto [cost, node] = open.top();
        open.pop();
        // A node is queued again whenever a shorter way to it turns up, so older, dearer entries
        // are skipped here.
        if (cost > best[node]) continue;
        if (node == toNode) break;
        for (const int r : nodes_[node].roads) {
            const Road& road = roads_[r];
            const bool forward = road.from == node;
            const int next = forward ? road.to : road.from;
            const float total = cost + road.length();
            if (total < best[next]) {
                best[next] = total;
                // Remembers the road that last improved this node and whether it was travelled
                // from its `from` end, for the walk back below.
                via[next] = {r, forward};
                open.push({total, next});
            }
        }
    }
    std::vector<RouteStep> route;
    if (fromNode == toNode || best[toNode] == std::numeric_limits<float>::max()) return route;
    // Follows the remembered steps from the goal to the start, which yields them backwards; hence
    // the reversal.
    for (int node = toNode; node != fromNode;) {
        const RouteStep step = via[node];
        route.push_back(step);
        const Road& road = roads_[step.road];
        node = step.forward ? road.from : road.to;
    }
    std::reverse(route.begin(), route.end());
    return route;
}

// Adds up the kilometres given in the world description, not the sampled lengths Route compares.
int RoadNetwork::RouteKm(const std::vector<RouteStep>& route) const {
    int km = 0;
    for (const RouteStep& step : route)
        km += roads_[step.road].km;
    return km;
}

}  // namespace lh::worldgen
