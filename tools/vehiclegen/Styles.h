#pragma once

#include <string>
#include <vector>

namespace lh::vehiclegen {

enum class GrilleKind { Slats, Mesh, Trapezoid, Bars };
enum class LampKind { Slanted, Tall, Rect, Strip, Round };

// What makes one cab-over tractor look and drive unlike the others.
struct TruckStyle {
    std::string name;
    // Cab shell: heights from the ground, runs along the truck in metres.
    float roof = 3.7f;       // roof height
    float frontLean = 0.1f;  // the front face leans back by this much up to the windscreen
    float rake = 0.3f;       // the windscreen leans back by this much
    float roofRun = 0.3f;    // from the windscreen's top to where the roof is flat
    float depth = 2.25f;     // cab length
    float taper = 0.08f;     // the sides draw in by this much at the roof
    float bevel = 0.1f;      // chamfer of the cab's vertical corners
    GrilleKind grille = GrilleKind::Slats;
    int grilleBars = 4;
    float grilleWidth = 1.5f;
    float grilleTop = 1.95f;
    LampKind lamps = LampKind::Rect;
    bool visor = false;
    bool sideSkirts = false;
    bool roofMarkers = false;
    bool deflectors = false;
    bool roofSpoiler = false;
    bool exhaustStack = false;
    bool paintedBumper = true;
    std::string defaultColour;  // paint texture the template starts with; "" for grey
    // Chassis: rear axle positions along the truck (one or two).
    std::vector<float> rearAxles{-1.6f};
    float fifthWheel = -1.35f;
    // Drive.
    float mass = 8000.0f;
    float torqueScale = 1.0f;
    float maxSpeed = 120.0f;
    float finalDrive = 3.0f;
};

enum class TrailerKind {
    Curtain,
    Container,
    FoodTank,
    CementTank,
    Reefer,
    Logs,
    Flatbed,
    CarTransporter,
    OpenTop,
    LowLoader,
    Tipper,
    HeavyHaul
};

struct TrailerStyle {
    std::string name;   // catalogue name, also the template's
    std::string model;  // model and material folder name: the name without end blanks
    TrailerKind kind;
    float mass;  // kilograms, loaded
    int axles = 3;
    const char* bodyColour;  // hex
    const char* accentColour;
    int minCameraDistance = 15;
};

const std::vector<TruckStyle>& TruckStyles();
const std::vector<TrailerStyle>& TrailerStyles();

// Paint colours the customisation offers, with the colour of each texture; "Grey" has none.
struct PaintColour {
    std::string name;
    const char* hex;
};
const std::vector<PaintColour>& PaintColours();

}  // namespace lh::vehiclegen
