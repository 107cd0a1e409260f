// Writes the trucks, trailers, accessories, paints and the test track into a content folder.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <iostream>

#include "ContentWriter.h"
#include "Palette.h"
#include "Props.h"
#include "Styles.h"
#include "Templates.h"
#include "TrailerModel.h"
#include "TruckModel.h"

namespace lh::vehiclegen {
namespace {

using Json = nlohmann::json;

// Each truck is built once and the same result feeds both its model and its template, so the two
// agree. Every step returns the first failing status at once and the rest is skipped.
Status WriteTrucks(ContentWriter& out) {
    if (Status s = out.Model("Truck/Wheels", BuildTruckWheels()); !s) return s;
    for (const TruckStyle& style : TruckStyles()) {
        const TruckMeshes m = BuildTruck(style);
        if (Status s = WriteTruckPaint(out, style.name, style.defaultColour); !s) return s;
        // The list is spelled out by hand: a mesh added to TruckMeshes is not written until it is
        // also named here. The layout is no mesh and goes only to TruckTemplate.
        if (Status s = out.Model("Truck/" + style.name,
                                 {m.cab, m.cabLod, m.body, m.bodyLod, m.interior, m.steeringWheel,
                                  m.wiper, m.rain, m.rain2, m.headLow, m.headHigh, m.tail,
                                  m.reverse, m.indicatorLeft, m.indicatorRight});
            !s) {
            return s;
        }
        if (Status s = out.Template("Truck/" + style.name, TruckTemplate(style, m)); !s) return s;
    }
    const std::vector<BuiltMesh> accessories = BuildAccessories();
    if (Status s = out.Model("Truck/Upgrades", accessories); !s) return s;
    for (const BuiltMesh& accessory : accessories) {
        const std::string& name = accessory.mesh.name;
        // Splits a mesh name at its first digit: "Top12" gives slot "Top" and number "12". Every
        // accessory name must hold a digit, because without one digit is npos and substr(npos)
        // throws std::out_of_range.
        const std::size_t digit = name.find_first_of("0123456789");
        const std::string slot = name.substr(0, digit);
        const std::string number = name.substr(digit);
        if (Status s = out.Template("Truck/Upgrade/" + slot + "/" + number,
                                    AccessoryTemplate(number, accessory, slot == "Top"));
            !s) {
            return s;
        }
    }
    return {};
}

// A kind without a case of its own takes the default, so a new TrailerKind that needs a texture
// has to be added here.
std::string BodyTexture(TrailerKind kind) {
    switch (kind) {
        case TrailerKind::Curtain:
            return "Vehicle/Curtain";
        case TrailerKind::Container:
            return "Vehicle/Ribs";
        default:
            return "";
    }
}

// Materials and meshes are filed under style.model but templates under style.name, so styles
// sharing a model write to the same material and model paths and must agree on what goes there.
Status WriteTrailers(ContentWriter& out) {
    if (Status s = out.Model("Trailer/Wheels", BuildTrailerWheels()); !s) return s;
    for (const TrailerStyle& style : TrailerStyles()) {
        const TrailerMeshes m = BuildTrailer(style);
        if (Status s = WriteTrailerMaterials(out, style.model, style.bodyColour, style.accentColour,
                                             BodyTexture(style.kind));
            !s) {
            return s;
        }
        std::vector<BuiltMesh> meshes{m.body,    m.bodyLod,       m.tail,
                                      m.reverse, m.indicatorLeft, m.indicatorRight};
        // A trailer without cargo geometry gets no cargo mesh in its model, so its template must
        // not refer to one.
        if (!m.cargo.mesh.indices.empty()) meshes.push_back(m.cargo);
        if (Status s = out.Model("Trailer/" + style.model, meshes); !s) return s;
        if (Status s = out.Template("Trailer/" + style.name, TrailerTemplate(style, m)); !s)
            return s;
    }
    return {};
}

// The size is the full extent, not half of it, and pitch is in degrees about x. A positive pitch
// lowers the +z end.
Json StaticBox(const std::string& name, glm::vec3 centre, glm::vec3 size, float pitch = 0) {
    Json box{{"name", name},
             {"layer", "Road"},
             {"position", {centre.x, centre.y, centre.z}},
             {"components",
              Json::array({{{"type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}}})}};
    if (pitch != 0) box["rotation"] = {pitch, 0, 0};
    return box;
}

// The test track as one template: its meshes and the static colliders under them. The
// ground and ramp are on the "Road" layer, which wheels stand on; the walls are not.
Status WriteTrack(ContentWriter& out) {
    // The meshes and the colliders below both take their measures from this one layout, which
    // keeps the visible ramp and the solid one together.
    const TrackLayout t;
    const std::vector<BuiltMesh> meshes = BuildTrack(t);
    if (Status s = out.Model("Track/TestTrack", meshes); !s) return s;
    Json root{{"name", "TestTrack"}};
    for (const BuiltMesh& mesh : meshes) {
        Json shown = MeshObject(mesh.mesh.name, "Track/TestTrack", mesh, nullptr, 0,
                                mesh.mesh.name == "Walls" || mesh.mesh.name == "Ramp");
        if (mesh.mesh.name == "Stage") shown["position"] = {-120.0f, 0.0f, 80.0f};
        root["children"].push_back(shown);
    }
    // One unit thick and centred at -0.5, so its top face lies at y = 0.
    root["children"].push_back(StaticBox("Ground Collider", {0, -0.5f, 0}, {800, 1, 800}));
    // The ramp is three pieces of rampLength each, centred on the middle of the straight at x = 2
    // * loopRadius. With a straight of 200 and a rampLength of 20, z0 is 70 and the pieces cover
    // 70 to 90, 90 to 110 and 110 to 130.
    const float x = 2 * t.loopRadius;
    const float z0 = t.straight * 0.5f - t.rampLength * 1.5f;
    const float slope = std::atan2(t.rampHeight, t.rampLength);
    // The slab's length along the slope, longer than rampLength on the ground: a height of 3 over
    // a length of 4 needs a slab of 5.
    const float run = std::hypot(t.rampHeight, t.rampLength);
    const float degrees = glm::degrees(slope);
    // Each slope: a slab whose top face is the ramp's surface.
    const glm::vec3 down(0, -std::cos(slope) * 0.5f, std::sin(slope) * 0.5f);
    // Despite their names, both offsets point below the surface: half the slab's thickness along
    // the normal of the rising and of the falling slope. For a 3 by 4 slope this one is (0, -0.4,
    // -0.3). Without them the slab's middle, not its top, would lie on the ramp.
    const glm::vec3 up(0, -std::cos(slope) * 0.5f, -std::sin(slope) * 0.5f);
    // The centre starts at the midpoint of the sloping surface, and the negative pitch raises the
    // +z end.
    root["children"].push_back(
        StaticBox("Ramp Up", glm::vec3(x, t.rampHeight * 0.5f, z0 + t.rampLength * 0.5f) + down,
                  {t.roadWidth, 1.0f, run}, -degrees));
    root["children"].push_back(StaticBox("Ramp Top",
                                         {x, t.rampHeight - 0.5f, z0 + t.rampLength * 1.5f},
                                         {t.roadWidth, 1.0f, t.rampLength}));
    root["children"].push_back(
        StaticBox("Ramp Down", glm::vec3(x, t.rampHeight * 0.5f, z0 + t.rampLength * 2.5f) + up,
                  {t.roadWidth, 1.0f, run}, degrees));
    // Half the side of the walled square, centred on (loopRadius, straight / 2). Each pass adds
    // one wall across x and one across z, reaching from y = 0 to 2.
    const float extent = 130.0f;
    for (const float s : {-1.0f, 1.0f}) {
        Json a{
            {"name", "Wall"},
            {"position", {t.loopRadius + s * extent, 1.0f, t.straight * 0.5f}},
            {"components", Json::array({{{"type", "BoxCollider"}, {"size", {1, 2, 2 * extent}}}})}};
        Json b{
            {"name", "Wall"},
            {"position", {t.loopRadius, 1.0f, t.straight * 0.5f + s * extent}},
            {"components", Json::array({{{"type", "BoxCollider"}, {"size", {2 * extent, 2, 1}}}})}};
        root["children"].push_back(a);
        root["children"].push_back(b);
    }
    return out.Template("Track/TestTrack", root);
}

Json Sun() {
    return Json{{"name", "Sun"},
                {"rotation", {50, -35, 0}},
                {"components",
                 Json::array({{{"type", "Light"}, {"intensity", 1.1f}, {"shadows", "Soft"}}})}};
}

// A camera at an offset from its parent, looking at a point of the parent.
Json LookingCamera(const std::string& name, glm::vec3 offset, glm::vec3 target, bool chase) {
    // The target must differ from the offset, or normalising a zero vector gives NaN angles. Yaw
    // is 0 along +z, and pitch is negated because positive looks down: from (0, 4, -4) to (0, 2,
    // 10) gives yaw 0 and pitch about 8.1.
    const glm::vec3 d = glm::normalize(target - offset);
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    const float pitch = glm::degrees(-std::asin(d.y));
    Json camera{{"name", name},
                {"tag", "MainCamera"},
                {"position", {offset.x, offset.y, offset.z}},
                {"rotation", {pitch, yaw, 0}}};
    camera["components"] = Json::array(
        {{{"type", "Camera"}, {"fieldOfView", chase ? 60.0f : 38.0f}, {"farClipPlane", 900.0f}},
         {{"type", "AudioListener"}}});
    if (chase) camera["components"].push_back({{"type", "VehicleCamera"}, {"mode", 1}});
    return camera;
}

// The test track: a truck with its engine running, ready for the keyboard, an uncoupled
// trailer beside the road, and the chase camera.
Status WriteTestTrackScene(ContentWriter& out) {
    const TruckStyle& style = TruckStyles().front();
    // The truck is embedded whole, not referred to by template path, so that its JSON can be
    // edited below.
    Json truck = TruckTemplate(style, BuildTruck(style));
    // Relies on the order of components in TruckTemplate: the one that reads this setting must
    // stay second.
    truck["components"][1]["engineRunningAtStart"] = true;
    truck["position"] = {0.0f, 0.0f, 10.0f};
    // References inside a scene start at a root object, which here is "Truck".
    for (Json& child : truck["children"]) {
        if (child["name"] != "Wheel Colliders") continue;
        for (Json& wheel : child["children"]) {
            // Prefixes the wheel's path with the holder and the truck: "A/B" becomes
            // "Truck/<style.name>/A/B". This needs the template's root to be named style.name, and
            // "model" to be a string in the wheel's first component, or get throws.
            Json& model = wheel["components"][0]["model"];
            model = "Truck/" + style.name + "/" + model.get<std::string>();
        }
    }
    Json holder{{"name", "Truck"}, {"children", Json::array({truck})}};
    // The name is fixed here, so TrailerStyles must keep a style called "CurtainSide" for
    // WriteTrailers to write this template.
    Json trailer{{"template", "Trailer/CurtainSide"},
                 {"name", "CurtainSide"},
                 {"position", {-14.0f, 0.0f, 40.0f}}};
    Json scene{
        {"objects", Json::array({Sun(),
                                 {{"template", "Track/TestTrack"}, {"name", "Track"}},
                                 holder,
                                 trailer,
                                 LookingCamera("Main Camera", {0, 4, -4}, {0, 2, 10}, true)})}};
    return out.Scene("TestTrack", scene);
}

// Every truck and trailer standing in a row on one stage, for catalogue pictures: a script
// moves "Rig" onto a vehicle ("teleport Rig x 0 z yaw") and takes a screenshot.
Status WriteShowroomScene(ContentWriter& out) {
    Json objects = Json::array({Sun()});
    Json ground{
        {"name", "Ground"},
        {"layer", "Road"},
        {"position", {400.0f, -0.5f, 0.0f}},
        {"components", Json::array({{{"type", "BoxCollider"}},
                                    {{"type", "MeshFilter"}, {"mesh", "Cube"}},
                                    {{"type", "MeshRenderer"}, {"materials", {mat::kStage}}}})},
        {"scale", {1000, 1, 200}}};
    objects.push_back(ground);
    // Runs on through both loops, so trailers follow the trucks: after three trucks the first
    // trailer stands at x = 150. The ground spans x from -100 to 900, which limits how many
    // vehicles fit.
    float x = 0.0f;
    for (const TruckStyle& style : TruckStyles()) {
        objects.push_back({{"template", "Truck/" + style.name}, {"position", {x, 0.0f, 0.0f}}});
        x += 50.0f;
    }
    for (const TrailerStyle& style : TrailerStyles()) {
        objects.push_back({{"template", "Trailer/" + style.name}, {"position", {x, 0.0f, 0.0f}}});
        x += 50.0f;
    }
    // The camera is a child, so moving or turning the rig keeps its view of the vehicle. Left at
    // the origin, it frames the first truck.
    Json rig{{"name", "Rig"}};
    rig["children"] =
        Json::array({LookingCamera("Camera", {-8.5f, 3.6f, 10.5f}, {0, 1.6f, 0.5f}, false)});
    objects.push_back(rig);
    return out.Scene("Showroom", Json{{"objects", objects}});
}

Status WriteAll(ContentWriter& out) {
    if (Status s = WritePalette(out); !s) return s;
    if (Status s = WriteTrucks(out); !s) return s;
    if (Status s = WriteTrailers(out); !s) return s;
    const BuiltMesh marks = BuildParkSpotMarks();
    if (Status s = out.Model("Vehicle/ParkSpot", {marks}); !s) return s;
    if (Status s = out.Template("ParkSpot", ParkSpotTemplate(marks)); !s) return s;
    if (Status s = out.Template("Tutorial", TutorialTemplate()); !s) return s;
    if (Status s = WriteTrack(out); !s) return s;
    if (Status s = WriteTestTrackScene(out); !s) return s;
    return WriteShowroomScene(out);
}

}  // namespace
}  // namespace lh::vehiclegen

int main(int argc, char** argv) {
    CLI::App app{"Writes the vehicle content: trucks, trailers, accessories, paints"};
    std::string out;
    app.add_option("--out", out, "the generated content folder")->required();
    // On a bad or missing option, and on --help, the macro prints a message and returns from main,
    // so nothing is written.
    CLI11_PARSE(app, argc, argv);
    lh::vehiclegen::ContentWriter writer(out);
    // A failure goes to stderr with exit code 1, so a calling build step can tell it from success.
    if (const lh::Status done = lh::vehiclegen::WriteAll(writer); !done) {
        std::cerr << "vehiclegen: " << done.message() << '\n';
        return 1;
    }
    std::cout << fmt::format("vehiclegen: {} files changed in {}\n", writer.filesWritten(), out);
    return 0;
}
