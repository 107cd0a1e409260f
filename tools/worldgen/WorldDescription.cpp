/*
 * Turns the JSON text of a world description into a WorldDescription, projecting longitude and
 * latitude to metres as the points are read. Small readers check one value at a time and throw
 * ReadError with the path of the value in the file; Read strings them together, and
 * ParseWorldDescription turns the throw into an Error for the caller. The order inside Read
 * matters: the scale and the origin must be known before the first point is projected, and the
 * cities and junctions before the links that name them.
 */
#include "WorldDescription.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace lh::worldgen {
namespace {

using nlohmann::json;

constexpr float kKmPerDegreeLatitude = 111.2f;
constexpr float kPi = 3.14159265f;

// A flat projection around the origin. The length of a degree of longitude is taken at the
// origin's latitude for the whole map, so meridians stay parallel. With the origin at 60 degrees
// north and 28 metres per km, one degree east gives 111.2 * 0.5 * 28 = about 1557 m, and one
// degree north about 3114 m.
struct Projection {
    glm::vec2 origin{0.0f};
    float metresPerKm = 28.0f;

    glm::vec2 operator()(glm::vec2 lonLat) const {
        const float kmPerDegreeLongitude = kKmPerDegreeLatitude * std::cos(origin.y * kPi / 180.0f);
        return {(lonLat.x - origin.x) * kmPerDegreeLongitude * metresPerKm,
                (lonLat.y - origin.y) * kKmPerDegreeLatitude * metresPerKm};
    }
};

// A failure while reading: where in the file and what was wrong.
struct ReadError {
    // Starts with "at" and the path, as ParseWorldDescription puts "world description " in front
    // of it.
    std::string message;
};

// The reference points into the parsed document, so it holds only as long as the root does.
const json& Member(const json& object, const char* key, const std::string& at) {
    if (!object.is_object() || !object.contains(key)) {
        throw ReadError{fmt::format("at {}: missing \"{}\"", at, key)};
    }
    return object.at(key);
}

glm::vec2 ReadPair(const json& value, const std::string& at) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        throw ReadError{fmt::format("at {}: expected [longitude, latitude]", at)};
    }
    return {value[0].get<float>(), value[1].get<float>()};
}

std::string ReadString(const json& object, const char* key, const std::string& at) {
    const json& value = Member(object, key, at);
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        throw ReadError{fmt::format("at {}/{}: expected a name", at, key)};
    }
    return value.get<std::string>();
}

// A missing key gives the fallback, but a key that is present with another type, null included, is
// an error.
float ReadNumber(const json& object, const char* key, const std::string& at, float fallback) {
    if (!object.contains(key)) return fallback;
    const json& value = object.at(key);
    if (!value.is_number()) throw ReadError{fmt::format("at {}/{}: expected a number", at, key)};
    return value.get<float>();
}

const json& ReadArray(const json& object, const char* key, const std::string& at) {
    const json& value = Member(object, key, at);
    if (!value.is_array()) throw ReadError{fmt::format("at {}/{}: expected an array", at, key)};
    return value;
}

// A minimum of 0 makes the key optional; with a higher one a missing key fails in ReadArray. A bad
// point is reported with its index, such as "/links/3/via/0".
std::vector<glm::vec2> ReadLine(const json& object, const char* key, const std::string& at,
                                const Projection& project, std::size_t minimum) {
    std::vector<glm::vec2> line;
    if (!object.contains(key) && minimum == 0) return line;
    const json& points = ReadArray(object, key, at);
    for (std::size_t i = 0; i < points.size(); ++i) {
        line.push_back(project(ReadPair(points[i], fmt::format("{}/{}/{}", at, key, i))));
    }
    if (line.size() < minimum) {
        throw ReadError{fmt::format("at {}/{}: expected at least {} points", at, key, minimum)};
    }
    return line;
}

WorldDescription Read(const json& root) {
    WorldDescription world;
    if (!root.is_object()) throw ReadError{"at /: expected an object"};
    world.seed = static_cast<std::uint32_t>(ReadNumber(root, "seed", "", 1.0f));
    // A float holds whole numbers exactly only up to 2^24, so 16777217 would come out as 16777216.
    // Unsigned seeds are therefore read again as integers; the first read has already refused
    // anything that is not a number.
    if (root.contains("seed") && root["seed"].is_number_unsigned()) {
        world.seed = root["seed"].get<std::uint32_t>();
    }
    world.metresPerKm = ReadNumber(root, "metresPerKm", "", world.metresPerKm);
    // The scale multiplies every projected point, so zero would put the whole map on one spot.
    if (world.metresPerKm <= 0.0f) throw ReadError{"at /metresPerKm: expected a positive number"};
    world.terrainLayer = static_cast<int>(ReadNumber(root, "terrainLayer", "", 10.0f));
    world.maxJobKm = static_cast<int>(ReadNumber(root, "maxJobKm", "", 700.0f));
    world.minJobKm = static_cast<int>(ReadNumber(root, "minJobKm", "", 100.0f));
    const Projection project{ReadPair(Member(root, "origin", ""), "/origin"), world.metresPerKm};

    // One set for cities and junctions together, because a link names its ends without saying
    // which kind they are.
    std::set<std::string> names;
    auto readPlaces = [&](const char* key, std::vector<Place>& into) {
        const json& places = ReadArray(root, key, "");
        for (std::size_t i = 0; i < places.size(); ++i) {
            const std::string at = fmt::format("/{}/{}", key, i);
            Place place{ReadString(places[i], "name", at),
                        project(ReadPair(Member(places[i], "at", at), at + "/at"))};
            if (!names.insert(place.name).second) {
                throw ReadError{fmt::format("at {}: the name '{}' is used twice", at, place.name)};
            }
            into.push_back(std::move(place));
        }
    };
    readPlaces("cities", world.cities);
    readPlaces("junctions", world.junctions);

    const json& links = ReadArray(root, "links", "");
    for (std::size_t i = 0; i < links.size(); ++i) {
        const std::string at = fmt::format("/links/{}", i);
        LinkSpec link;
        link.from = ReadString(links[i], "from", at);
        link.to = ReadString(links[i], "to", at);
        for (const std::string* end : {&link.from, &link.to}) {
            if (!names.contains(*end)) {
                throw ReadError{
                    fmt::format("at {}: '{}' is neither a city nor a junction", at, *end)};
            }
        }
        if (link.from == link.to) throw ReadError{fmt::format("at {}: a link needs two ends", at)};
        link.road = ReadString(links[i], "road", at);
        // The fallback of 0 makes the key required: a missing distance fails the check below, and
        // so does one under 1 km, which the cast cuts to 0.
        link.km = static_cast<int>(ReadNumber(links[i], "km", at, 0.0f));
        if (link.km <= 0) throw ReadError{fmt::format("at {}/km: expected the road distance", at)};
        link.via = ReadLine(links[i], "via", at, project, 0);
        if (links[i].contains("tunnels")) {
            const json& tunnels = ReadArray(links[i], "tunnels", at);
            for (std::size_t t = 0; t < tunnels.size(); ++t) {
                const std::string tat = fmt::format("{}/tunnels/{}", at, t);
                TunnelSpec tunnel{ReadNumber(tunnels[t], "at", tat, 0.5f),
                                  ReadNumber(tunnels[t], "length", tat, 500.0f)};
                // Both limits of the position are excluded, as is a length of exactly 50 m.
                if (tunnel.at <= 0.05f || tunnel.at >= 0.95f || tunnel.length <= 50.0f) {
                    throw ReadError{fmt::format("at {}: a tunnel lies inside its link", tat)};
                }
                link.tunnels.push_back(tunnel);
            }
        }
        world.links.push_back(std::move(link));
    }

    if (root.contains("mountains")) {
        const json& ranges = ReadArray(root, "mountains", "");
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            const std::string at = fmt::format("/mountains/{}", i);
            RangeSpec range;
            range.name = ReadString(ranges[i], "name", at);
            range.height = ReadNumber(ranges[i], "height", at, 100.0f);
            // Given in real kilometres and stored in metres of the game world: the default of 30
            // becomes 840 at 28 metres per km. Heights and river widths are taken as they stand.
            range.width = ReadNumber(ranges[i], "width", at, 30.0f) * world.metresPerKm;
            range.ridge = ReadLine(ranges[i], "ridge", at, project, 2);
            world.mountains.push_back(std::move(range));
        }
    }
    if (root.contains("rivers")) {
        const json& rivers = ReadArray(root, "rivers", "");
        for (std::size_t i = 0; i < rivers.size(); ++i) {
            const std::string at = fmt::format("/rivers/{}", i);
            RiverSpec river;
            river.name = ReadString(rivers[i], "name", at);
            river.width = ReadNumber(rivers[i], "width", at, 50.0f);
            river.course = ReadLine(rivers[i], "course", at, project, 2);
            world.rivers.push_back(std::move(river));
        }
    }
    if (world.cities.size() < 2) throw ReadError{"at /cities: expected at least two cities"};
    return world;
}

}  // namespace

// Looks through the cities first, then the junctions; null if neither has the name. The pointer
// leads into the vectors, so adding places can make it invalid.
const Place* WorldDescription::FindNode(std::string_view name) const {
    for (const auto* places : {&cities, &junctions}) {
        for (const Place& place : *places) {
            if (place.name == name) return &place;
        }
    }
    return nullptr;
}

bool WorldDescription::IsCity(std::string_view name) const {
    for (const Place& city : cities) {
        if (city.name == name) return true;
    }
    return false;
}

Result<WorldDescription> ParseWorldDescription(std::string_view text) {
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) return Error{"the world description is not valid JSON"};
    try {
        return Read(root);
    } catch (const ReadError& error) {
        return Error{"world description " + error.message};
    }
}

Result<WorldDescription> LoadWorldDescription(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Error{fmt::format("cannot read the world description {}", file)};
    std::ostringstream text;
    text << in.rdbuf();
    auto world = ParseWorldDescription(text.str());
    if (!world) return Error{fmt::format("{}: {}", file, world.error().message)};
    return world;
}

}  // namespace lh::worldgen
