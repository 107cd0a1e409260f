/*
 * Turns a world description into templates, materials and models, and writes them to disk. The
 * constructor plans the roads, landscape, terrain and signs; Build then cuts the land into chunks
 * grouped in pieces, adds backdrop, cities, tunnels and trigger zones, and takes jobs and
 * navigation splines from BuildRoutes. Templates and meshes are tied together only by strings such
 * as World/Street#Signal, so a mesh name and the objects naming it must change together. Pieces,
 * backdrop and cities start inactive, each with a LoadMap zone named after it. KeepKnownComponents
 * can strip component types a project lacks, and WriteWorldContent saves the result and clears out
 * old model files.
 */
#include "WorldBuild.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>
#include <set>
#include <vector>

#include "Atlas.h"
#include "Polyline.h"
#include "StreetFurniture.h"
#include "WorldMeshes.h"
#include "platform/model/GltfFile.h"

namespace lh::worldgen {
namespace {

using nlohmann::json;

constexpr float kPi = 3.14159265f;
constexpr float kStreamMargin = 1800.0f;
// The backdrop's grid: coarse, as it is only seen from afar, under the detailed pieces.
constexpr float kBackdropCell = 160.0f;
// How far above the road the navigation splines run, in metres.
constexpr float kRouteLift = 0.3f;

json Vec(glm::vec3 v) {
    return json::array({v.x, v.y, v.z});
}
// The angle is measured from +z towards +x, since a flat direction keeps z in its y: (0, 1) gives
// 0 degrees, (1, 0) gives 90 and (0, -1) gives 180.
float YawDegrees(glm::vec2 direction) {
    return std::atan2(direction.x, direction.y) * 180.0f / kPi;
}

// size and centre are in the frame of the object that carries the collider. Callers raise the
// centre by half the height to stand a box on the ground: height 10 goes with centre y 5.
json Trigger(glm::vec3 size, glm::vec3 centre = {0, 0, 0}) {
    return {
        {"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec(size)}, {"center", Vec(centre)}};
}

// Callers reach the renderer as ["components"][1] to set distances and shadows, so the filter must
// stay first and the renderer second. Only mesh.name is read, so call this before the mesh is
// moved into its model. The flat origin's y becomes the object's z.
json MeshObject(const std::string& name, const std::string& model, const ModelMesh& mesh,
                glm::vec2 origin) {
    return {{"name", name},
            {"position", Vec({origin.x, 0.0f, origin.y})},
            {"components", json::array({{{"type", "MeshFilter"}, {"mesh", model + "#" + mesh.name}},
                                        {{"type", "MeshRenderer"}}})}};
}

// A static collider from the model's own collision mesh, kept beside the meshes it is drawn
// with, so the template only names it.
json Collider(Model& model, const std::string& modelName, std::string meshName,
              std::vector<glm::vec3> vertices, const std::vector<int>& triangles) {
    // The mesh gets no primitives and so no material, as it is never drawn. The component is built
    // before the mesh is moved away, because it needs the name.
    ModelMesh mesh;
    mesh.name = std::move(meshName);
    mesh.positions = std::move(vertices);
    mesh.indices.assign(triangles.begin(), triangles.end());
    json collider = {{"type", "MeshCollider"}, {"mesh", modelName + "#" + mesh.name}};
    model.meshes.push_back(std::move(mesh));
    return collider;
}

// An index outside the project's list, negative ones included, gives an empty name, which callers
// take to mean that no layer is written.
std::string Layer(const BuildOptions& options, int index) {
    return index >= 0 && index < static_cast<int>(options.layers.size()) ? options.layers[index]
                                                                         : "";
}

json Material(const std::string& texture, float gloss,
              const char* shader = "Standard (Specular setup)") {
    json material = {
        {"shader", shader},
        {"colors", {{"_Color", "#FFFFFF"}, {"_SpecColor", json::array({0.12, 0.12, 0.12})}}},
        {"floats", {{"_Glossiness", gloss}}}};
    // Without a texture the key is left out altogether and not written as an empty name.
    if (!texture.empty()) material["textures"] = {{"_MainTex", texture}};
    return material;
}

// The piece of route spline written under the Navigation template, whose root is turned over
// (x, -y, -z) and lowered 2 m: its control points are stored so that they land on the road.
json SplineObject(const std::string& name, const std::vector<glm::vec3>& points) {
    // Undoing the root's half turn and its shift is worked into the position. A road point at
    // height 10 is stored as y -12.3; the turn makes it 12.3 and the root's -2 brings it to 10.3,
    // which is kRouteLift above the road. If the Navigation root changes, this must change with
    // it.
    json children = json::array();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec3 p = points[i];
        children.push_back({{"name", fmt::format("P{}", i)},
                            {"position", Vec({p.x, -(p.y + kRouteLift + 2.0f), -p.z})}});
    }
    return {{"name", name},
            {"components", json::array({{{"type", "Spline"}}})},
            {"children", children}};
}

// The signals where a city's access road meets its interchange: one at the stop line of the
// traffic leaving the city, one for the traffic turning in from the motorway, in two phases
// with a second's clearance between them. Positions are relative to the city's centre.
json Signals(const RoadNetwork& network, const CityLayout& city) {
    const Road& access = network.roads()[static_cast<std::size_t>(city.access)];
    const glm::vec2 node = network.nodes()[static_cast<std::size_t>(city.node)].position;
    // Walks the access road from the city outwards and keeps the last sample still outside the
    // interchange's pad plus 4 m. If the very first sample is already inside, the stop line stays
    // at distance 0.
    float stop = 0.0f;
    for (const RoadSample& sample : access.samples) {
        if (glm::distance(Flat(sample.position), node) < RoadNetwork::kPadRadius + 4.0f) break;
        stop = sample.distance;
    }
    const glm::vec3 centre(city.centre.x, city.height, city.centre.y);
    const glm::vec2 outward = access.At(stop).direction;
    constexpr float kGreen = 15.0f, kAmber = 3.0f, kClearance = 1.0f;
    // Red lasts as long as the other signal's green and amber plus a clearance on either side: 15
    // + 3 + 2 = 20 s. A full cycle is then 38 s, the same for both signals, so they never drift
    // apart.
    constexpr float kRed = kGreen + kAmber + 2.0f * kClearance;
    static const char* const lamps[] = {"Red", "Amber", "Green"};
    json signals = json::array();
    for (int k = 0; k < 2; ++k) {
        const float side = k == 0 ? 1.0f : -1.0f;  // leaving traffic keeps right of the road
        // A signal faces the drivers it controls, so its yaw points against their travel: the
        // first looks back at the city, the second out towards the interchange.
        const glm::vec2 facing = k == 0 ? -outward : outward;
        json children =
            json::array({{{"name", "Housing"},
                          {"components",
                           json::array({{{"type", "MeshFilter"}, {"mesh", "World/Street#Signal"}},
                                        {{"type", "MeshRenderer"}, {"cullDistance", 600.0f}}})}}});
        // The names, the heights and the materials World/SignalRed, World/SignalAmber and
        // World/SignalGreen all run in the order of lamps. The shared lamp mesh has no material,
        // so the one given here is what colours it.
        for (int l = 0; l < 3; ++l) {
            children.push_back(
                {{"name", lamps[l]},
                 {"position", Vec({0, kSignalLampHeights[l], kSignalLampForward})},
                 {"components",
                  json::array(
                      {{{"type", "MeshFilter"}, {"mesh", "World/Street#SignalLamp"}},
                       {{"type", "MeshRenderer"},
                        {"castShadows", false},
                        {"cullDistance", 600.0f},
                        {"materials", json::array({fmt::format("World/Signal{}", lamps[l])})}}})}});
        }
        // The second signal is shifted by 15 + 3 + 1 = 19 s, half the 38 s cycle. When one has
        // shown green and amber for 18 s, both are red for a second before the other turns green,
        // and the same happens on the way back.
        signals.push_back(
            {{"name", fmt::format("Signal{}", k + 1)},
             {"position",
              Vec(access.PointAt(stop, side * (AccessProfile::kHalfWidth + 0.8f)) - centre)},
             {"rotation", json::array({0, YawDegrees(facing), 0})},
             {"components",
              json::array({{{"type", "TrafficLight"},
                            {"greenSeconds", kGreen},
                            {"amberSeconds", kAmber},
                            {"redSeconds", kRed},
                            {"offsetSeconds", k == 0 ? 0.0f : kGreen + kAmber + kClearance}}})},
             {"children", children}});
    }
    return {{"name", "Signals"}, {"children", signals}};
}

// One spline of the navigation network, shared by all the routes that pass over it. The keys and
// values of routes are node indices, not positions in the list of cities.
struct Segment {
    std::string name;
    std::string group;  // "City", "Roads" or "Junction"
    std::vector<glm::vec3> points;
    std::map<int, std::set<int>> routes;  // from city -> to cities, by index
};

}  // namespace

// Each member is built from the ones before it. Terrain keeps references to the landscape and the
// network, so both must outlive it and stay where they are.
WorldBuilder::WorldBuilder(const WorldDescription& world, BuildOptions options)
    : world_(world),
      options_(std::move(options)),
      noise_(world.seed),
      network_(RoadNetwork::Plan(world, noise_)),
      land_(world, network_),
      terrain_(land_, network_) {
    // Profile runs after Terrain has indexed the road pieces. Terrain stores flat positions and
    // sample numbers then but reads heights at each query, so Profile may change heights but must
    // not add, remove or shift samples on the plan. The signs come last because their centres
    // carry a height.
    network_.Profile(world, land_);
    signs_ = SignPlan::Make(network_);
}

// Works through every ordered pair of cities. A first pass over a route makes sure its city and
// road pieces exist; a second walks the steps, links them with junction pieces and collects their
// names; then the route is noted on each named piece. At the end the pieces are sorted into three
// groups and written as splines. Pairs without a route are skipped and get neither a job nor a
// path.
WorldBuilder::Routes WorldBuilder::BuildRoutes() const {
    // Routes: every pair of cities the network joins, as route-spline pieces with their tables.
    std::vector<Segment> segments;
    // Maps to an index and not to a pointer, because segments moves its elements when it grows.
    std::map<std::string, std::size_t> byName;
    // Finds a piece by name or makes it, calling makePoints only the first time. The reference
    // returned is good only until the next piece is added, so callers copy what they need at once.
    auto segment = [&](const std::string& name, const std::string& group,
                       auto makePoints) -> Segment& {
        auto found = byName.find(name);
        if (found != byName.end()) return segments[found->second];
        byName[name] = segments.size();
        segments.push_back({name, group, makePoints(), {}});
        return segments.back();
    };
    auto nodeName = [&](int n) { return network_.nodes()[static_cast<std::size_t>(n)].name; };
    // Each direction of a road is a piece of its own, named in the order of travel, so the two
    // carriageways between A and B never share a name.
    auto carriageway = [&](const RouteStep& step) -> Segment& {
        const Road& road = network_.roads()[static_cast<std::size_t>(step.road)];
        const std::string a = nodeName(step.forward ? road.from : road.to);
        const std::string b = nodeName(step.forward ? road.to : road.from);
        return segment(fmt::format("{} {} {}", road.number, a, b), "Roads", [&] {
            std::vector<glm::vec3> points;
            const float trim = RoadNetwork::kRouteTrim;
            // Aims at a point every 100 m but makes at least two intervals. A trimmed length of
            // 1050 m gives 10 intervals of 105 m and so 11 points.
            const int count = std::max(2, static_cast<int>((road.length() - 2 * trim) / 100.0f));
            for (int k = 0; k <= count; ++k) {
                float s = trim + (road.length() - 2 * trim) * static_cast<float>(k) /
                                     static_cast<float>(count);
                // Travelling against the road's own direction counts s from the far end and
                // changes the side, so the points still run in the order of travel, on the
                // right-hand lanes.
                if (!step.forward) s = road.length() - s;
                points.push_back(road.PointAt(s, step.forward ? MotorwayProfile::kLanesCentre
                                                              : -MotorwayProfile::kLanesCentre));
            }
            return points;
        });
    };
    // The points run from the city to the interchange whichever side is asked for. Those of an
    // Enter piece therefore lie against the travel of its traffic, which the code that joins it
    // below allows for.
    auto accessPoints = [&](const CityLayout& city, float side) {
        const Road& access = network_.roads()[static_cast<std::size_t>(city.access)];
        std::vector<glm::vec3> points;
        const int count = std::max(2, static_cast<int>(access.length() / 40.0f));
        for (int k = 0; k <= count; ++k) {
            points.push_back(access.PointAt(
                access.length() * static_cast<float>(k) / static_cast<float>(count), side));
        }
        return points;
    };
    auto junction = [&](int node, const std::string& from, const std::string& to, glm::vec3 in,
                        glm::vec3 inDirection, glm::vec3 out, glm::vec3 outDirection) -> Segment& {
        return segment(fmt::format("{} {} to {}", nodeName(node), from, to), "Junction", [&] {
            // Leads 25 m straight on from the incoming piece and 25 m straight into the outgoing
            // one, with one point halfway between. Entering at (0, 0, 0) along +z and leaving at
            // (100, 0, 100) along +x gives (0, 0, 25), (37.5, 0, 62.5) and (75, 0, 100) in
            // between.
            const glm::vec3 a = in + inDirection * 25.0f;
            const glm::vec3 b = out - outDirection * 25.0f;
            return std::vector<glm::vec3>{in, a, (a + b) * 0.5f, b, out};
        });
    };
    // Needs two points with different plan positions, as a zero vector cannot be normalised. The
    // height is dropped so that a grade does not tilt the junction's straight parts.
    auto direction = [](const std::vector<glm::vec3>& points, bool atEnd) {
        const glm::vec3 d =
            atEnd ? points.back() - points[points.size() - 2] : points[1] - points[0];
        return glm::normalize(glm::vec3(d.x, 0.0f, d.z));
    };

    std::map<std::string, json> jobsOf;
    for (const CityLayout& from : network_.cities()) {
        segment("City/" + from.name + "Exit", "City",
                [&] { return accessPoints(from, AccessProfile::kLaneCentre); });
        jobsOf[from.name] = json::array();
        for (const CityLayout& to : network_.cities()) {
            if (to.node == from.node) continue;
            const auto route = network_.Route(from.node, to.node);
            if (route.empty()) continue;
            const int km = network_.RouteKm(route);
            // The distance limits, both inclusive, apply to jobs only. A pair that is too near or
            // too far still gets its navigation pieces below.
            if (km >= world_.minJobKm && km <= world_.maxJobKm) {
                jobsOf[from.name].push_back({{"City", to.name}, {"Km", km}});
            }
            segment("City/" + to.name + "Enter", "City",
                    [&] { return accessPoints(to, -AccessProfile::kLaneCentre); });
            for (const RouteStep& step : route)
                carriageway(step);
            // Every piece exists now; references are taken fresh as junctions are added.
            auto named = [&](const std::string& name) -> const Segment& {
                // at throws if the name is unknown, so a road name that does not match the one
                // carriageway made stops the build at once.
                return segments[byName.at(name)];
            };
            std::vector<std::string> names;
            int node = from.node;
            std::string previous = "City";
            // Points are copied out of the pieces, not referenced, because the junctions added in
            // the loop can move the segments.
            glm::vec3 in = named("City/" + from.name + "Exit").points.back();
            glm::vec3 inDirection = direction(named("City/" + from.name + "Exit").points, true);
            for (const RouteStep& step : route) {
                const Road& road = network_.roads()[static_cast<std::size_t>(step.road)];
                const int nextNode = step.forward ? road.to : road.from;
                // Must be spelt exactly as carriageway spells it: road number, the node being
                // left, the node ahead.
                const std::string roadName =
                    fmt::format("{} {} {}", road.number, nodeName(node), nodeName(nextNode));
                const glm::vec3 out = named(roadName).points.front();
                const glm::vec3 outDirection = direction(named(roadName).points, false);
                // A junction is named by its node, where the route comes from and where it goes
                // next. Routes making the same turn therefore share one piece, and the name is
                // copied before another is added.
                names.push_back(
                    junction(node, previous, nodeName(nextNode), in, inDirection, out, outDirection)
                        .name);
                names.push_back(roadName);
                in = named(roadName).points.back();
                inDirection = direction(named(roadName).points, true);
                // previous must take the current node's name before node moves on. The next
                // junction is named after where the route came from, and swapping these lines
                // would name it after itself.
                previous = nodeName(node);
                node = nextNode;
            }
            // The Enter piece's last point is at the interchange, where arriving traffic begins
            // it. Its direction there points out of the city and is turned round to follow the
            // traffic.
            const glm::vec3 out = named("City/" + to.name + "Enter").points.back();
            const glm::vec3 outDirection =
                -direction(named("City/" + to.name + "Enter").points, true);
            names.push_back(
                junction(node, previous, "City", in, inDirection, out, outDirection).name);
            // Only junctions and roads are in names; the Exit and Enter pieces carry no route
            // table.
            for (const std::string& name : names) {
                segments[byName[name]].routes[from.node].insert(to.node);
            }
        }
    }

    json navCity = json::array(), navRoads = json::array(), navJunction = json::array();
    for (const Segment& s : segments) {
        const bool city = s.group == "City";
        // substr(5) takes off the "City/" that keeps these names apart from the others in byName;
        // the object itself is called by the city's name with Exit or Enter.
        json object = SplineObject(city ? s.name.substr(5) : s.name, s.points);
        if (!city) {
            json table = json::array();
            for (const auto& [from, tos] : s.routes) {
                json list = json::array();
                // Going through the cities and not through the set lists the destinations in the
                // network's order and gives each under its city name.
                for (const CityLayout& c : network_.cities()) {
                    if (tos.contains(c.node)) list.push_back(c.name);
                }
                table.push_back({{"From", nodeName(from)}, {"To", list}});
            }
            object["components"].push_back(
                {{"type", "NavigationPath"}, {"NavigateTo", table}, {"IsArrowsStraight", true}});
        }
        (city ? navCity : s.group == "Roads" ? navRoads : navJunction).push_back(object);
    }
    Routes result;
    result.jobs = jobsOf;
    // The 2 m drop and the half turn about x are the ones SplineObject has already undone in its
    // points.
    result.navigation = {
        {"name", "Navigation"},
        {"position", Vec({0, -2, 0})},
        {"rotation", json::array({180, 0, 0})},
        {"children", json::array({{{"name", "City"}, {"children", navCity}},
                                  {{"name", "Roads"}, {"children", navRoads}},
                                  {{"name", "Junction"}, {"children", navJunction}}})}};
    return result;
}

// Order matters in several places: land pieces come before the tunnels that look them up by name,
// the backdrop is put in front afterwards, and the cities and zones are added last. The zones are
// gathered on the way and hung under an object of their own, since a trigger below an inactive
// piece would be switched off with it.
WorldContent WorldBuilder::Build() {
    WorldContent content;
    // The terrain's layer is chosen by number in the world description, while the road, tree and
    // building layers are looked up by name.
    const std::string terrainLayer = Layer(options_, world_.terrainLayer);
    // A layer the project has, or none: content for a project without it stays on Default.
    const auto layerNamed = [this](const char* name) {
        return std::find(options_.layers.begin(), options_.layers.end(), name) !=
                       options_.layers.end()
                   ? std::string(name)
                   : std::string();
    };
    const std::string roadLayer = layerNamed("Road");
    // Trees and buildings on layers of their own, so that cameras such as the mirrors can leave
    // them out.
    const std::string treeLayer = layerNamed("Tree");
    const std::string buildingLayer = layerNamed("Buildings");
    const auto onLayer = [](json& object, const std::string& layer) {
        if (!layer.empty()) object["layer"] = layer;
    };

    // A box around all nodes with 3000 m to spare. The lower corner is rounded down to a whole
    // backdrop tile, so small changes to the network leave the grid of chunks and tiles where it
    // was, or move it by whole tiles.
    glm::vec2 low(1e9f), high(-1e9f);
    for (const Node& node : network_.nodes()) {
        low = glm::min(low, node.position);
        high = glm::max(high, node.position);
    }
    low -= glm::vec2(3000.0f);
    high += glm::vec2(3000.0f);
    low = glm::floor(low / kBackdropTile) * kBackdropTile;

    // Chunks near a road or district get the detailed ground; the backdrop covers the rest.
    std::set<std::pair<int, int>> chunks;
    // Marks a square of chunks, not a circle. If chunks were 500 m wide, a point 1250 m from low
    // with a radius of 1100 m would mark 0 to 4, from 0.3 and 4.7 rounded down. floor comes before
    // the cast, which would round negative values up.
    auto mark = [&](glm::vec2 p, float radius) {
        const glm::ivec2 a = glm::ivec2(glm::floor((p - low - radius) / kChunkSize));
        const glm::ivec2 b = glm::ivec2(glm::floor((p - low + radius) / kChunkSize));
        for (int x = a.x; x <= b.x; ++x) {
            for (int z = a.y; z <= b.y; ++z)
                chunks.insert({x, z});
        }
    };
    for (const Road& road : network_.roads()) {
        // Every tenth sample is enough as long as ten samples cover far less than the 2200 m width
        // of a marked square.
        for (std::size_t i = 0; i < road.samples.size(); i += 10)
            mark(Flat(road.samples[i].position), 1100.0f);
    }
    for (const CityLayout& city : network_.cities())
        mark(city.centre, 1300.0f);

    const int perPiece = static_cast<int>(kPieceSize / kChunkSize);
    std::map<std::pair<int, int>, std::vector<std::pair<int, int>>> pieces;
    // Whole-number division rounds towards zero, so the grouping holds for chunk numbers from 0
    // up. The 3000 m margin around the nodes exceeds both marking radii, 1100 and 1300 m. The set
    // and the map are sorted, so the output order is the same on each run.
    for (const auto& chunk : chunks)
        pieces[{chunk.first / perPiece, chunk.second / perPiece}].push_back(chunk);

    json mapChildren = json::array();
    json zones = json::array();
    std::vector<std::string> groundMaterials(std::begin(kGroundMaterials),
                                             std::end(kGroundMaterials));

    for (const auto& [piece, members] : pieces) {
        const std::string name = fmt::format("Land_{}_{}", piece.first, piece.second);
        // The grass of the whole piece shares one small model; each chunk has a model file of
        // its own, read when the chunk comes on, so that a piece streams in chunk by chunk.
        const std::string grassModel = "World/" + name;
        json grass = {{"name", "Grass"}, {"children", json::array()}};
        json children = json::array();
        for (const auto& chunk : members) {
            const glm::vec2 origin = low + glm::vec2(chunk.first, chunk.second) * kChunkSize;
            const std::string suffix = fmt::format("_{}_{}", chunk.first, chunk.second);
            const std::string model = "World/Chunk" + suffix;
            // This reference and the next stay in use while further models are added, so the
            // container must keep references valid when it grows.
            Model& meshes = content.models[model];
            // The colliders keep their model in memory while they live; in a file of their
            // own, the drawn meshes' file can go once the renderer has its copies.
            const std::string collisionModel = "World/Collision" + suffix;
            Model& collisions = content.models[collisionModel];
            json parts = json::array();
            // The same square of ground is built at three resolutions: 40 cells a side to be seen
            // close up, 10 for beyond 900 m and 20 to drive on.
            ModelMesh ground = GroundMesh(terrain_, "Ground" + suffix, origin, kChunkSize, 40);
            ModelMesh far = GroundMesh(terrain_, "GroundFar" + suffix, origin, kChunkSize, 10);
            json object = MeshObject("Ground" + suffix, model, ground, origin);
            if (!terrainLayer.empty()) object["layer"] = terrainLayer;
            // Points into the components array. Adding a component can move the array's elements,
            // so everything for the renderer is set before the collider is pushed.
            json& renderer = object["components"][1];
            renderer["castShadows"] = false;
            renderer["lodMeshes"] = json::array({model + "#" + far.name});
            renderer["lodDistances"] = json::array({900.0f});
            std::vector<glm::vec3> vertices;
            std::vector<int> triangles;
            GroundCollision(terrain_, origin, kChunkSize, 20, vertices, triangles);
            object["components"].push_back(Collider(collisions, collisionModel,
                                                    "GroundCollision" + suffix, std::move(vertices),
                                                    triangles));
            // Lists the ground's materials in the order of its primitives; it is gathered before
            // the mesh is moved into the model.
            std::vector<std::string> used;
            for (const ModelPrimitive& primitive : ground.primitives)
                used.push_back(primitive.material);
            object["components"].push_back({{"type", "SplatChange"}, {"materials", used}});
            parts.push_back(object);
            meshes.meshes.push_back(std::move(ground));
            meshes.meshes.push_back(std::move(far));

            RoadPieces road = RoadMeshes(network_, terrain_, "Road" + suffix, origin, kChunkSize);
            // Chunks can be marked only for being near a road, so many hold no road surface. Those
            // get no object and no collider, and signs, trees and shrubs are treated the same way.
            if (!road.surface.indices.empty()) {
                // The object must be made first: once surface has been moved, its name is gone.
                json roadObject = MeshObject("Road" + suffix, model, road.surface, origin);
                if (!roadLayer.empty()) roadObject["layer"] = roadLayer;
                meshes.meshes.push_back(std::move(road.surface));
                roadObject["components"].push_back(
                    Collider(collisions, collisionModel, "RoadCollision" + suffix,
                             std::move(road.colliderVertices), road.colliderTriangles));
                parts.push_back(roadObject);
            }
            ModelMesh signs = SignMeshes(signs_, "Signs" + suffix, origin, kChunkSize);
            if (!signs.indices.empty()) {
                json signObject = MeshObject(signs.name, model, signs, origin);
                signObject["components"][1]["cullDistance"] = 1100.0f;
                parts.push_back(signObject);
                meshes.meshes.push_back(std::move(signs));
            }
            Vegetation plants = VegetationMeshes(terrain_, network_, suffix, origin, kChunkSize);
            if (!plants.trees.indices.empty()) {
                json trees = MeshObject(plants.trees.name, model, plants.trees, origin);
                trees["components"][1]["lodMeshes"] =
                    json::array({model + "#" + plants.treesFar.name});
                trees["components"][1]["lodDistances"] = json::array({350.0f});
                trees["components"][1]["cullDistance"] = 1300.0f;
                onLayer(trees, treeLayer);
                parts.push_back(trees);
                meshes.meshes.push_back(std::move(plants.trees));
                meshes.meshes.push_back(std::move(plants.treesFar));
            }
            if (!plants.shrubs.indices.empty()) {
                // Shrubs go under the piece's common Grass object and into the model named after
                // the piece, but keep their own chunk's origin.
                json shrubs = MeshObject(plants.shrubs.name, grassModel, plants.shrubs, origin);
                shrubs["components"][1]["cullDistance"] = 350.0f;
                shrubs["components"][1]["castShadows"] = false;
                grass["children"].push_back(shrubs);
                content.models[grassModel].meshes.push_back(std::move(plants.shrubs));
            }
            children.push_back({{"name", "Chunk" + suffix}, {"children", parts}});
        }
        // Inserted after the loop because the children array takes a copy, which would miss shrubs
        // added later. Each piece gets this first child even when it holds nothing, and the
        // backdrop has one as well.
        children.insert(children.begin(), grass);
        // Off until the truck comes near: the piece's streaming zone switches it on.
        mapChildren.push_back({{"name", name}, {"active", false}, {"children", children}});
        const glm::vec2 centre = low + (glm::vec2(piece.first, piece.second) + 0.5f) * kPieceSize;
        // The box reaches kStreamMargin, 1800 m, past each side of the piece, so that it is
        // switched on well before the truck gets there. The zone's only tie to its piece is the
        // name with Load added.
        zones.push_back(
            {{"name", name + "Load"},
             {"position", Vec({centre.x, 0.0f, centre.y})},
             {"components", json::array({Trigger({kPieceSize + 2 * kStreamMargin, 4000.0f,
                                                  kPieceSize + 2 * kStreamMargin}),
                                         {{"type", "LoadMap"}}})}});
    }

    // Tunnels: the rock over each bore joins the piece its middle lies in.
    for (const Road& road : network_.roads()) {
        for (std::size_t t = 0; t < road.tunnels.size(); ++t) {
            const Span& span = road.tunnels[t];
            const glm::vec2 middle = Flat(road.PointAt((span.from + span.to) * 0.5f, 0.0f));
            const glm::ivec2 chunk = glm::ivec2(glm::floor((middle - low) / kChunkSize));
            // The chunk was marked because it holds a stretch of road, so its piece exists in
            // mapChildren.
            const glm::ivec2 piece = chunk / perPiece;
            const std::string pieceName = fmt::format("Land_{}_{}", piece.x, piece.y);
            const glm::vec2 origin = low + glm::vec2(piece) * kPieceSize;
            ModelMesh rock = TunnelMeshes(road, span, terrain_,
                                          fmt::format("Tunnel_{}_{}", road.number, t + 1), origin);
            // A file of its own, like every part of a piece, read when the part comes on.
            const std::string model = "World/" + rock.name;
            // The piece is found by its name, so the format must match the one used when the
            // pieces were made. The rock's vertices are relative to the piece's corner, not to a
            // chunk's.
            for (json& object : mapChildren) {
                if (object.value("name", "") == pieceName)
                    object["children"].push_back(MeshObject(rock.name, model, rock, origin));
            }
            content.models[model].meshes.push_back(std::move(rock));
        }
    }

    // The backdrop: the whole land, coarse, a little lower than the lowest ground around each
    // of its points so that the detailed pieces and the roads in their cuttings win. It is cut
    // into tiles so that the camera draws only the tiles in its view and reach, not the whole
    // map every frame.
    {
        const glm::vec2 size = high - low;
        Model& meshes = content.models["World/Backdrop"];
        // Rounded up so that the last row and column still cover the far edge, even though high is
        // not on the tile grid.
        const glm::ivec2 tiles = glm::ivec2(glm::ceil(size / kBackdropTile));
        const int cells = static_cast<int>(kBackdropTile / kBackdropCell);
        json land = {{"name", "Land"}, {"children", json::array()}};
        for (int z = 0; z < tiles.y; ++z) {
            for (int x = 0; x < tiles.x; ++x) {
                const glm::vec2 origin = low + glm::vec2(x, z) * kBackdropTile;
                ModelMesh tile = GroundMesh(terrain_, fmt::format("Land_{}_{}", x, z), origin,
                                            kBackdropTile, cells, kBackdropCell);
                // Lowers the tile by another 3 m on top of the low sampling, which keeps the
                // coarse surface from showing through the detailed ground.
                for (glm::vec3& p : tile.positions)
                    p.y -= 3.0f;
                json object = MeshObject(tile.name, "World/Backdrop", tile, origin);
                object["components"][1]["castShadows"] = false;
                land["children"].push_back(object);
                meshes.meshes.push_back(std::move(tile));
            }
        }
        meshes.meshes.push_back(WaterMesh(land_, world_));
        // The water's vertices are already in map coordinates, hence the origin at zero.
        json water = MeshObject("Water", "World/Backdrop", meshes.meshes.back(), {0, 0});
        water["components"][1]["castShadows"] = false;
        // One object: an initializer list here would be taken as a list of elements.
        mapChildren.insert(
            mapChildren.begin(),
            json::object({{"name", "Backdrop"},
                          {"active", false},
                          {"children", json::array({{{"name", "Grass"}}, land, water})}}));
        const glm::vec2 centre = (low + high) * 0.5f;
        zones.push_back(
            {{"name", "BackdropLoad"},
             {"position", Vec({centre.x, 0.0f, centre.y})},
             {"components", json::array({Trigger({size.x + 8000.0f, 8000.0f, size.y + 8000.0f}),
                                         {{"type", "LoadMap"}}})}});
    }

    // Cities: each district, its station with the job zone, its streaming zone.
    json cities = json::array();
    json areaCities = json::array(), spawns = json::array(), deliver = json::array(),
         stations = json::array();
    std::vector<int> cityIndex;
    for (const CityLayout& city : network_.cities()) {
        const std::string model = "World/City" + city.name;
        // Adding the node number gives each city a district of its own, and the same one each time
        // for the same world seed.
        District district =
            DistrictMeshes(city, terrain_, world_.seed + static_cast<std::uint32_t>(city.node));
        const glm::vec3 centre(city.centre.x, city.height, city.centre.y);
        const glm::vec2 f = city.forward, r = RightOf(f);
        // Turns metres ahead and to the right of the city's centre into a map position, with y
        // counted from the city's height. Children of the city object need centre taken off again;
        // the objects under World/Areas use the result as it is.
        auto at = [&](float along, float side, float y = 0.0f) {
            const glm::vec2 p = city.centre + f * along + r * side;
            return glm::vec3(p.x, city.height + y, p.y);
        };
        const float yaw = YawDegrees(f);
        // The district's meshes are relative to the city's centre, where the parent object stands,
        // so the parts sit at zero.
        auto part = [&](const char* name, const ModelMesh& mesh) {
            json object = MeshObject(name, model, mesh, {0, 0});
            object["position"] = Vec({0, 0, 0});
            return object;
        };
        json buildings = part("Buildings", district.buildings);
        onLayer(buildings, buildingLayer);
        json station = part("Station", district.station);
        onLayer(station, buildingLayer);
        const glm::vec3 jobs = at(5.0f, 40.0f) - centre;
        json repair = {{"name", city.name + "Repair"},
                       {"children",
                        json::array({station,
                                     {{"name", "Jobs"},
                                      {"position", Vec(jobs)},
                                      {"rotation", json::array({0, yaw, 0})},
                                      {"components", json::array({Trigger({26, 10, 26}, {0, 5, 0}),
                                                                  {{"type", "OpenJobList"}}})}}})}};
        json cityChildren = json::array({buildings, part("Yard", district.yard), repair});
        json streets = part("Streets", district.streets);
        streets["components"][1]["castShadows"] = false;
        cityChildren.push_back(streets);
        json trees = part("Trees", district.trees);
        trees["components"][1]["cullDistance"] = 900.0f;
        trees["components"][1]["lodMeshes"] = json::array({model + "#" + district.treesFar.name});
        trees["components"][1]["lodDistances"] = json::array({350.0f});
        onLayer(trees, treeLayer);
        cityChildren.push_back(trees);
        json lamps = part("Lamps", district.lamps);
        // Masts a few pixels thin beyond half a kilometre are not worth their vertices.
        lamps["components"][1]["cullDistance"] = 500.0f;
        cityChildren.push_back(lamps);
        json lights = json::array();
        for (std::size_t i = 0; i < district.lights.size(); ++i) {
            lights.push_back({{"name", fmt::format("Light{}", i + 1)},
                              {"position", Vec(district.lights[i])},
                              {"components", json::array({{{"type", "Light"},
                                                           {"lightType", "Point"},
                                                           {"color", "#FFD9A6"},
                                                           {"intensity", 1.6f},
                                                           {"range", 34.0f}}})}});
        }
        cityChildren.push_back({{"name", "Lights"}, {"children", lights}});
        cityChildren.push_back(Signals(network_, city));
        cities.push_back({{"name", city.name},
                          {"position", Vec(centre)},
                          {"active", false},
                          {"children", cityChildren}});
        // Only now may the meshes be moved, as the objects above took their names from them.
        // treesFar has no object of its own and is reached through the trees' lodMeshes.
        content.models[model].meshes = {std::move(district.buildings), std::move(district.yard),
                                        std::move(district.station),   std::move(district.streets),
                                        std::move(district.trees),     std::move(district.lamps),
                                        std::move(district.treesFar)};
        // The load zone reaches 1300 m from the centre along each axis and the detail zone 800 m,
        // so the city is switched on before its detail is asked for.
        zones.push_back(
            {{"name", city.name + "Load"},
             {"position", Vec(centre)},
             {"components", json::array({Trigger({2600, 3000, 2600}), {{"type", "LoadMap"}}})}});
        zones.push_back({{"name", city.name + "Detail"},
                         {"position", Vec(centre)},
                         {"components",
                          json::array({Trigger({1600, 1000, 1600}),
                                       {{"type", "CheckSplat"}, {"grass", "World/GrassPlain"}}})}});

        // Vehicles start facing against the city's forward direction.
        const float backYaw = YawDegrees(-f);
        spawns.push_back(
            {{"name", city.name},
             {"position", Vec(at(35.0f, 0.0f))},
             {"children", json::array({{{"name", "TruckSpawn"},
                                        {"position", Vec(at(15.0f, -25.0f, 0.3f))},
                                        {"rotation", json::array({0, backYaw, 0})}},
                                       {{"name", "TrailerSpawn"},
                                        {"position", Vec(at(55.0f, 25.0f, 0.3f))},
                                        {"rotation", json::array({0, backYaw, 0})}}})}});
        // The spawn points were written as map positions and are made relative to their parent
        // here. A plain difference is enough because the parent is not turned: the truck ends up
        // 20 m behind it, 25 m to the left and 0.3 m up.
        for (auto& child : spawns.back()["children"]) {
            // A copy, since the position it comes from is overwritten in the next statement.
            const json world = child["position"];
            const glm::vec3 parent = at(35.0f, 0.0f);
            child["position"] =
                Vec({world[0].get<float>() - parent.x, world[1].get<float>() - parent.y,
                     world[2].get<float>() - parent.z});
        }
        // The box is turned with the city, its z side along forward. It covers 12 m behind to 92 m
        // ahead of the centre and 58 m to either side, so both spawn points lie inside it.
        deliver.push_back(
            {{"name", city.name},
             {"position", Vec(at(40.0f, 0.0f))},
             {"rotation", json::array({0, yaw, 0})},
             {"components",
              json::array({Trigger({116, 12, 104}, {0, 6, 0}), {{"type", "DeliverArea"}}})},
             {"children",
              json::array({{{"name", "ParkPoint"}, {"position", Vec({-30, 0.1f, 40})}}})}});
        // Sits behind the city's centre. The box is 8 m high with its middle 4 m up, so it stands
        // on the ground.
        stations.push_back(
            {{"name", city.name + "Repair"},
             {"position", Vec(at(-235.0f, 52.0f))},
             {"rotation", json::array({0, yaw, 0})},
             {"components",
              json::array({Trigger({24, 8, 18}, {0, 4, 0}),
                           {{"type", "RepairAndGas"}, {"Type", "Repair"}, {"price", 1.0f}}})}});
        stations.push_back(
            {{"name", city.name + "Fuel"},
             {"position", Vec(at(-195.0f, 48.0f))},
             {"rotation", json::array({0, yaw, 0})},
             {"components",
              json::array({Trigger({14, 8, 22}, {0, 4, 0}),
                           {{"type", "RepairAndGas"}, {"Type", "Gas"}, {"price", 1.0f}}})}});
        cityIndex.push_back(city.node);
    }

    // Tunnels: a zone over each bore.
    for (const Road& road : network_.roads()) {
        for (std::size_t t = 0; t < road.tunnels.size(); ++t) {
            const Span& span = road.tunnels[t];
            // The box follows the straight line between the portals and reaches 10 m beyond each.
            // It is 34 m wide and spans 8 m below to 22 m above the middle point, so a bore must
            // not bend or climb out of that.
            const glm::vec3 a = road.PointAt(span.from, 0.0f), b = road.PointAt(span.to, 0.0f);
            const glm::vec3 middle = (a + b) * 0.5f;
            const glm::vec2 along = Flat(b) - Flat(a);
            zones.push_back({{"name", fmt::format("{}Tunnel{}", road.number, t + 1)},
                             {"position", Vec(middle)},
                             {"rotation", json::array({0, YawDegrees(along), 0})},
                             {"components",
                              json::array({Trigger({34, 30, glm::length(along) + 20.0f}, {0, 7, 0}),
                                           {{"type", "TunnelEnterExit"}}})}});
        }
    }

    const Routes routes = BuildRoutes();
    content.templates["Navigation"] = routes.navigation;
    // A copy, because looking up with [] below is not possible on the const result. Each city has
    // an entry, even if it is an empty list.
    std::map<std::string, json> jobsOf = routes.jobs;

    for (const CityLayout& city : network_.cities()) {
        const glm::vec3 centre(city.centre.x, city.height, city.centre.y);
        areaCities.push_back(
            {{"name", city.name},
             {"position", Vec(centre)},
             {"components", json::array({Trigger({1100, 800, 1100}),
                                         {{"type", "SetCity"}, {"jobs", jobsOf[city.name]}}})}});
    }

    mapChildren.push_back({{"name", "Cities"}, {"children", cities}});
    mapChildren.push_back({{"name", "LoadMap"}, {"children", zones}});
    content.templates["World/Map"] = {{"name", "Map"}, {"children", mapChildren}};

    // Needs at least one city: front on an empty list is undefined.
    const CityLayout& first = network_.cities().front();
    const glm::vec2 f = first.forward;
    // The same place and heading as the first city's TruckSpawn, 15 m ahead and 25 m to the left.
    const glm::vec2 startAt = first.centre + f * 15.0f - RightOf(f) * 25.0f;
    content.templates["World/Areas"] = {
        {"name", "Areas"},
        {"children", json::array({{{"name", "SpawnPoints"}, {"children", spawns}},
                                  {{"name", "DeliverAreas"}, {"children", deliver}},
                                  {{"name", "Cities"}, {"children", areaCities}},
                                  {{"name", "Stations"}, {"children", stations}},
                                  {{"name", "Start"},
                                   {"tag", "SpawnPoint"},
                                   {"position", Vec({startAt.x, first.height + 0.3f, startAt.y})},
                                   {"rotation", json::array({0, YawDegrees(-f), 0})}}})}};

    // Each ground material shares its name with its texture. Comparing i with GroundTile::Snow
    // relies on kGroundMaterials being in the enum's order.
    for (std::size_t i = 0; i < groundMaterials.size(); ++i) {
        json material = Material(groundMaterials[i],
                                 i == static_cast<std::size_t>(GroundTile::Snow) ? 0.3f : 0.05f,
                                 "Mobile/Diffuse");
        content.materials[groundMaterials[i]] = material;
    }
    // A flat colour without a texture; the cities' Detail zones name it as their grass.
    content.materials["World/GrassPlain"] = {
        {"shader", "Mobile/Diffuse"}, {"colors", {{"_Color", json::array({0.37, 0.49, 0.22})}}}};
    content.materials["World/Road"] = Material("World/Road", 0.25f);
    content.materials["World/Props"] = Material("World/Props", 0.05f, "Mobile/Diffuse");
    json buildingMaterial = Material("World/Buildings", 0.1f, "Mobile/Diffuse");
    // Some windows are lit: they carry the districts through the night.
    buildingMaterial["textures"]["_EmissionMap"] = "World/BuildingsNight";
    buildingMaterial["colors"]["_EmisColor"] = json::array({0.5, 0.5, 0.5});
    content.materials["World/Buildings"] = buildingMaterial;
    // The meshes of this model are named by the signals above as World/Street#Signal and
    // World/Street#SignalLamp.
    content.models["World/Street"] = StreetModel();
    // colour is the surface as lit from outside, glow the light it gives off by itself.
    auto glowing = [](json colour, json glow) {
        return json{{"shader", "Mobile/Diffuse"},
                    {"colors", {{"_Color", std::move(colour)}, {"_EmisColor", std::move(glow)}}}};
    };
    content.materials["World/LampHead"] =
        glowing(json::array({0.9, 0.9, 0.85}), json::array({1.0, 0.86, 0.62}));
    content.materials["World/SignalRed"] =
        glowing(json::array({0.3, 0.02, 0.02}), json::array({1.0, 0.08, 0.05}));
    content.materials["World/SignalAmber"] =
        glowing(json::array({0.3, 0.2, 0.02}), json::array({1.0, 0.62, 0.05}));
    content.materials["World/SignalGreen"] =
        glowing(json::array({0.02, 0.3, 0.1}), json::array({0.1, 1.0, 0.45}));
    json signs = Material("World/Signs", 0.3f, "Mobile/Diffuse");
    // Retroreflective sheeting: the faces stay readable when the light goes.
    signs["textures"]["_EmissionMap"] = "World/Signs";
    signs["colors"]["_EmisColor"] = json::array({0.16, 0.16, 0.16});
    content.materials["World/Signs"] = signs;
    content.materials["World/Water"] = Material("World/Water", 0.85f);
    return content;
}

// Removes, in place, every component whose type is not in known, here and in all children below,
// and returns the names of the types it took out, each once. Objects stay even when they lose all
// their components. A component without a type counts as the type "" and goes as well, unless
// known holds that name.
std::set<std::string> KeepKnownComponents(json& document, const std::set<std::string>& known) {
    std::set<std::string> dropped;
    if (document.is_object()) {
        if (auto components = document.find("components");
            components != document.end() && components->is_array()) {
            json kept = json::array();
            for (json& component : *components) {
                // Copied before the component is moved into kept, as it is still needed for the
                // report.
                const std::string type = component.value("type", "");
                if (known.contains(type)) {
                    kept.push_back(std::move(component));
                } else {
                    dropped.insert(type);
                }
            }
            *components = std::move(kept);
        }
        if (auto children = document.find("children");
            children != document.end() && children->is_array()) {
            for (json& child : *children)
                dropped.merge(KeepKnownComponents(child, known));
        }
    }
    return dropped;
}

// Writes templates, then materials, then models, and returns at the first failure. Old models are
// cleared only after all the new ones are written, so a failed run deletes nothing.
Status WriteWorldContent(const WorldContent& content, const std::filesystem::path& out) {
    auto writeJson = [&](const std::filesystem::path& file, const json& document) -> Status {
        // Names contain slashes, so World/Map goes to templates/World/Map.json and its folder has
        // to exist first. A folder that cannot be made throws instead of returning a Status.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream stream(file, std::ios::binary | std::ios::trunc);
        if (!stream) return Error{fmt::format("cannot write {}", file.string())};
        stream << document.dump() << '\n';
        return {};
    };
    for (const auto& [name, document] : content.templates) {
        if (Status s = writeJson(out / "templates" / (name + ".json"), document); !s) return s;
    }
    for (const auto& [name, material] : content.materials) {
        if (Status s = writeJson(out / "materials" / (name + ".json"), material); !s) return s;
    }
    std::set<std::filesystem::path> written;
    std::set<std::filesystem::path> folders;
    for (const auto& [name, model] : content.models) {
        const std::filesystem::path file = out / "models" / (name + ".glb");
        std::filesystem::create_directories(file.parent_path());
        if (Status s = WriteGltf(file, model); !s) return s;
        written.insert(file);
        // Remembers the first part of the name, World for World/Street, as the folder to clear out
        // below.
        folders.insert(out / "models" / std::filesystem::path(name).begin()->string());
    }
    // The model folders are this generator's alone: a file it no longer writes (a piece
    // renamed or cut differently) would only lie there, found by nothing but a stale name.
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        // Files are collected first and removed afterwards, because deleting from a folder while
        // walking through it gives no certain result.
        std::vector<std::filesystem::path> stale;
        // With an error code, a folder that cannot be opened yields no entries and does not throw.
        // Entries start with the same out path as those in written, which lets the two be compared
        // directly.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
            if (entry.is_regular_file() && entry.path().extension() == ".glb" &&
                !written.contains(entry.path()))
                stale.push_back(entry.path());
        }
        for (const std::filesystem::path& file : stale) {
            // remove also returns false for a file that is already gone; only a real error ends
            // the run.
            if (!std::filesystem::remove(file, error) && error)
                return Error{fmt::format("cannot remove the old model {}: {}", file.string(),
                                         error.message())};
        }
    }
    return {};
}

}  // namespace lh::worldgen
