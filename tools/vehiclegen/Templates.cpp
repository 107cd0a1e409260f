/*
 * Turns style records and built meshes into JSON object trees, in which a node has a name and,
 * where needed, a position, a rotation, components and children. The helpers at the top make one
 * node or component each, and the template functions join them from the leaves up. Adding a Json
 * value to a parent stores a copy, so a node has to be complete before it goes into its parent.
 * Parts of a tree find one another by text: meshes as "model#mesh", shown wheels as "Wheel
 * Models/FL", tutorial pages as "Start/Page2". Those strings must change together with the names
 * they point to.
 */
#include "Templates.h"

#include <cmath>

namespace lh::vehiclegen {
namespace {

// Every layer but the navigation map's (17): a mirror never shows the map's route and marker.
constexpr int kMirrorLayers = ~(1 << 17);

using Json = nlohmann::json;

// Rounds to four decimals, a tenth of a millimetre, so 1.23456 becomes about 1.2346 and arithmetic
// noise such as 0.00002 becomes 0.
Json Vec(glm::vec3 v) {
    const auto round = [](float f) { return std::round(f * 10000.0f) / 10000.0f; };
    return Json::array({round(v.x), round(v.y), round(v.z)});
}

// The position is compared exactly and before rounding. A node at the origin gets no "position"
// key at all, while one at 0.00001 gets the key with zeros in it.
Json Node(const std::string& name, glm::vec3 position = glm::vec3(0.0f)) {
    Json node{{"name", name}};
    if (position != glm::vec3(0.0f)) node["position"] = Vec(position);
    return node;
}

// The clip does not start by itself, as playOnAwake is false. The extra level of braces matters:
// the inner list of string-keyed pairs becomes one object, and the outer one makes it the single
// element of the components array.
Json Sound(const std::string& name, const std::string& clip, bool loop) {
    Json node = Node(name);
    node["components"] = Json::array({{{"type", "AudioSource"},
                                       {"clip", clip},
                                       {"loop", loop},
                                       {"playOnAwake", false},
                                       {"spatial", true},
                                       {"minDistance", 3.0f},
                                       {"maxDistance", 60.0f}}});
    return node;
}

// The name serves twice, for this node and for the path to the visible wheel, so WheelModel must
// be called with the same name and its node must go under "Wheel Models". Callers mount the
// collider at 0.72, which is 0.2 above the visible wheel's centre at 0.52. That centre is one
// radius above the ground, so the tyre is drawn just touching it.
Json Wheel(const std::string& name, glm::vec3 mount, bool steer, bool drive, float brakeForce) {
    Json node = Node(name, mount);
    node["components"] = Json::array({{{"type", "VehicleWheel"},
                                       {"radius", 0.52f},
                                       {"suspensionDistance", 0.3f},
                                       {"steer", steer},
                                       {"drive", drive},
                                       {"brake", true},
                                       {"handbrake", !steer},
                                       {"brakeForce", brakeForce},
                                       {"model", "Wheel Models/" + name}}});
    return node;
}

// One mesh serves both sides: left wheels are turned half round so that the outer face points
// outwards. The distant mesh is found by adding "Lod" to the reference, so "Trailer/Wheels#Wheel"
// needs a "WheelLod" in the same model. Callers here pass an empty BuiltMesh and must fill in the
// renderer's materials afterwards.
Json WheelModel(const std::string& name, glm::vec3 centre, bool left, const std::string& mesh,
                const BuiltMesh& built) {
    Json node = Node(name, centre);
    if (left) node["rotation"] = Json::array({0, 180, 0});
    node["components"] = Json::array({{{"type", "MeshFilter"}, {"mesh", mesh}},
                                      {{"type", "MeshRenderer"},
                                       {"materials", built.materials},
                                       {"lodMeshes", Json::array({mesh + "Lod"})},
                                       {"lodDistances", Json::array({30.0f})}}});
    return node;
}

// The mesh node itself carries the inactive flag, so the lamp stays dark until something activates
// it by name.
Json Lamp(const std::string& name, const std::string& model, const BuiltMesh& mesh) {
    Json node = MeshObject(name, model, mesh, nullptr, 0, false);
    node["active"] = false;
    return node;
}

// The size is the full extent, not half of it. The trigger key is written just for triggers; solid
// boxes leave it out.
Json BoxCollider(glm::vec3 center, glm::vec3 size, bool trigger = false) {
    Json c{{"type", "BoxCollider"}, {"center", Vec(center)}, {"size", Vec(size)}};
    if (trigger) c["isTrigger"] = true;
    return c;
}

}  // namespace

// The filter is component 0 and the renderer component 1. TruckTemplate relies on this when it
// sets cullDistance through index 1, so further components have to be appended behind them. The
// distant mesh gets no materials of its own: it is drawn with the list of the full mesh, so its
// primitives must come in the same order. Without a lod the distance argument is ignored.
Json MeshObject(const std::string& name, const std::string& model, const BuiltMesh& mesh,
                const BuiltMesh* lod, float lodDistance, bool castShadows) {
    Json renderer{{"type", "MeshRenderer"}, {"materials", mesh.materials}};
    if (lod) {
        renderer["lodMeshes"] = Json::array({model + "#" + lod->mesh.name});
        renderer["lodDistances"] = Json::array({lodDistance});
    }
    if (!castShadows) renderer["castShadows"] = false;
    Json node = Node(name);
    node["components"] =
        Json::array({{{"type", "MeshFilter"}, {"mesh", model + "#" + mesh.mesh.name}}, renderer});
    return node;
}

// Dimensions that depend on the built cab come from the layout, and the driving figures from the
// style. The cab, frame, lights and fitting points hang under Chassis, while wheel colliders and
// visible wheels stay in two sibling groups linked by name.
Json TruckTemplate(const TruckStyle& s, const TruckMeshes& m) {
    const TruckLayout& l = m.layout;
    const std::string model = "Truck/" + s.name;
    Json controller{{"type", "CarController"},
                    {"maxSpeed", s.maxSpeed},
                    {"finalDrive", s.finalDrive},
                    {"engineRunningAtStart", false}};
    // The curve is a list of [rpm, torque] pairs. The style scales torque alone and the engine
    // speeds stay put: a scale of 1.25 turns 2370 at 1600 rpm into 2962.5, which is rounded to
    // 2963.
    Json torque = Json::array();
    for (const auto& [rpm, nm] : std::vector<std::pair<float, float>>{{600, 1400},
                                                                      {1000, 2600},
                                                                      {1300, 2600},
                                                                      {1600, 2370},
                                                                      {1900, 2000},
                                                                      {2100, 1750},
                                                                      {2300, 1200}})
        torque.push_back({rpm, std::round(nm * s.torqueScale)});
    controller["torqueCurve"] = torque;
    // Drag grows with the roof, by 0.4 for each metre above 3.4. A roof of 3.7 gives 4.6 + 0.12 =
    // 4.72.
    controller["dragArea"] = 4.6f + 0.4f * (s.roof - 3.4f);

    Json head = MeshObject("Head", model, m.cab, &m.cabLod, 45.0f);
    const float cabDepth = s.depth;
    // The cab's box reaches from 1.15 above the ground to the roof and runs forward from the cab's
    // back wall. With a roof at 3.7 its centre is at 2.425 and its height 2.55. It is appended, so
    // the renderer keeps index 1.
    head["components"].push_back(
        BoxCollider({0, (1.15f + l.roof) * 0.5f, l.cabBackZ + cabDepth * 0.5f},
                    {2.5f, l.roof - 1.15f, cabDepth}));
    Json wheel = MeshObject("Wheel", model, m.steeringWheel, nullptr, 0, false);
    wheel["position"] = Vec(l.steeringWheel);
    wheel["rotation"] = Json::array({l.steeringTilt, 0, 0});
    // There is no "children" key yet; the first push_back on the null value turns it into an
    // array.
    Json wipers = Node("Wiper");
    for (int i = 0; i < 2; ++i) {
        Json blade = MeshObject("Wiper" + std::to_string(i + 1), model, m.wiper, nullptr, 0, false);
        blade["position"] = Vec(l.wiperPivots[i]);
        blade["rotation"] = Json::array({l.windscreenTilt, 0, 0});
        wipers["children"].push_back(blade);
    }
    // These nodes take their names from the meshes, so renaming a rain mesh renames its node as
    // well. Both start hidden.
    for (const auto* rain : {&m.rain, &m.rain2}) {
        Json drops = MeshObject(rain->mesh.name, model, *rain, nullptr, 0, false);
        drops["active"] = false;
        wipers["children"].push_back(drops);
    }
    Json interior = Node("Interior");
    // The cab's inside only matters close up: from the cab camera and through the windows.
    Json inside = MeshObject("Interior", model, m.interior, nullptr, 0, false);
    // Index 1 is the renderer that MeshObject wrote. Both distances have to be set before the
    // interior takes its copies of these nodes below; a later change to the local variables would
    // not reach the tree.
    inside["components"][1]["cullDistance"] = 30.0f;
    wheel["components"][1]["cullDistance"] = 30.0f;
    interior["children"] = Json::array({inside, wheel, wipers});
    // Top hangs under the head, while Middle and Bottom hang under the chassis in another node
    // that is also called Upgrade. A lookup therefore needs the path and not just the name.
    Json top = Node("Top", l.roofFront);
    Json headUpgrade = Node("Upgrade");
    headUpgrade["children"] = Json::array({top});
    head["children"] = Json::array({headUpgrade, interior});

    Json body = MeshObject("Body", model, m.body, &m.bodyLod, 45.0f);
    const float frontEnd = l.frontZ;
    // The frame's box spans 0.7 to 1.1 in height, just below the cab's box, which starts at 1.15,
    // so the two do not overlap.
    body["components"].push_back(
        BoxCollider({0, 0.9f, (frontEnd + l.rearEnd) * 0.5f}, {2.4f, 0.4f, frontEnd - l.rearEnd}));
    Json upgrade = Node("Upgrade");
    upgrade["children"] =
        Json::array({Node("Middle", l.frontFace), Node("Bottom", l.bumperBottom)});

    // The beam the driver sees by: the dashboard's light switch sets its reach and width.
    Json projector = Node("Projector", l.headlight);
    projector["components"] = Json::array({{{"type", "Light"},
                                            {"lightType", "Spot"},
                                            {"color", "#FFF2D9"},
                                            {"intensity", 1.6f},
                                            {"range", 50.0f},
                                            {"spotAngle", 70.0f}}});
    // The glowing lens and the beam share one inactive parent, so a single switch of HeadLight
    // shows both. HighBeam holds a lens alone and adds no light source here.
    Json headLight = Node("HeadLight");
    headLight["active"] = false;
    headLight["children"] =
        Json::array({MeshObject("Head", model, m.headLow, nullptr, 0, false), projector});
    Json highBeam = Node("HighBeam");
    highBeam["active"] = false;
    highBeam["children"] = Json::array({MeshObject("High", model, m.headHigh, nullptr, 0, false)});
    Json brake = Node("Brake");
    brake["active"] = false;
    brake["children"] = Json::array({MeshObject("Brake", model, m.tail, nullptr, 0, false)});
    Json lights = Node("Lights");
    lights["children"] = Json::array({headLight, highBeam, brake, Lamp("Reverse", model, m.reverse),
                                      Lamp("IndicatorLeft", model, m.indicatorLeft),
                                      Lamp("IndicatorRight", model, m.indicatorRight)});

    Json chassis = Node("Chassis");
    chassis["children"] = Json::array({body, head, upgrade, lights, Node("Shadow")});

    // Wheels: steered front axle, driven rear axles with twin tyres.
    Json colliders = Node("Wheel Colliders");
    Json models = Node("Wheel Models");
    // One flag decides everything that differs between the axles: track width, mesh, steering or
    // drive, and braking force. Through Wheel() it also puts the handbrake on the rear wheels,
    // since these do not steer.
    const auto addAxle = [&](const std::string& left, const std::string& right, float z,
                             bool front) {
        const float x = front ? l.wheelX : l.dualWheelX;
        const std::string mesh = std::string("Truck/Wheels#") + (front ? "Front" : "Dual");
        // Left is negative x throughout. The same sign places the wheel and decides whether its
        // model is turned round.
        for (const auto& [name, side] : {std::pair{left, -1.0f}, std::pair{right, 1.0f}}) {
            colliders["children"].push_back(
                Wheel(name, {side * x, 0.72f, z}, front, !front, front ? 20000.0f : 17000.0f));
            models["children"].push_back(
                WheelModel(name, {side * x, 0.52f, z}, side < 0, mesh, BuiltMesh{}));
        }
    };
    addAxle("FL", "FR", l.frontAxle, true);
    // With two rear axles the first entry is the middle axle and the last the rear one. With a
    // single entry, back() is that entry and there are no ML and MR wheels. The list must not be
    // empty, as back() has no meaning then.
    if (s.rearAxles.size() == 2) addAxle("ML", "MR", s.rearAxles[0], false);
    addAxle("RL", "RR", s.rearAxles.back(), false);
    // Fills the gap left by the empty BuiltMesh above. The order has to follow the wheel mesh's
    // primitives, or rubber and rim would swap.
    for (Json& w : models["children"])
        w["components"][1]["materials"] =
            Json::array({"Vehicle/Rubber", "Vehicle/Rim", "Vehicle/Frame"});

    // Each main mirror's view: a camera looking back along the cab's side, drawn into the
    // mirror's render texture 20 times a second rather than every frame. The dashboard shows a
    // mirror 134 x 200 pixels on a 1080-line screen (89 x 133 at 720): a texture of about that
    // size keeps every pixel it shades, where a larger one is shaded and then thrown away in
    // the minification (and shimmers for it).
    Json mirrors = Node("Mirrors");
    // The yaw is 8 degrees to one side of straight back: 172 for the left mirror and 188 for the
    // right. The texture name is put together from the side, giving MirrorLeft and MirrorRight,
    // and 128 x 192 keeps the 2:3 shape of the mirror on screen.
    for (const auto& [name, side] : {std::pair{"Left", -1.0f}, std::pair{"Right", 1.0f}}) {
        Json mirror = Node(name, {side * l.mirror.x, l.mirror.y, l.mirror.z});
        mirror["rotation"] = Json::array({4.0f, 180.0f + side * 8.0f, 0.0f});
        mirror["components"] = Json::array({{{"type", "Camera"},
                                             {"enabled", false},
                                             {"fieldOfView", 28.0f},
                                             {"nearClipPlane", 0.2f},
                                             {"farClipPlane", 400.0f},
                                             {"depth", -1.0f},
                                             {"cullingMask", kMirrorLayers},
                                             {"targetTexture", std::string("Mirror") + name},
                                             {"targetWidth", 128},
                                             {"targetHeight", 192}},
                                            {{"type", "MirrorCamera"}}});
        mirrors["children"].push_back(mirror);
    }

    // Both coupling nodes share the fifth wheel's z but not its height: the point lies at ground
    // level, the trigger sphere at the kingpin's height. The trailer's Static node is laid out the
    // same way, so the heights agree on both sides.
    Json stat = Node("Static");
    stat["children"] = Json::array({Node("ConnectPoint", {0, 0, s.fifthWheel})});
    Json connect = Node("ConnectCollider", {0, kKingpinHeight, s.fifthWheel});
    connect["components"] =
        Json::array({{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.35f}}});
    // A trigger round the whole truck, from 0.45 above the ground to the roof and from the front
    // to the rear end. It is 2.6 wide, a little more than the cab's solid box at 2.5.
    Json traffic = Node("PlayerTraffic");
    traffic["tag"] = "PlayerTraffic";
    traffic["components"] =
        Json::array({BoxCollider({0, (0.45f + l.roof) * 0.5f, (l.frontZ + l.rearEnd) * 0.5f},
                                 {2.6f, l.roof - 0.45f, l.frontZ - l.rearEnd}, true)});
    // Looping clips are for sounds that last as long as a state does, such as the horn; the others
    // play through once. AirBrake and BrakeOff share a clip but stay separate nodes.
    Json sounds = Node("Sounds");
    sounds["children"] =
        Json::array({Sound("Blinker", "IndicatorTick", true), Sound("Reverse", "ReverseBeep", true),
                     Sound("Stick", "Switch", false), Sound("AirBrake", "BrakeRelease", false),
                     Sound("BrakeOff", "BrakeRelease", false), Sound("Horn", "Horn", true),
                     Sound("Retarder", "Retarder", true)});

    Json root{{"name", s.name}, {"tag", "Player"}};
    root["components"] =
        Json::array({{{"type", "Rigidbody"}, {"mass", s.mass}, {"angularDrag", 0.1f}},
                     controller,
                     {{"type", "DesktopVehicleInput"}}});
    root["children"] =
        Json::array({Node("COM", {0, 1.05f, 0.3f}), Node("CameraPos", l.eye), chassis, mirrors,
                     colliders, models, stat, connect, traffic, sounds, Node("All Audio Sources"),
                     Node("All Contact Particles")});
    return root;
}

// Mesh paths use the style's model while the root keeps its catalogue name. The two differ when
// the name ends in blanks, so they cannot be swapped.
Json TrailerTemplate(const TrailerStyle& s, const TrailerMeshes& m) {
    const std::string model = "Trailer/" + s.model;
    Json body = MeshObject("Body", model, m.body, &m.bodyLod, 50.0f);
    // Closed kinds such as Curtain put nothing into the cargo builder. Testing the indices keeps
    // an object with no geometry out of the tree.
    if (!m.cargo.mesh.indices.empty()) {
        body["children"] = Json::array({MeshObject("Cargo", model, m.cargo)});
    }
    Json brake = Node("Brake");
    brake["active"] = false;
    brake["children"] = Json::array({MeshObject("Brake", model, m.tail, nullptr, 0, false)});
    Json lights = Node("Lights");
    lights["children"] = Json::array({brake, Lamp("Reverse", model, m.reverse),
                                      Lamp("IndicatorLeft", model, m.indicatorLeft),
                                      Lamp("IndicatorRight", model, m.indicatorRight)});
    // The landing legs' feet keep the nose a little low while it stands alone, so a truck's
    // frame passes under it when backing up to couple.
    Json legs = Node("Legs");
    // The box spans 0.12 to 0.38 in height, so the nose can sink by 0.12 before the legs carry it.
    // Its z of 3.8 and width of 1.9 match the two feet that Parts::Running draws, so both places
    // must move together.
    legs["components"] = Json::array({BoxCollider({0, 0.25f, 3.8f}, {1.9f, 0.26f, 0.3f})});
    Json chassis = Node("Chassis");
    chassis["components"] = Json::array({BoxCollider(m.colliderCenter, m.colliderSize)});
    chassis["children"] = Json::array({body, Node("Shadow"), lights, legs});
    // Neck boxes exist where part of the body rises over the truck; for the other kinds the list
    // is empty. Each gets its own node beside the main box.
    for (const auto& [centre, size] : m.neck) {
        Json neck = Node("Neck");
        neck["components"] = Json::array({BoxCollider(centre, size)});
        chassis["children"].push_back(neck);
    }

    Json colliders = Node("Wheel Colliders");
    Json models = Node("Wheel Models");
    // The axles run from front to rear, and the name at the same index goes with each. Two axles
    // give LF, LR, RF and RR. The side comes first here, whereas the truck's names put the axle
    // first, as in FL. A count other than two or four takes three names, so the axle list may hold
    // no more than that.
    const std::vector<std::string> positions =
        m.axles.size() == 2   ? std::vector<std::string>{"F", "R"}
        : m.axles.size() == 4 ? std::vector<std::string>{"F", "M", "M2", "R"}
                              : std::vector<std::string>{"F", "M", "R"};
    for (std::size_t i = 0; i < m.axles.size(); ++i) {
        for (const auto& [prefix, side] : {std::pair{"L", -1.0f}, std::pair{"R", 1.0f}}) {
            const std::string name = prefix + positions[i];
            Json wheel = Wheel(name, {side * m.wheelX, 0.72f, m.axles[i]}, false, false, 15000.0f);
            wheel["components"][0]["handbrake"] = true;
            colliders["children"].push_back(wheel);
            Json shown = WheelModel(name, {side * m.wheelX, 0.52f, m.axles[i]}, side < 0,
                                    "Trailer/Wheels#Wheel", BuiltMesh{});
            // The same three materials in the same order as the builder in BuildTrailerWheels
            // lists them.
            shown["components"][1]["materials"] =
                Json::array({"Vehicle/Rubber", "Vehicle/Rim", "Vehicle/Frame"});
            models["children"].push_back(shown);
        }
    }
    Json stat = Node("Static");
    // The zone is 3.4 long and centred 0.6 ahead of the kingpin, so it reaches from 1.1 behind the
    // pin to 2.3 in front of it. It lies at the height of the truck's trigger sphere, which
    // therefore enters it before the two coupling points meet.
    Json zone = Node("ConnectZone", {0, kKingpinHeight, kKingpinZ + 0.6f});
    zone["components"] = Json::array(
        {BoxCollider({0, 0, 0}, {2.2f, 1.2f, 3.4f}, true), {{"type", "ConnectCollider"}}});
    stat["children"] = Json::array({Node("ConnectPoint", {0, 0, kKingpinZ}), zone});

    Json root{{"name", s.name}, {"tag", "Trailer"}};
    // The height of the centre of mass depends on the kind, for example 1.6 for a low loader and
    // 2.3 for a cement tank. The joint is anchored at the kingpin, the point about which the
    // trailer swings.
    root["components"] =
        Json::array({{{"type", "Rigidbody"},
                      {"mass", s.mass},
                      {"angularDrag", 0.1f},
                      {"centerOfMass", Vec({0, m.centerOfMassHeight, -0.8f})}},
                     {{"type", "ConfigurableJoint"},
                      {"anchor", Vec({0, kKingpinHeight, kKingpinZ})},
                      {"autoConfigureConnectedAnchor", true}},
                     {{"type", "Trailer"}, {"minCameraDistance", s.minCameraDistance}}});
    root["children"] = Json::array({chassis, colliders, models, stat});
    return root;
}

// The number names the node, but the mesh is looked up by its own name in the shared upgrades
// model. Without a lamp the root has no "children" key.
Json AccessoryTemplate(const std::string& number, const BuiltMesh& mesh, bool withLamp) {
    Json root = MeshObject(number, "Truck/Upgrades", mesh);
    if (withLamp) {
        // The lamp the headlight switch turns on with the low beams.
        Json lamp = Node("Light", {0, 0.2f, 0.3f});
        lamp["active"] = false;
        root["children"] = Json::array({lamp});
    }
    return root;
}

// The trigger's centre is at 2.0 and its height 4.0, so it stands on the ground.
Json ParkSpotTemplate(const BuiltMesh& marks) {
    // A trailer-sized bay: the trigger senses the trailer's chassis; the painted outline and
    // the arrow show where to back in (the trailer points away from the spot's forward).
    Json root{{"name", "ParkSpot"}};
    root["components"] =
        Json::array({BoxCollider({0, 2.0f, 0}, {4.0f, 4.0f, 16.0f}, true), {{"type", "ParkSpot"}}});
    root["children"] =
        Json::array({MeshObject("Marks", "Vehicle/ParkSpot", marks, nullptr, 0, false)});
    return root;
}

// Builds the pages as siblings under Start, with one visible at a time. The buttons do the paging
// through lists of node paths to show or hide, so no page logic is needed elsewhere in the tree.
Json TutorialTemplate() {
    // Callers use two patterns: anchors from 0 to 1 with zero size for layers that cover their
    // parent, and both anchors at the middle with a fixed size for boxes and text.
    const auto rect = [](std::vector<float> anchorMin, std::vector<float> anchorMax,
                         std::vector<float> position, std::vector<float> size) {
        return Json{{"anchorMin", anchorMin},
                    {"anchorMax", anchorMax},
                    {"position", position},
                    {"size", size}};
    };
    const auto text = [&](const std::string& name, const std::string& value, int fontSize,
                          std::vector<float> position, std::vector<float> size) {
        Json t{{"name", name},
               {"rect", rect({0.5f, 0.5f}, {0.5f, 0.5f}, position, size)},
               {"components", Json::array({{{"type", "Text"},
                                            {"text", value},
                                            {"fontSize", fontSize},
                                            {"color", "#FFFFFF"},
                                            {"alignment", "MiddleCenter"}}})}};
        return t;
    };
    const std::vector<std::pair<std::string, std::string>> pages{
        {"Page1", "Take a job at a city's job board, then drive to the trailer."},
        {"Page2", "Back the truck under the trailer and press the coupling button."},
        {"Page3", "Follow the route to the destination and park the trailer on its spot."}};
    Json start{{"name", "Start"}, {"rect", rect({0, 0}, {1, 1}, {0, 0}, {0, 0})}};
    start["components"] = Json::array({{{"type", "Image"}, {"color", "#000000B4"}}});
    for (std::size_t i = 0; i < pages.size(); ++i) {
        Json page{{"name", pages[i].first}, {"rect", rect({0, 0}, {1, 1}, {0, 0}, {0, 0})}};
        // Page1 alone starts visible; the buttons reveal the others in turn.
        if (i > 0) page["active"] = false;
        Json shadow{{"name", "Shadow"},
                    {"rect", rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 420})}};
        shadow["components"] = Json::array({{{"type", "Image"}, {"color", "#1C2A38E6"}}});
        // This assignment sets the whole list, so it has to come before the heading and the button
        // are appended, or it would wipe them out.
        shadow["children"] = Json::array({text("Text", pages[i].second, 30, {0, -10}, {820, 200})});
        if (i == 0)
            shadow["children"].push_back(text("Welcome", "Welcome ", 44, {0, 140}, {820, 80}));
        Json next{{"name", i + 1 < pages.size() ? "Next" : "Close"},
                  {"rect", rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -160}, {260, 70})}};
        // A button first hides its own page, then acts on the next target. On Page1 it hides
        // Start/Page1 and shows Start/Page2. The last page has no successor, so its second action
        // hides "." and not another page.
        Json click = Json::array({{{"target", "Start/" + pages[i].first}, {"setActive", false}}});
        if (i + 1 < pages.size()) {
            click.push_back({{"target", "Start/" + pages[i + 1].first}, {"setActive", true}});
        } else {
            click.push_back({{"target", "."}, {"setActive", false}});
        }
        next["components"] = Json::array({{{"type", "Image"}, {"color", "#66FF29C8"}},
                                          {{"type", "Button"}, {"onClick", click}}});
        next["children"] = Json::array(
            {text("Text", i + 1 < pages.size() ? "Next" : "Drive", 30, {0, 0}, {260, 70})});
        shadow["children"].push_back(next);
        page["children"] = Json::array({shadow});
        start["children"].push_back(page);
    }
    Json root{{"name", "Tutorial"}, {"rect", rect({0, 0}, {1, 1}, {0, 0}, {0, 0})}};
    root["children"] = Json::array({start});
    return root;
}

}  // namespace lh::vehiclegen
