/*
 * Decides which road signs the network needs, paints their panels into one picture and builds the
 * meshes that show it. The plan comes first: it walks the motorways in both driving directions,
 * then the access roads, and numbers a picture cell for each panel. Painting and mesh building
 * both turn that number into the same rectangle, one for pixels and one for texture coordinates,
 * so the picture and the meshes must come from the same plan. The metal structure and the
 * lettering are built apart and joined at the end, because they use different materials.
 */
#include "Signs.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <map>

#include "Atlas.h"
#include "Font.h"
#include "Image.h"
#include "Polyline.h"

namespace lh::worldgen {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kGantryDistance = 750.0f;   // before the node the road ends at
constexpr float kDistanceBoardAt = 450.0f;  // after the node the road starts from
constexpr float kCityBoardAt = 430.0f;      // along the access road from the district
constexpr Rgb kBlue{0.04f, 0.22f, 0.58f};
constexpr Rgb kWhite{0.96f, 0.96f, 0.95f};
constexpr Rgb kYellow{0.97f, 0.77f, 0.08f};
constexpr Rgb kBlack{0.05f, 0.05f, 0.05f};
constexpr Rgb kRed{0.80f, 0.08f, 0.07f};

// The stored tangents point toward the road's end, so driving the other way negates them. A driver
// arriving at a node on a forward road needs the tangent at its end; one leaving that node along a
// road that ends there needs the same end, but reversed.
glm::vec2 Heading(const Road& road, bool atEnd, bool forward) {
    const glm::vec2 d = road.At(atEnd ? road.length() : 0.0f).direction;
    return forward ? d : -d;
}

// Radians from `from` to `to`, positive when `to` turns right.
float TurnAngle(glm::vec2 from, glm::vec2 to) {
    return std::atan2(glm::dot(to, RightOf(from)), glm::dot(to, from));
}

// Sign arrows point straight on, half right or left, or right or left.
float ArrowAngle(float turn) {
    // Rounds to the nearest 45 degrees and limits the result to a right angle: a turn of 30
    // degrees gives 45, and one of 170 gives 90 instead of an arrow pointing back at the driver.
    const float step = kPi * 0.25f;
    return std::clamp(std::round(turn / step), -2.0f, 2.0f) * step;
}

struct Destination {
    std::string name;
    int km = 0;
};

// The cities whose shortest route from a node begins on a road, nearest first.
std::vector<Destination> CitiesVia(const RoadNetwork& network, int node, int road) {
    std::vector<Destination> found;
    for (const CityLayout& city : network.cities()) {
        // The city at the node itself needs no direction. A city that cannot be reached has an
        // empty route, which must be ruled out before its first step is read.
        if (city.node == node) continue;
        const std::vector<RouteStep> route = network.Route(node, city.node);
        if (!route.empty() && route.front().road == road)
            found.push_back({city.name, network.RouteKm(route)});
    }
    std::sort(found.begin(), found.end(),
              [](const Destination& a, const Destination& b) { return a.km < b.km; });
    return found;
}

}  // namespace

SignPlan SignPlan::Make(const RoadNetwork& network) {
    SignPlan plan;
    // Cells are handed out in rising order and never reused, so no panel paints over another.
    auto cell = [&] { return plan.cells_++; };
    const auto& nodes = network.nodes();
    const auto& roads = network.roads();
    for (std::size_t r = 0; r < roads.size(); ++r) {
        const Road& road = roads[r];
        if (road.kind != RoadKind::Motorway) continue;
        const float length = road.length();
        for (const bool forward : {true, false}) {
            const int from = forward ? road.from : road.to;
            const int to = forward ? road.to : road.from;
            // Turns metres driven into metres along the road's own samples. On a road of 3000 m,
            // the point 450 m after the start is at 450 for forward traffic and at 2550 for the
            // opposite direction.
            auto along = [&](float metres) { return forward ? metres : length - metres; };
            auto travelAt = [&](float s) {
                const glm::vec2 d = road.At(s).direction;
                return forward ? d : -d;
            };

            // The distance board after the start: the next junction, then the cities ahead.
            if (length > kDistanceBoardAt + kGantryDistance + 200.0f) {
                SignPanel board;
                board.cell = cell();
                const float s = along(kDistanceBoardAt);
                // The modelled road is shorter or longer than its real kilometres, so the part
                // already driven is scaled. With 60 km on a 3000 m road, 450 m count as 9 km, and
                // a city 60 km from the start is shown as 51. The lower limit of 1 avoids a zero
                // or negative distance.
                const float driven = static_cast<float>(road.km) * kDistanceBoardAt / length;
                auto kmFrom = [&](int km) {
                    return std::max(1,
                                    static_cast<int>(std::lround(static_cast<float>(km) - driven)));
                };
                // A junction without a city gets the first line, since the city search below
                // cannot return it. A city node is left to that search, which would otherwise list
                // it twice.
                if (!nodes[static_cast<std::size_t>(to)].city) {
                    board.lines.push_back(nodes[static_cast<std::size_t>(to)].name);
                    board.km.push_back(kmFrom(road.km));
                }
                for (const Destination& d : CitiesVia(network, from, static_cast<int>(r))) {
                    // Three lines are all that fit: the painter spaces them 35 units apart, and
                    // the third already ends at 114 of 128 units, just above the border.
                    if (board.lines.size() == 3) break;
                    board.lines.push_back(d.name);
                    board.km.push_back(kmFrom(d.km));
                }
                plan.signs_.push_back(
                    {SignKind::Distance, road.PointAt(s, 0.0f), travelAt(s), {board}});
            }

            // The gantry before the end: a panel for each road on and the city's exit.
            if (length > kGantryDistance + 200.0f) {
                const glm::vec2 in = Heading(road, forward, forward);
                std::vector<SignPanel> panels;
                for (const int next : nodes[static_cast<std::size_t>(to)].roads) {
                    if (next == static_cast<int>(r)) continue;
                    const Road& other = roads[static_cast<std::size_t>(next)];
                    // Tells whether the driver would follow the next road in its own direction or
                    // against it, which selects both the node at its far end and the end where its
                    // heading is taken.
                    const bool leaves = other.from == to;
                    SignPanel panel;
                    panel.road = other.number;
                    const std::vector<Destination> cities = CitiesVia(network, to, next);
                    // When no city's shortest route starts on this road, the panel names the node
                    // at its far end. Otherwise it shows the nearest city and, if there are
                    // several, the farthest one too, so a panel never has more than two lines.
                    if (cities.empty()) {
                        panel.lines.push_back(
                            nodes[static_cast<std::size_t>(leaves ? other.to : other.from)].name);
                    } else {
                        panel.lines.push_back(cities.front().name);
                        if (cities.size() > 1) panel.lines.push_back(cities.back().name);
                    }
                    panel.arrow = ArrowAngle(TurnAngle(in, Heading(other, !leaves, leaves)));
                    panels.push_back(panel);
                }
                for (const CityLayout& city : network.cities()) {
                    if (city.node != to) continue;
                    SignPanel exit;
                    exit.lines.push_back(city.name);
                    exit.arrow = kPi * 0.25f;
                    panels.push_back(exit);
                }
                // Sorted from left turn to right turn, because the gantry hangs its panels in this
                // order from the median outward. The cells must be numbered before the panels are
                // copied into the sign, or the copies would lack them.
                std::sort(panels.begin(), panels.end(),
                          [](const SignPanel& a, const SignPanel& b) { return a.arrow < b.arrow; });
                for (SignPanel& panel : panels)
                    panel.cell = cell();
                const float s = along(length - kGantryDistance);
                if (!panels.empty())
                    plan.signs_.push_back(
                        {SignKind::Direction, road.PointAt(s, 0.0f), travelAt(s), panels});
            }
        }
    }
    // Place-name boards where the access roads reach the districts.
    for (const CityLayout& city : network.cities()) {
        const Road& access = roads[static_cast<std::size_t>(city.access)];
        // On a short access road the fixed distance could lie at or past the interchange, so 60
        // percent of the length is the limit: a road of 600 m gets its boards at 360 m.
        const float s = std::min(kCityBoardAt, access.length() * 0.6f);
        const glm::vec3 centre = access.PointAt(s, 0.0f);
        const glm::vec2 outward = access.At(s).direction;
        SignPanel enter;
        enter.lines = {city.name};
        enter.cell = cell();
        // Access roads run from the district to the interchange, so entering traffic drives
        // against the tangent. Both signs share one centre point, but each is later set to the
        // right of its own travel direction and so ends up on its own side of the road.
        plan.signs_.push_back({SignKind::CityEnter, centre, -outward, {enter}});
        SignPanel leave = enter;
        leave.cell = cell();
        plan.signs_.push_back({SignKind::CityLeave, centre, outward, {leave}});
    }
    return plan;
}

glm::ivec2 SignPlan::pictureSize() const {
    // Rounds up, so one cell beyond a full row opens another row. A plan without panels still gets
    // one row, which keeps the picture from having zero height.
    const int rows = std::max(1, (cells_ + kColumns - 1) / kColumns);
    return {kColumns * kCellWidth, rows * kCellHeight};
}

namespace {

// A filled arrow pointing up at `angle` radians (positive: to the right) about a centre.
void PaintArrow(Image& image, int x0, int y0, float cx, float cy, float angle, float length) {
    const float c = std::cos(angle), s = std::sin(angle);
    // The arrow extends half its length from the centre, so a box of 0.6 lengths can reject
    // distant pixels without cutting anything off.
    const float reach = length * 0.6f;
    for (int y = 0; y < SignPlan::kCellHeight; ++y) {
        for (int x = 0; x < SignPlan::kCellWidth; ++x) {
            // Into the arrow's frame: v up along the arrow, u across it.
            const float dx = static_cast<float>(x) + 0.5f - cx;
            // Picture rows count downward, so the sign is flipped to make up positive. At an angle
            // of 90 degrees v then equals dx, and the tip points right.
            const float dy = cy - (static_cast<float>(y) + 0.5f);
            const float u = dx * c - dy * s;
            const float v = dx * s + dy * c;
            if (std::fabs(u) > reach || std::fabs(v) > reach) continue;
            // The head takes the top 0.36 of the length. For a length of 78 it starts about 11
            // above the centre with a half width of 21, three times that of the shaft, and narrows
            // to a point at 39.
            const float head = length * 0.5f - length * 0.36f;  // where the head starts
            const bool shaft = std::fabs(u) < length * 0.09f && v > -length * 0.5f && v < head;
            const bool tip =
                v >= head && v < length * 0.5f && std::fabs(u) < (length * 0.5f - v) * 0.75f;
            if (shaft || tip) image.at(x0 + x, y0 + y) = kWhite;
        }
    }
}

float FitPixels(const Font& font, const std::string& text, float pixels, float width) {
    // Text that is too wide shrinks in proportion: 200 wide at 30 pixels with room for 150 becomes
    // 22.5 pixels. Text that fits is never enlarged.
    const float w = font.Width(text, pixels);
    return w > width ? pixels * width / w : pixels;
}

// The panels are laid out on a 256 x 128 grid and scaled to the cell.
constexpr float kScale = static_cast<float>(SignPlan::kCellWidth) / 256.0f;

void PaintPanel(Image& image, const Font& font, SignKind kind, const SignPanel& panel) {
    const int x0 = (panel.cell % SignPlan::kColumns) * SignPlan::kCellWidth;
    const int y0 = (panel.cell / SignPlan::kColumns) * SignPlan::kCellHeight;
    const int w = SignPlan::kCellWidth, h = SignPlan::kCellHeight;
    // Design units to pixels of the picture.
    auto X = [&](float v) { return static_cast<float>(x0) + v * kScale; };
    // Uses the horizontal scale for heights as well, so the 128 design units fill a cell only if
    // it is twice as wide as it is high.
    auto Y = [&](float v) { return static_cast<float>(y0) + v * kScale; };
    auto S = [](float v) { return v * kScale; };
    auto box = [&](float ax, float ay, float bx, float by, Rgb colour) {
        image.Fill(static_cast<int>(X(ax)), static_cast<int>(Y(ay)), static_cast<int>(X(bx)),
                   static_cast<int>(Y(by)), colour);
    };
    const bool town = kind == SignKind::CityEnter || kind == SignKind::CityLeave;
    const Rgb ground = town ? kYellow : kBlue;
    const Rgb ink = town ? kBlack : kWhite;
    image.Fill(x0, y0, x0 + w, y0 + h, ground);
    // The border a few pixels in, as on the real boards.
    box(5, 5, 251, 9, ink);
    box(5, 119, 251, 123, ink);
    box(5, 5, 9, 123, ink);
    box(247, 5, 251, 123, ink);
    switch (kind) {
        case SignKind::Distance:
            for (std::size_t i = 0; i < panel.lines.size(); ++i) {
                const float top = 14.0f + 35.0f * static_cast<float>(i);
                // Relies on one distance for each line; the plan adds the two lists in step.
                const std::string km = std::to_string(panel.km[i]);
                const float kmWidth = font.Width(km, S(30.0f));
                // The number is aligned right at 238 and the name starts at 18, so limiting the
                // name to 196 less the number's width keeps 24 units between them. A shrunken name
                // is also moved down to stay level with the full-size number.
                const float px = FitPixels(font, panel.lines[i], S(30.0f), S(196.0f) - kmWidth);
                font.Draw(image, panel.lines[i], X(18.0f), Y(top) + (S(30.0f) - px) * 0.7f, px,
                          ink);
                font.Draw(image, km, X(238.0f) - kmWidth, Y(top), S(30.0f), ink);
            }
            break;
        case SignKind::Direction: {
            // Arrows to the right stand at the right edge with the text before them; straight and
            // left arrows stand at the left edge with the text after them. The threshold lies
            // between 0 and the 45 degree step, about 0.79.
            const bool right = panel.arrow > 0.3f;
            PaintArrow(image, x0, y0, S(right ? 212.0f : 42.0f), S(64.0f), panel.arrow, S(78.0f));
            const float left = right ? 20.0f : 84.0f;
            // Without a road number the lines are centred on 64 at a spacing of 36, so one line
            // starts at 46 and two start at 28. With a number, the badge starts at 13 and the
            // lines follow at 45, which leaves room for two.
            float top =
                panel.road.empty() ? 64.0f - 18.0f * static_cast<float>(panel.lines.size()) : 13.0f;
            if (!panel.road.empty()) {
                // The font measures in pixels, so the width is converted back to design units
                // before 7 units of margin are added on either side.
                const float badge = font.Width(panel.road, S(24.0f)) / kScale + 14.0f;
                box(left, top, left + badge, top + 28.0f, kWhite);
                font.Draw(image, panel.road, X(left + 7.0f), Y(top + 1.0f), S(24.0f), kBlue);
                top += 32.0f;
            }
            for (const std::string& line : panel.lines) {
                const float px = FitPixels(font, line, S(32.0f), S(right ? 165.0f : 160.0f));
                font.Draw(image, line, X(left), Y(top) + (S(32.0f) - px) * 0.7f, px, ink);
                top += 36.0f;
            }
            break;
        }
        case SignKind::CityEnter:
        case SignKind::CityLeave: {
            const std::string& name = panel.lines.front();
            const float px = FitPixels(font, name, S(58.0f), S(210.0f));
            font.Draw(image, name, X(128.0f) - font.Width(name, px) * 0.5f, Y(64.0f) - px * 0.5f,
                      px, ink);
            if (kind == SignKind::CityLeave) {
                // The red bar from bottom left to top right across the name.
                for (int y = 12; y < 116; ++y) {
                    // The bar is built from strips one unit high whose centre moves from about 225
                    // at the top to about 31 at the bottom, passing 128 at half height. It comes
                    // after the name because it has to cover it.
                    const float t = static_cast<float>(y - 12) / 104.0f;
                    const float cx = 256.0f * (0.88f - 0.76f * t);
                    box(cx - 7.0f, static_cast<float>(y), cx + 7.0f, static_cast<float>(y + 1),
                        kRed);
                }
            }
            break;
        }
    }
}

}  // namespace

Status WriteSignPicture(const SignPlan& plan, const Font& font, const std::filesystem::path& file) {
    const glm::ivec2 size = plan.pictureSize();
    Image image(size.x, size.y);
    // Gives cells of the last row that no panel uses the motorway blue as well.
    image.Fill(0, 0, size.x, size.y, kBlue);
    for (const Sign& sign : plan.signs()) {
        for (const SignPanel& panel : sign.panels)
            PaintPanel(image, font, sign.kind, panel);
    }
    return image.WritePng(file);
}

ModelMesh SignMeshes(const SignPlan& plan, const std::string& name, glm::vec2 origin, float size) {
    MeshBuilder frame(name), faces(name);
    const glm::ivec2 picture = plan.pictureSize();
    const glm::vec2 metalA{kMetalColumn.u0, 0.0f}, metalB{kMetalColumn.u1, 0.3f};
    const glm::vec3 up(0, 1, 0);
    for (const Sign& sign : plan.signs()) {
        const glm::vec2 p = Flat(sign.centre);
        // The lower edges belong to the square and the upper ones do not, so a sign exactly on the
        // border between two adjoining squares is built once, not twice or not at all.
        if (p.x < origin.x || p.y < origin.y || p.x >= origin.x + size || p.y >= origin.y + size)
            continue;
        // Positions become relative to the square's corner, while the height stays absolute.
        const glm::vec3 base = sign.centre - glm::vec3(origin.x, 0.0f, origin.y);
        const glm::vec3 t(sign.travel.x, 0.0f, sign.travel.y);
        const glm::vec2 r2 = RightOf(sign.travel);
        const glm::vec3 r(r2.x, 0.0f, r2.y);
        const float yaw = std::atan2(sign.travel.x, sign.travel.y);
        // A face towards the oncoming traffic, its back in grey metal.
        auto face = [&](const SignPanel& panel, glm::vec3 centre, float width, float height) {
            const glm::vec3 hw = r * (width * 0.5f), hh = up * (height * 0.5f);
            // Drivers come from behind the travel vector, so the lettering sits 6 cm against it,
            // in front of the metal back. The back lists its corners in the opposite order to face
            // the other way.
            const glm::vec3 front = centre - t * 0.06f;
            // The rectangle is inset by one pixel on each side, so that texture filtering at a
            // panel's edge does not pick up the neighbouring cell.
            const float u0 =
                (static_cast<float>((panel.cell % SignPlan::kColumns) * SignPlan::kCellWidth) +
                 1.0f) /
                static_cast<float>(picture.x);
            const float v0 =
                (static_cast<float>((panel.cell / SignPlan::kColumns) * SignPlan::kCellHeight) +
                 1.0f) /
                static_cast<float>(picture.y);
            const float u1 = u0 + (SignPlan::kCellWidth - 2.0f) / static_cast<float>(picture.x);
            const float v1 = v0 + (SignPlan::kCellHeight - 2.0f) / static_cast<float>(picture.y);
            faces.Quad(front - hw + hh, front + hw + hh, front + hw - hh, front - hw - hh, {u0, v0},
                       {u1, v0}, {u1, v1}, {u0, v1});
            frame.Quad(centre + hw + hh, centre - hw + hh, centre - hw - hh, centre + hw - hh,
                       metalA, metalB);
        };
        auto post = [&](glm::vec3 foot, float height, float thick) {
            // The height is measured from the road's surface. The post starts 2 m lower and is 2 m
            // longer, so its foot stays buried where the ground beside the road drops.
            frame.Box(foot - up * 2.0f, {thick, height + 2.0f, thick}, yaw, metalA, metalB, {0, 0},
                      true);
        };
        switch (sign.kind) {
            case SignKind::Direction: {
                const float width = 3.8f, height = 1.9f, gap = 0.3f, bottom = 5.4f;
                const float first = MotorwayProfile::kMedianHalf + 0.8f;
                const auto n = static_cast<float>(sign.panels.size());
                const float last = first + n * width + (n - 1.0f) * gap;
                const float inner = 1.0f;
                // The outer post stands beyond the carriageway or beyond the last panel, whichever
                // is farther. Three panels end at 14.8 m, so the road decides with 15.6 m; four
                // end at 18.9 m and push the post to 19.4 m. The inner post stands within the
                // median.
                const float outer = std::max(MotorwayProfile::kHalfWidth + 1.6f, last + 0.5f);
                post(base + r * inner, bottom + height + 0.3f, 0.45f);
                post(base + r * outer, bottom + height + 0.3f, 0.45f);
                for (const float y : {bottom + 0.35f, bottom + height - 0.45f}) {
                    // The beams are shifted along the travel direction, which puts them behind the
                    // panels as the driver sees them.
                    frame.Box(base + r * ((inner + outer) * 0.5f) + up * y + t * 0.25f,
                              {outer - inner, 0.3f, 0.3f}, yaw, metalA, metalB, {0, 0}, true);
                }
                for (std::size_t i = 0; i < sign.panels.size(); ++i) {
                    const float offset =
                        first + width * 0.5f + static_cast<float>(i) * (width + gap);
                    face(sign.panels[i], base + r * offset + up * (bottom + height * 0.5f), width,
                         height);
                }
                break;
            }
            case SignKind::Distance: {
                const float width = 4.4f, height = 2.2f, bottom = 1.8f;
                // The board's centre is 17.2 m from the centre line, so its near edge is 1 m
                // outside the road.
                const glm::vec3 at = base + r * (MotorwayProfile::kHalfWidth + 3.2f);
                for (const float side : {-1.4f, 1.4f})
                    post(at + r * side + t * 0.1f, bottom + height - 0.2f, 0.18f);
                face(sign.panels.front(), at + up * (bottom + height * 0.5f), width, height);
                break;
            }
            case SignKind::CityEnter:
            case SignKind::CityLeave: {
                const float width = 2.6f, height = 1.3f, bottom = 1.3f;
                const glm::vec3 at = base + r * (AccessProfile::kHalfWidth + 1.4f);
                for (const float side : {-0.8f, 0.8f})
                    post(at + r * side + t * 0.1f, bottom + height - 0.1f, 0.12f);
                face(sign.panels.front(), at + up * (bottom + height * 0.5f), width, height);
                break;
            }
        }
    }
    ModelMesh structure = frame.Take();
    ModelMesh lettering = faces.Take();
    return JoinMeshes(
        name, {{std::move(structure), "World/Road"}, {std::move(lettering), "World/Signs"}});
}

ModelMesh JoinMeshes(std::string name, std::vector<std::pair<ModelMesh, std::string>> parts) {
    ModelMesh mesh;
    mesh.name = std::move(name);
    for (auto& [part, material] : parts) {
        // Skipping empty parts avoids primitives without indices; a square without signs yields a
        // mesh with no primitives at all.
        if (part.indices.empty()) continue;
        // Each part counts its vertices from zero, so its indices are raised by the vertices
        // already present: after a part of 100 vertices, index 5 becomes 105. Both offsets must be
        // read before anything is appended. Normals and texture coordinates share these indices,
        // so each part needs one of each per position.
        const auto first = static_cast<std::uint32_t>(mesh.positions.size());
        const auto start = static_cast<std::uint32_t>(mesh.indices.size());
        mesh.positions.insert(mesh.positions.end(), part.positions.begin(), part.positions.end());
        mesh.normals.insert(mesh.normals.end(), part.normals.begin(), part.normals.end());
        mesh.uvs.insert(mesh.uvs.end(), part.uvs.begin(), part.uvs.end());
        for (const std::uint32_t i : part.indices)
            mesh.indices.push_back(first + i);
        mesh.primitives.push_back(
            {start, static_cast<std::uint32_t>(mesh.indices.size()) - start, material});
    }
    return mesh;
}

}  // namespace lh::worldgen
