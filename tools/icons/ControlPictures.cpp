#include "ControlPictures.h"

#include <fmt/format.h>

#include "Shapes.h"

namespace lh::icons {

namespace {

constexpr glm::vec4 kWheelMark{0.95f, 0.55f, 0.1f, 1.0f};

// A pedal: a plate with grooves across it, so it reads as something to press on.
Raster Pedal(float width, float height) {
    Raster r = Panel(width, height);
    const float half = height * 0.5f - 24;
    for (float y = -half; y <= half; y += 22) {
        r.Paint(Box({0, y}, {width * 0.5f - 26, 4}, 4), WithAlpha(kWhite, 0.16f));
    }
    return r;
}

// Symbols are drawn in a 100-unit square, like the dashboard's.
Raster Symbol(const Shape& shape) {
    Raster r = MakeRaster(100, 100, 2.56f);
    PaintSymbol(r, shape);
    return r;
}

Shape SteerArrow(bool right) {
    const Shape arrow = Polygon({{-36, 0}, {22, 38}, {22, -38}});
    return right ? Mirrored(arrow) : arrow;
}

Shape Chevron(bool up) {
    const Shape chevron = Union(Segment({-26, -12}, {0, 14}, 7), Segment({0, 14}, {26, -12}, 7));
    return up ? chevron : Turned(chevron, 180);
}

Shape DoubleChevron() {
    return Union(Moved(Chevron(true), {0, 14}), Moved(Chevron(true), {0, -14}));
}

Shape Horn() {
    // A horn's bell and mouthpiece with two sound waves.
    const Shape bell = Polygon({{-34, -6}, {-6, -6}, {14, -24}, {14, 24}, {-6, 6}, {-34, 6}});
    const Shape mouth = Box({-38, 0}, {4, 11}, 2);
    const Shape waves = Union(Arc({14, 0}, 16, 3.5f, -40, 40), Arc({14, 0}, 28, 3.5f, -40, 40));
    return Union({bell, mouth, waves});
}

// The brake symbol's drum and the two curves either side of it.
Shape BrakeFrame() {
    return Union({Ring({0, 0}, 28, 5), Arc({0, 0}, 42, 5, 130, 230), Arc({0, 0}, 42, 5, -50, 50)});
}

Shape Exclamation() {
    return Union(Box({0, 5}, {4.5f, 13}, 3), Circle({0, -15}, 5));
}

// Three bars in the drum: the engine holding the truck back. Symmetric, as the tilt scheme
// shows the retarder mirrored.
Shape EngineBrakeMark() {
    return Union({Box({0, 10}, {13, 3.2f}, 3.2f), Box({0, 0}, {13, 3.2f}, 3.2f),
                  Box({0, -10}, {13, 3.2f}, 3.2f)});
}

Raster LetteredBrake(const Lettering& lettering, std::string_view letter) {
    Raster r = Symbol(BrakeFrame());
    lettering.Write(r, letter, {0, 0}, 26, kWhite);
    return r;
}

// A panel with a symbol on it, for buttons the game tints as a whole.
Raster SymbolPanel(float width, float height, const Shape& symbol) {
    Raster r = Panel(width, height);
    PaintSymbol(r, symbol);
    return r;
}

Raster CruisePanel() {
    const glm::vec2 dial{-42, -4};
    const Shape gauge = Union(
        {Arc(dial, 17, 3, 0, 180), Segment(dial, Polar(dial, 14, 40), 3), Circle(dial, 4.5f)});
    return SymbolPanel(150, 84, gauge);
}

Raster GearKnob() {
    // A ring round the D/R letter with a pointer: up for drive, turned down for reverse.
    Raster r = MakeRaster(64, 64, 3);
    PaintSymbol(r, Union(Ring({0, -3}, 21, 3), Polygon({{-9, 18}, {9, 18}, {0, 30}})));
    return r;
}

Raster Wheel() {
    Raster r = MakeRaster(360, 360, 1.5f);
    const float rim = 160;
    r.Paint(Circle({0, -3}, rim + 17), WithAlpha(kShade, 0.35f), 10);
    r.Paint(Circle({0, 0}, rim - 10), WithAlpha(kShade, 0.22f));
    std::vector<Shape> frame{Ring({0, 0}, rim, 14)};
    for (const float a : {0.0f, 180.0f, 270.0f})
        frame.push_back(Segment(Polar({0, 0}, 40, a), Polar({0, 0}, rim - 8, a), 11));
    frame.push_back(Circle({0, 0}, 46));
    const Shape wheel = Union(frame);
    r.Paint(Grow(wheel, 2), WithAlpha(kShade, 0.5f), 2);
    r.Paint(wheel, kWhite);
    // Grips on the rim where the thumbs rest.
    for (const float a : {20.0f, 40.0f, 140.0f, 160.0f, 200.0f, 220.0f, 320.0f, 340.0f})
        r.Paint(Segment(Polar({0, 0}, rim - 9, a), Polar({0, 0}, rim + 9, a), 1.8f),
                WithAlpha(kShade, 0.35f));
    r.Paint(Circle({0, 0}, 36), WithAlpha(kShade, 0.55f));
    r.Paint(Ring({0, 0}, 36, 1.5f), WithAlpha(kWhite, 0.6f));
    r.Paint(Arc({0, 0}, rim, 14.5f, 84, 96), kWheelMark);
    return r;
}

}  // namespace

Pictures DrawControlPictures(const Lettering& lettering) {
    Pictures out;
    out.push_back({"UI/Controls/Gas", Pedal(150, 300)});
    out.push_back({"UI/Controls/Brake", Pedal(180, 210)});
    out.push_back({"UI/Controls/GasMark", Symbol(DoubleChevron())});
    out.push_back({"UI/Controls/BrakeMark", Symbol(Union(BrakeFrame(), Exclamation()))});
    out.push_back({"UI/Controls/SteerLeft", Symbol(SteerArrow(false))});
    out.push_back({"UI/Controls/SteerRight", Symbol(SteerArrow(true))});
    out.push_back({"UI/Controls/Horn", Symbol(Horn())});
    out.push_back({"UI/Controls/Retarder", Symbol(Union(BrakeFrame(), EngineBrakeMark()))});
    out.push_back({"UI/Controls/Handbrake", LetteredBrake(lettering, "P")});
    out.push_back({"UI/Controls/ChevronUp", Symbol(Chevron(true))});
    out.push_back({"UI/Controls/ChevronDown", Symbol(Chevron(false))});
    const Shape left = Union(Polygon({{-22, 0}, {-2, 18}, {-2, -18}}), Box({8, 0}, {12, 6.5f}, 2));
    out.push_back({"UI/Controls/SignalLeft", SymbolPanel(110, 96, left)});
    out.push_back({"UI/Controls/SignalRight", SymbolPanel(110, 96, Mirrored(left))});
    out.push_back({"UI/Controls/CC", CruisePanel()});
    out.push_back({"UI/Controls/GearKnob", GearKnob()});
    out.push_back({"UI/Controls/Wheel", Wheel()});
    // Panels for the layout sizes of plain buttons, named after that size so none is stretched.
    constexpr int kPanelSizes[][2] = {{210, 96},  {170, 96},  {180, 96}, {160, 85},  {110, 120},
                                      {320, 100}, {460, 130}, {300, 90}, {1000, 420}};
    for (const auto& [w, h] : kPanelSizes) {
        out.push_back({fmt::format("UI/Controls/Panel{}x{}", w, h),
                       Panel(static_cast<float>(w), static_cast<float>(h))});
    }
    out.push_back({"UI/Controls/Banner420x110", SolidPanel(420, 110)});
    out.push_back({"UI/Controls/Sheet", Panel(1240, 900, 0.82f)});
    return out;
}

}  // namespace lh::icons
