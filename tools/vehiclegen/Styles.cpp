/*
 * Holds the fixed tables the generator works from: the trucks' shapes and driving figures, the
 * trailers' kinds and colours, and the paint colours. Each function builds its table once, on the
 * first call, and returns a reference to the same constant vector from then on, so callers may
 * keep references to the entries until the program exits. The tables are tied together by name: a
 * truck's default colour refers to an entry in the paint list, from which WriteTextures makes the
 * texture files.
 */
#include "Styles.h"

namespace lh::vehiclegen {

const std::vector<TruckStyle>& TruckStyles() {
    // The lambda runs at once, so the vector can be filled by named fields and still be constant
    // afterwards. The language makes this initialisation happen once even if several threads call
    // first.
    static const std::vector<TruckStyle> styles = [] {
        std::vector<TruckStyle> s;
        // Each truck starts from a new TruckStyle, so nothing carries over from the one before. A
        // field not set here, such as this truck's depth, keeps the default from the struct, and
        // changing that default changes the trucks that rely on it.
        TruckStyle renault;
        renault.name = "Renault";
        renault.roof = 3.75f;
        renault.frontLean = 0.14f;
        renault.rake = 0.32f;
        renault.roofRun = 0.4f;
        renault.taper = 0.1f;
        renault.bevel = 0.14f;
        renault.grille = GrilleKind::Slats;
        renault.grilleBars = 5;
        renault.lamps = LampKind::Slanted;
        renault.sideSkirts = true;
        renault.deflectors = true;
        // Must match, letter for letter, a PaintColours name that has a hex value: "Red" leads to
        // the texture "Truck/Colors/Red". A wrong name would still compile and would point the
        // paint at a texture that is not written.
        renault.defaultColour = "Red";
        renault.mass = 7600;
        renault.torqueScale = 0.95f;
        s.push_back(renault);

        TruckStyle daf;
        daf.name = "Daf";
        daf.roof = 3.98f;
        daf.frontLean = 0.05f;
        daf.rake = 0.18f;
        daf.roofRun = 0.12f;
        daf.depth = 2.3f;
        daf.taper = 0.04f;
        daf.bevel = 0.07f;
        daf.grille = GrilleKind::Trapezoid;
        daf.grilleBars = 6;
        daf.grilleWidth = 1.7f;
        daf.lamps = LampKind::Rect;
        daf.visor = true;
        daf.sideSkirts = true;
        daf.roofMarkers = true;
        daf.deflectors = true;
        daf.paintedBumper = false;
        daf.defaultColour = "Blue";
        daf.mass = 8000;
        daf.torqueScale = 1.05f;
        s.push_back(daf);

        TruckStyle iveco;
        iveco.name = "Iveco";
        iveco.roof = 3.8f;
        iveco.frontLean = 0.2f;
        iveco.rake = 0.45f;
        iveco.roofRun = 0.6f;
        iveco.depth = 2.3f;
        iveco.taper = 0.12f;
        iveco.bevel = 0.16f;
        // The two trucks with a Mesh grille, this one and the Ford, leave grilleBars at its
        // default; the other grille kinds set a count.
        iveco.grille = GrilleKind::Mesh;
        iveco.grilleWidth = 1.3f;
        iveco.grilleTop = 1.75f;
        iveco.lamps = LampKind::Strip;
        iveco.sideSkirts = true;
        iveco.defaultColour = "";
        iveco.mass = 7800;
        iveco.maxSpeed = 125;
        iveco.finalDrive = 2.9f;
        s.push_back(iveco);

        TruckStyle volvo;
        volvo.name = "Volvo";
        volvo.roof = 3.88f;
        volvo.frontLean = 0.08f;
        volvo.rake = 0.22f;
        volvo.roofRun = 0.25f;
        volvo.depth = 2.3f;
        volvo.grille = GrilleKind::Bars;
        volvo.grilleBars = 3;
        volvo.grilleWidth = 1.75f;
        volvo.grilleTop = 2.0f;
        volvo.lamps = LampKind::Tall;
        volvo.visor = true;
        volvo.roofMarkers = true;
        volvo.paintedBumper = false;
        volvo.defaultColour = "Orange";
        // Two rear axles, 1.35 apart, instead of the default layout. The fifth wheel is set with
        // them so that it lies between the axles, slightly ahead of their midpoint at -2.075; move
        // one and the other has to follow. The Mercedes and the Scania use the same numbers.
        volvo.rearAxles = {-1.4f, -2.75f};
        volvo.fifthWheel = -1.95f;
        volvo.mass = 8600;
        volvo.torqueScale = 1.15f;
        volvo.maxSpeed = 125;
        s.push_back(volvo);

        TruckStyle ford;
        ford.name = "Ford";
        ford.roof = 3.45f;
        ford.frontLean = 0.1f;
        ford.rake = 0.28f;
        ford.roofRun = 0.2f;
        ford.depth = 2.15f;
        ford.grille = GrilleKind::Mesh;
        ford.grilleWidth = 1.6f;
        ford.grilleTop = 1.9f;
        ford.lamps = LampKind::Rect;
        ford.roofSpoiler = true;
        ford.defaultColour = "Green";
        ford.mass = 8100;
        ford.torqueScale = 1.08f;
        ford.finalDrive = 3.1f;
        s.push_back(ford);

        TruckStyle mercedes;
        mercedes.name = "Mercedes";
        mercedes.roof = 3.92f;
        mercedes.frontLean = 0.1f;
        mercedes.rake = 0.3f;
        mercedes.roofRun = 0.5f;
        mercedes.depth = 2.3f;
        mercedes.taper = 0.1f;
        mercedes.bevel = 0.2f;
        mercedes.grille = GrilleKind::Bars;
        mercedes.grilleBars = 2;
        mercedes.grilleWidth = 1.6f;
        mercedes.lamps = LampKind::Slanted;
        mercedes.visor = true;
        mercedes.sideSkirts = true;
        mercedes.deflectors = true;
        mercedes.defaultColour = "";
        mercedes.rearAxles = {-1.4f, -2.75f};
        mercedes.fifthWheel = -1.95f;
        mercedes.mass = 8400;
        mercedes.torqueScale = 1.12f;
        mercedes.maxSpeed = 130;
        s.push_back(mercedes);

        TruckStyle scania;
        scania.name = "Scania";
        scania.roof = 3.7f;
        scania.frontLean = 0.04f;
        scania.rake = 0.16f;
        scania.roofRun = 0.14f;
        scania.depth = 2.25f;
        scania.taper = 0.05f;
        scania.bevel = 0.08f;
        scania.grille = GrilleKind::Slats;
        scania.grilleBars = 8;
        scania.grilleWidth = 1.45f;
        scania.grilleTop = 2.0f;
        scania.lamps = LampKind::Round;
        scania.visor = true;
        scania.roofMarkers = true;
        scania.exhaustStack = true;
        scania.paintedBumper = false;
        scania.defaultColour = "Yellow";
        scania.rearAxles = {-1.4f, -2.75f};
        scania.fifthWheel = -1.95f;
        scania.mass = 8800;
        scania.torqueScale = 1.25f;
        scania.maxSpeed = 130;
        scania.finalDrive = 2.85f;
        s.push_back(scania);
        return s;
    }();
    return styles;
}

const std::vector<TrailerStyle>& TrailerStyles() {
    // Entries are filled by position, so they must follow the order of the fields in TrailerStyle;
    // swapping the two colours or the first two strings would compile without a word. Those two
    // strings are separate fields and can differ: the refrigerated trailer's first one ends in a
    // space, and a lookup by it has to include that space. The colours use the same "#RRGGBB" form
    // as the materials.
    static const std::vector<TrailerStyle> styles{
        {"CurtainSide", "CurtainSide", TrailerKind::Curtain, 18000, 3, "#2F5FA8", "#E8E8E8", 15},
        {"Container", "Container", TrailerKind::Container, 22000, 3, "#B0392B", "#7A2219", 15},
        {"FoodTank", "FoodTank", TrailerKind::FoodTank, 24000, 3, "#C9CED3", "#8C9399", 15},
        {"CementTank", "CementTank", TrailerKind::CementTank, 25000, 3, "#DADAD2", "#5C6066", 15},
        {"Refrigerated ", "Refrigerated", TrailerKind::Reefer, 20000, 3, "#F2F3F5", "#2D7FC1", 15},
        {"Woods", "Woods", TrailerKind::Logs, 23000, 3, "#30343A", "#8A5A32", 15},
        {"FlatBed", "FlatBed", TrailerKind::Flatbed, 12000, 3, "#3A3F46", "#A67C45", 15},
        {"CarTransporter", "CarTransporter", TrailerKind::CarTransporter, 14000, 3, "#C0C4C8",
         "#2A2D31", 16},
        {"OpenTop", "OpenTop", TrailerKind::OpenTop, 21000, 3, "#4E7D3A", "#8E8378", 15},
        {"Gooseneck", "Gooseneck", TrailerKind::LowLoader, 24000, 3, "#D9A21B", "#3B3F45", 16},
        {"Tipper", "Tipper", TrailerKind::Tipper, 25000, 3, "#B8BEC4", "#8E8378", 14},
        {"Overweight", "Overweight", TrailerKind::HeavyHaul, 25000, 4, "#C4461F", "#5E6873", 18},
    };
    return styles;
}

const std::vector<PaintColour>& PaintColours() {
    // The name becomes the last part of the texture path, so renaming a colour means changing the
    // trucks that use it as their default. A hex value needs the "#" and six digits, since FromHex
    // reads them unchecked. Grey has a null value: it stays in the list as a choice, but
    // WriteTextures skips it, so it must not be a truck's default colour.
    static const std::vector<PaintColour> colours{{"Yellow", "#F2C21B"}, {"Orange", "#EE7A1A"},
                                                  {"Red", "#C4201E"},    {"Green", "#2E8B3E"},
                                                  {"Grey", nullptr},     {"Blue", "#1F54B5"}};
    return colours;
}

}  // namespace lh::vehiclegen
