/*
 * Builds the JSON for traffic cars: their materials, the drivable template of a style, and a
 * showroom scene that displays the styles in their paints. Small helpers turn a car style into
 * renderers, wheels, suspension and engine settings, and both the template and the display car
 * take their visible parts from the same helper. The pieces are tied together by strings: mesh
 * names, material names and object paths must agree between the functions that write them and
 * those that refer to them. Nothing is written to disk here; callers receive the JSON values.
 */
#include "CarContent.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace lh::cargen {
namespace {

using Json = nlohmann::json;

Json Standard(const std::string& hex, float metallic, float smoothness) {
    return Json{{"shader", "Standard"},
                {"colors", {{"_Color", hex}}},
                {"floats", {{"_Metallic", metallic}, {"_Glossiness", smoothness}}}};
}

// The glow is stored as a list of channel values, next to a base colour given as a hex string.
Json Lens(const std::string& hex, std::vector<float> glow) {
    Json lens = Standard(hex, 0.2f, 0.95f);
    lens["colors"]["_EmisColor"] = glow;
    return lens;
}

// Keeps three decimals, so 1.23456 becomes 1.235; for lengths in metres that is a millimetre.
Json Round(float v) {
    return std::round(v * 1000.0f) / 1000.0f;
}

Json Vec(float x, float y, float z) {
    return Json::array({Round(x), Round(y), Round(z)});
}

std::string ModelName(const CarStyle& s) {
    return "Traffic/" + s.name;
}

// Returns a list of two components, ready to be an object's whole component list. An empty lod
// leaves out both LOD keys, and then distance has no effect. The shadow key is written only to
// turn shadows off.
Json Renderer(const std::string& mesh, Json materials, const std::string& lod, float distance,
              bool shadows) {
    Json renderer{{"type", "MeshRenderer"}, {"materials", std::move(materials)}};
    if (!lod.empty()) {
        renderer["lodMeshes"] = Json::array({lod});
        renderer["lodDistances"] = Json::array({distance});
    }
    if (!shadows) renderer["castShadows"] = false;
    return Json{{{"type", "MeshFilter"}, {"mesh", mesh}}, renderer};
}

// The object's name is also its mesh name in the model, and the far mesh is that name with Lod
// appended: Body uses #Body and #BodyLod. Renaming a part here therefore needs the same change in
// the model.
Json Part(const CarStyle& s, const std::string& name, Json materials, bool lod, float distance,
          bool shadows) {
    const std::string model = ModelName(s);
    return Json{{"name", name},
                {"components", Renderer(model + "#" + name, std::move(materials),
                                        lod ? model + "#" + name + "Lod" : "", distance, shadows)}};
}

// Sets the wheel centre so that the tyre's outer face lies 4 cm inside the car's side. A width of
// 1.8 and a tyre of 0.2 give 0.9 - 0.1 - 0.04 = 0.76. The drawn wheels and their colliders both
// use it, which keeps them in line.
float TrackHalf(const CarStyle& s) {
    return s.width * 0.5f - s.tyreWidth * 0.5f - 0.04f;
}

// A side of -1 puts the wheel at negative x. The name labels both the drawn wheel and its
// collider, and the collider finds its wheel by it.
struct Corner {
    const char* name;
    float side;
    bool front;
};
constexpr Corner kCorners[] = {
    {"FL", -1, true}, {"FR", 1, true}, {"RL", -1, false}, {"RR", 1, false}};

Json Wheels(const CarStyle& s) {
    Json wheels{{"name", "Wheels"}, {"children", Json::array()}};
    const std::string model = ModelName(s);
    for (const Corner& c : kCorners) {
        // Axles are placed along z from the front one: a front axle at 1.3 with a wheel base of
        // 2.6 puts the rear at -1.3. WheelColliders has to use the same formula.
        const float z = c.front ? s.frontAxle : s.frontAxle - s.wheelBase;
        // The centre sits one radius up, so the tyre touches y = 0, the ground level of the car's
        // own space.
        Json wheel{{"name", c.name},
                   {"position", Vec(c.side * TrackHalf(s), s.wheelRadius, z)},
                   {"components", Renderer(model + "#Wheel", Json::array({mat::kRubber, mat::kRim}),
                                           model + "#WheelLod", 30.0f, true)}};
        // The wheel's rim faces outwards on both sides.
        if (c.side < 0) wheel["rotation"] = Vec(0, 180, 0);
        wheels["children"].push_back(wheel);
    }
    return wheels;
}

Json WheelColliders(const CarStyle& s) {
    // Springs that settle a quarter of the car's weight about 9 cm down, damped to a little
    // under half of critical.
    const float quarter = s.mass * 0.25f;
    // Stiffness is weight over deflection. A car of 1200 kg has 300 kg on each wheel, which gives
    // 300 * 9.81 / 0.09 = 32700 N/m.
    const float spring = quarter * 9.81f / 0.09f;
    // Critical damping is 2 * sqrt(spring * mass), and 0.4 of it is used. For the 300 kg above
    // that is 0.8 * sqrt(32700 * 300), about 2506. Since it is derived from the spring, a change
    // of stiffness keeps the same damping ratio.
    const float damper = 0.4f * 2.0f * std::sqrt(spring * quarter);
    Json colliders{{"name", "Wheel Colliders"}, {"children", Json::array()}};
    for (const Corner& c : kCorners) {
        const float z = c.front ? s.frontAxle : s.frontAxle - s.wheelBase;
        // The model path is relative to the car's root and must match the children built by
        // Wheels. Both steering and drive go to the front pair.
        colliders["children"].push_back(
            {{"name", c.name},
             {"position", Vec(c.side * TrackHalf(s), s.wheelRadius + 0.18f, z)},
             {"components", Json::array({{{"type", "VehicleWheel"},
                                          {"radius", Round(s.wheelRadius)},
                                          {"suspensionDistance", 0.2f},
                                          {"spring", std::round(spring)},
                                          {"damper", std::round(damper)},
                                          {"brakeForce", std::round(s.mass * 4.0f)},
                                          {"steer", c.front},
                                          {"drive", c.front},
                                          {"model", std::string("Wheels/") + c.name}}})}});
    }
    return colliders;
}

Json Controller(const CarStyle& s) {
    // The rev limit alone decides the engine type, and a limit of exactly 3000 does not count as
    // diesel. The choice sets idle, peak, shift points, shift time and steering angle together.
    const bool diesel = s.maxRpm < 3000;
    const float idle = diesel ? 600.0f : 800.0f;
    const float peak = diesel ? 1300.0f : 2500.0f;
    const float p = s.peakTorque;
    // Pairs of rpm and torque. A diesel with a limit of 2400 and a peak of 400 gives 600/240,
    // 1300/400, 1800/380 and 2400/288. The rpm values rise only while three quarters of the limit
    // lies above the peak rpm, so keep that in mind when adding a style.
    Json torque = Json::array({Json::array({idle, std::round(0.6f * p)}), Json::array({peak, p}),
                               Json::array({std::round(s.maxRpm * 0.75f), std::round(0.95f * p)}),
                               Json::array({s.maxRpm, std::round(0.72f * p)})});
    // The style needs at least one gear, because reverse is taken from the first. The clutch speed
    // is 1.5 times idle, 900 or 1200, and the full upshift point stays 300 or 800 below the rev
    // limit.
    return Json{{"type", "CarController"},
                {"idleRpm", idle},
                {"clutchRpm", idle * 1.5f},
                {"maxRpm", s.maxRpm},
                {"torqueCurve", torque},
                {"gearRatios", s.gears},
                {"reverseRatio", s.gears.front() * 0.95f},
                {"finalDrive", s.finalDrive},
                {"lightUpshiftRpm", diesel ? 1500.0f : 2500.0f},
                {"upshiftRpm", s.maxRpm - (diesel ? 300.0f : 800.0f)},
                {"downshiftRpm", diesel ? 1000.0f : 1500.0f},
                {"engineBrakeTorque", std::round(p * 0.2f)},
                {"dragArea", Round(0.32f * s.width * s.roof)},
                {"maxSpeed", s.maxSpeed},
                {"maxSteerAngle", diesel ? 42.0f : 35.0f},
                {"highSpeedSteerAngle", 10.0f},
                {"brakeApplyTime", 0.1f},
                {"brakeReleaseTime", 0.15f},
                {"gearShiftingTime", diesel ? 0.4f : 0.2f},
                // Braking to a stop never selects reverse.
                {"semiAutomaticGear", true},
                {"aiDriven", true}};
}

// The visible parts, without physics, as a list that CarTemplate goes on to extend. Materials are
// given by position in each list, so their order matters. The lights have no far mesh, which is
// why their distance is 0.
Json Shown(const CarStyle& s, const std::string& paint) {
    return Json::array(
        {Part(s, "Body", Json::array({PaintMaterial(paint), mat::kTrim, mat::kPlate}), true, 45.0f,
              true),
         Part(s, "Glass", Json::array({mat::kGlass}), true, 45.0f, false),
         Part(s, "Lights", Json::array({mat::kHeadLamp, mat::kTailLamp, mat::kIndicator}), false,
              0.0f, false),
         Wheels(s)});
}

}  // namespace

// Pairs each material's name with its definition. The car parts and the stage refer to these
// names, so a material newly used by them needs an entry here too.
std::vector<std::pair<std::string, Json>> CarMaterials() {
    std::vector<std::pair<std::string, Json>> out{
        {mat::kTrim, Standard("#17191C", 0.0f, 0.35f)},
        {mat::kPlate, Standard("#E6E6DE", 0.0f, 0.3f)},
        {mat::kGlass, Standard("#121A22", 0.3f, 0.95f)},
        {mat::kHeadLamp, Lens("#D9DEE3", {0.32f, 0.31f, 0.28f})},
        {mat::kTailLamp, Lens("#8C1010", {0.3f, 0.01f, 0.01f})},
        {mat::kIndicator, Lens("#C87818", {0.22f, 0.1f, 0.0f})},
        {mat::kRubber, Standard("#19191B", 0.0f, 0.12f)},
        {mat::kRim, Standard("#B6BABF", 0.8f, 0.6f)},
        {mat::kStage, Standard("#33353A", 0.0f, 0.3f)},
    };
    // The name goes through PaintMaterial here and in Shown alike, so a car's body finds its paint
    // as long as the paint is in this list.
    for (const Paint& paint : Paints())
        out.emplace_back(PaintMaterial(paint.name), Standard(paint.hex, paint.metallic, 0.82f));
    return out;
}

Json CarTemplate(const CarStyle& s, const std::string& paint) {
    Json root{{"name", s.name}};
    // Height of the body without the gap beneath it. With a roof at 1.5 and a clearance of 0.2 it
    // is 1.3, so the centre of mass lies at 0.2 + 0.455 = 0.655.
    const float height = s.roof - s.groundClearance;
    root["components"] = Json::array(
        {{{"type", "Rigidbody"},
          {"mass", s.mass},
          {"isKinematic", true},
          {"centerOfMass", Vec(0, s.groundClearance + height * 0.35f, 0)}},
         Controller(s),
         {{"type", "TrafficCar"}, {"length", Round(s.length)}, {"width", Round(s.width)}},
         {{"type", "TrafficBrain"}},
         {{"type", "TrafficNavigation"}}});
    Json children = Shown(s, paint);
    // The car's box collider sits on this child and not on the root. It is centred halfway up the
    // body, so with the numbers above it spans from 0.2 to 1.5 and leaves the clearance free.
    children.push_back({{"name", "Player Sensor"},
                        {"position", Vec(0, s.groundClearance + height * 0.5f, 0)},
                        {"components", Json::array({{{"type", "BoxCollider"},
                                                     {"size", Vec(s.width, height, s.length)}}})}});
    children.push_back(WheelColliders(s));
    root["children"] = children;
    return root;
}

// The paint is part of the name, so cars of one style can be told apart in the scene. It has no
// body, colliders or driving components.
Json DisplayCar(const CarStyle& s, const std::string& paint) {
    return Json{{"name", s.name + " " + paint}, {"children", Shown(s, paint)}};
}

// Columns stand 30 m apart. The stage's width and the place of each car both come from here, so
// they change together.
float ShowroomX(std::size_t styleIndex) {
    return 30.0f * static_cast<float>(styleIndex);
}

namespace {

// The image has zero alpha, so the button draws nothing. Its click calls SetIntensity on the
// object at Assets/Rain, a path that must match the objects ShowroomScene creates.
Json Button(const std::string& name, float intensity, float x) {
    return Json{
        {"name", name},
        {"rect", {{"position", {x, -500}}, {"size", {40, 40}}}},
        {"components", Json::array({{{"type", "Image"}, {"color", {1, 1, 1, 0}}},
                                    {{"type", "Button"},
                                     {"onClick", Json::array({{{"target", "Assets/Rain"},
                                                               {"component", "RainEffect"},
                                                               {"method", "SetIntensity"},
                                                               {"argument", intensity}}})}}})}};
}

}  // namespace

Json ShowroomScene() {
    const auto& styles = CarStyles();
    Json objects = Json::array();
    objects.push_back(
        {{"name", "Sun"},
         {"rotation", Vec(48, -30, 0)},
         {"components",
          Json::array({{{"type", "Light"}, {"intensity", 1.1f}, {"shadows", "Soft"}}})}});
    // Needs at least one style: the size is unsigned, so subtracting 1 from 0 would wrap to a huge
    // index. With a single style the span is 0.
    const float span = ShowroomX(styles.size() - 1);
    // The cube is 1 high and centred at -0.5, so its top is at y = 0, where the cars' tyres stand.
    // It reaches 40 m beyond the first and last columns, and from -80 to 160 along z.
    objects.push_back({{"name", "Stage"},
                       {"layer", "Road"},
                       {"position", Vec(span * 0.5f, -0.5f, 40)},
                       {"scale", Vec(span + 80, 1, 240)},
                       {"components", Json::array({{{"type", "BoxCollider"}},
                                                   {{"type", "MeshFilter"}, {"mesh", "Cube"}},
                                                   {{"type", "MeshRenderer"},
                                                    {"materials", Json::array({mat::kStage})}}})}});
    for (std::size_t i = 0; i < styles.size(); ++i) {
        const CarStyle& s = styles[i];
        const float x = ShowroomX(i);
        // Lane lines either side of the column, as on a road.
        for (const float side : {-1.0f, 1.0f}) {
            // The line is 1 cm thick and centred half of that up, so it rests on the stage and its
            // top does not coincide with the stage's surface.
            objects.push_back(
                {{"name", "Line"},
                 {"position", Vec(x + side * 1.9f, 0.005f, 40)},
                 {"scale", Vec(0.15f, 0.01f, 200)},
                 {"components", Json::array({{{"type", "MeshFilter"}, {"mesh", "Cube"}},
                                             {{"type", "MeshRenderer"},
                                              {"materials", Json::array({mat::kPlate})},
                                              {"castShadows", false}}})}});
        }
        // The style's own paint comes first and so stands at z = 0, with the variants behind it in
        // their listed order.
        std::vector<std::string> paints{s.paint};
        paints.insert(paints.end(), s.variants.begin(), s.variants.end());
        float z = 0;
        for (const std::string& paint : paints) {
            Json car = DisplayCar(s, paint);
            car["position"] = Vec(x, 0, z);
            objects.push_back(car);
            // Leaves 5 m between neighbours: a car 4.2 long gives z values of 0, 9.2 and 18.4.
            z += s.length + 5.0f;
        }
    }
    // The chase camera's view: behind and above, looking a little down past the car.
    const glm::vec3 eye(0, 2.5f, -7.0f);
    // From the eye to the point looked at is (0, -1.4, 10), which gives a pitch of about 8
    // degrees. The sign is flipped because a positive turn about x looks down.
    const glm::vec3 d = glm::normalize(glm::vec3(0, 1.1f, 3.0f) - eye);
    const float pitch = glm::degrees(-std::asin(d.y));
    objects.push_back(
        {{"name", "Rig"},
         {"children",
          Json::array({{{"name", "Camera"},
                        {"tag", "MainCamera"},
                        {"position", Vec(eye.x, eye.y, eye.z)},
                        {"rotation", Vec(pitch, 0, 0)},
                        {"components", Json::array({{{"type", "Camera"},
                                                     {"fieldOfView", 55.0f},
                                                     {"farClipPlane", 600.0f}},
                                                    {{"type", "AudioListener"}}})}}})}});
    // The names Assets and Rain form the path the buttons target. Rain starts at intensity 0, and
    // the stage is the only material listed to become wet.
    objects.push_back(
        {{"name", "Assets"},
         {"children",
          Json::array(
              {{{"name", "Rain"},
                {"components", Json::array({{{"type", "RainEffect"},
                                             {"intensity", 0},
                                             {"wetMaterials", Json::array({mat::kStage})}}})}}})}});
    // The anchors stretch the canvas root over the whole screen. The buttons are 40 wide at -100,
    // 0 and 100, so they do not overlap.
    objects.push_back(
        {{"name", "UI"},
         {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
         {"components", Json::array({{{"type", "Canvas"}}})},
         {"children", Json::array({Button("Rain Off", 0.0f, -100), Button("Rain Half", 0.5f, 0),
                                   Button("Rain Full", 1.0f, 100)})}});
    return Json{{"objects", objects}};
}

}  // namespace lh::cargen
