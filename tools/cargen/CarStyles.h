#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace lh::cargen {

// A paint the traffic cars come in.
struct Paint {
    std::string name;  // "Red": the material "Traffic/Paint/Red"
    const char* hex;
    float metallic;
};

// The shape of one car model, in metres, the car standing on y = 0 with its middle at z = 0
// and its nose towards +z.
struct CarStyle {
    std::string name;  // "Hatchback": the template "Traffic/Hatchback"
    float length, width;
    float wheelBase, frontAxle;  // frontAxle: z of the front wheels
    float wheelRadius, tyreWidth;
    float groundClearance;  // underside of the body
    float belt;             // where the windows start
    float roof;
    // The top of the lower body along its length, rear to front: the boot lid or tailgate,
    // the waist under the windows, the bonnet.
    std::vector<glm::vec2> deck;  // (z, y)
    // The glasshouse: where the windscreen meets the bonnet and the roof, where the roof
    // ends and where the rear window meets the body.
    float screenBase, roofFront, roofRear, rearBase;
    float tumblehome;     // how far the roof's sides are inside the body's
    int sideWindows;      // in a row along each side
    float sideGlassRear;  // windows end here (a panel van's cargo box has none)
    float windowTop;      // the side windows' top edge; 0: just under the roof
    bool busDoors = false;
    std::string paint;                  // the colour of the plain template
    std::vector<std::string> variants;  // further colours, as "Traffic/<name>/<colour>"
    // Driving.
    float mass, maxSpeed, peakTorque, maxRpm;
    std::vector<float> gears;
    float finalDrive;
};

const std::vector<Paint>& Paints();
const std::vector<CarStyle>& CarStyles();

}  // namespace lh::cargen
