#include "DashPictures.h"

#include "Shapes.h"

namespace lh::icons {

namespace {

// The tachometer. The needle turns 1 degree per 70 rpm, counter-clockwise from its art at
// 100 degrees for 0 rpm. That is a narrow sweep, so the scale is a flat arc across the top of
// the 300-unit dial, centred kScalePivot below the dial's centre, and the needle turns about
// that point: the dial's "Needle" is a 528-unit square placed there.
constexpr float kDial = 300;
constexpr glm::vec2 kScalePivot{0, -128};
constexpr float kScaleRadius = 250;
constexpr float kNeedleSquare = 528;
constexpr float kDegreesPerRpm = 1.0f / 70.0f;
constexpr float kZeroRpmDegrees = 107.857f;  // 1250 rpm straight up
constexpr float kNeedleArtDegrees = kZeroRpmDegrees - 100.0f;
constexpr float kTopRpm = 2500;

float RpmDegrees(float rpm) {
    return kZeroRpmDegrees - rpm * kDegreesPerRpm;
}

constexpr glm::vec4 kEconomyGreen{0.4f, 1.0f, 0.16f, 1.0f};
constexpr glm::vec4 kRedLine{1.0f, 0.24f, 0.16f, 1.0f};

Raster Dial() {
    Raster r = MakeRaster(kDial, kDial, 1.6f);
    r.Paint(Circle({0, -2}, 146), WithAlpha(kShade, 0.35f), 8);
    r.Paint(Circle({0, 0}, 142), WithAlpha(kShade, 0.5f));
    r.Paint(Ring({0, 0}, 139.5f, 2.5f), WithAlpha(kWhite, 0.95f));
    r.Paint(Ring({0, 0}, 131, 0.8f), WithAlpha(kWhite, 0.2f));
    return r;
}

Raster RpmScale(const Lettering& lettering) {
    Raster r = MakeRaster(kDial, kDial, 1.6f);
    const glm::vec2 p = kScalePivot;
    const float band = kScaleRadius - 17;
    r.Paint(Arc(p, band, 2.4f, RpmDegrees(1900), RpmDegrees(1000)), kEconomyGreen);
    r.Paint(Arc(p, band, 2.4f, RpmDegrees(kTopRpm), RpmDegrees(2100)), kRedLine);
    for (int rpm = 0; rpm <= static_cast<int>(kTopRpm); rpm += 100) {
        const float a = RpmDegrees(static_cast<float>(rpm));
        const bool major = rpm % 500 == 0;
        const float inner = major ? kScaleRadius - 13 : kScaleRadius - 6;
        const glm::vec4 colour = rpm >= 2100 ? kRedLine : kWhite;
        r.Paint(Segment(Polar(p, inner, a), Polar(p, kScaleRadius, a), major ? 1.7f : 0.9f),
                colour);
    }
    for (int thousands = 0; thousands <= 2; ++thousands) {
        const float a = RpmDegrees(static_cast<float>(thousands) * 1000.0f);
        lettering.Write(r, std::to_string(thousands * 10), Polar(p, kScaleRadius - 36, a), 15,
                        kWhite);
    }
    lettering.Write(r, "x100 rpm", {0, p.y + kScaleRadius - 62}, 7.5f, WithAlpha(kWhite, 0.6f));
    return r;
}

Raster Needle() {
    Raster r = MakeRaster(kNeedleSquare, kNeedleSquare, 1.0f);
    const float a = kNeedleArtDegrees;
    const glm::vec2 side = Polar({0, 0}, 1, a + 90);
    const glm::vec2 base = Polar({0, 0}, kScaleRadius - 56, a);
    const glm::vec2 tip = Polar({0, 0}, kScaleRadius + 6, a);
    const Shape blade =
        Polygon({base + side * 5.0f, tip + side * 1.4f, tip - side * 1.4f, base - side * 5.0f});
    r.Paint(Grow(blade, 1.6f), WithAlpha(kShade, 0.6f), 2);
    r.Paint(blade, kWhite);
    return r;
}

Raster Round() {
    Raster r = MakeRaster(128, 128, 2);
    PaintBackdrop(r, Circle({0, 0}, 58));
    return r;
}

// The band a radial gauge fills, inside a Round.
Raster GaugeRing() {
    Raster r = MakeRaster(130, 130, 2);
    r.Paint(Ring({0, 0}, 47, 6), kWhite);
    return r;
}

// The route progress bar and its track: a pill the game fills from the left.
Raster Bar() {
    Raster r = MakeRaster(160, 16, 4);
    r.Paint(Box({0, 0}, {78, 6}, 6), kWhite);
    return r;
}

// Symbols are drawn in a 100-unit square.
constexpr float kSymbol = 100;

Raster Symbol(const Shape& shape, float width = kSymbol, float height = kSymbol) {
    Raster r = MakeRaster(width, height, 2.56f);
    PaintSymbol(r, shape);
    return r;
}

Shape Arrow(bool right) {
    // An indicator arrow in a 64 x 56 box.
    const Shape arrow = Union(Polygon({{-30, 0}, {-4, 25}, {-4, -25}}), Box({10, 0}, {16, 9}, 2));
    return right ? Mirrored(arrow) : arrow;
}

Shape Camera() {
    const glm::vec2 lens{0, -6};
    const Shape body = Union(Box({0, -6}, {40, 27}, 7), Box({-12, 22}, {14, 8}, 3));
    return Union(Subtract(body, Circle(lens, 19)), Circle(lens, 12));
}

Shape Headlight() {
    // A lamp with its lens to the left and five dipped beams ahead of it.
    std::vector<Shape> parts{Intersect(Circle({-4, 0}, 30), Box({16, 0}, {20, 30}))};
    for (int i = -2; i <= 2; ++i) {
        const float y = static_cast<float>(i) * 13.0f;
        parts.push_back(Segment({-42, y - 5}, {-13, y}, 3.6f));
    }
    return Union(parts);
}

Shape Tow() {
    // A tow hook hanging from its eye.
    const Shape eye = Ring({0, 30}, 12, 5);
    const Shape shank = Box({0, 8}, {5, 12}, 0);
    const Shape hook = Arc({-8, -14}, 17, 5.5f, 200, 360);
    const Shape join = Box({9, -6}, {5, 9}, 0);
    const Shape point = Circle(Polar({-8, -14}, 17, 200), 7);
    return Union({eye, shank, hook, join, point, Segment({5, -2}, {9, -14}, 5)});
}

Shape Fuel() {
    const Shape body = Box({-10, -4}, {22, 36}, 5);
    const Shape window = Box({-10, 16}, {13, 9}, 2);
    const Shape base = Box({-10, -40}, {28, 4}, 2);
    const Shape hose =
        Union({Segment({12, 10}, {26, 10}, 3.5f), Segment({26, 10}, {30, -22}, 3.5f),
               Segment({30, -22}, {38, -18}, 3.5f), Segment({38, -18}, {38, 16}, 3.5f),
               Segment({38, 16}, {30, 28}, 3.5f)});
    return Union({Subtract(body, window), base, hose});
}

Shape Wrench() {
    const Shape handle = Box({0, -8}, {7, 30}, 7);
    const Shape head = Circle({0, 26}, 17);
    const Shape jaw = Box({0, 36}, {7, 13}, 2);
    const Shape ring = Circle({0, -38}, 11);
    const Shape hole = Circle({0, -38}, 5);
    return Turned(Subtract(Union({Subtract(head, jaw), handle, ring}), hole), -45);
}

Shape Route() {
    // A map pin over a bend of road.
    const Shape pin = Union(Circle({0, 14}, 24), Polygon({{-20, 1}, {20, 1}, {0, -34}}));
    const Shape hole = Circle({0, 14}, 9);
    return Union(Subtract(pin, hole), Box({0, -40}, {30, 3}, 3));
}

}  // namespace

Pictures DrawDashPictures(const Lettering& lettering) {
    Pictures out;
    out.push_back({"UI/Dash/Dial", Dial()});
    out.push_back({"UI/Dash/RpmScale", RpmScale(lettering)});
    out.push_back({"UI/Dash/Needle", Needle()});
    out.push_back({"UI/Dash/Round", Round()});
    out.push_back({"UI/Dash/Ring", GaugeRing()});
    out.push_back({"UI/Dash/Panel", Panel(400, 150)});
    out.push_back({"UI/Dash/Toast", SolidPanel(300, 100)});
    out.push_back({"UI/Dash/Offer", Panel(640, 300, 0.86f)});
    out.push_back({"UI/Dash/OfferButton", SolidPanel(400, 100)});
    out.push_back({"UI/Dash/Bar", Bar()});
    out.push_back({"UI/Dash/ArrowLeft", Symbol(Arrow(false), 64, 56)});
    out.push_back({"UI/Dash/ArrowRight", Symbol(Arrow(true), 64, 56)});
    out.push_back({"UI/Dash/Camera", Symbol(Camera())});
    out.push_back({"UI/Dash/Headlight", Symbol(Headlight())});
    out.push_back({"UI/Dash/Tow", Symbol(Tow())});
    out.push_back({"UI/Dash/Fuel", Symbol(Fuel())});
    out.push_back({"UI/Dash/Wrench", Symbol(Wrench())});
    out.push_back({"UI/Dash/Route", Symbol(Route())});
    return out;
}

}  // namespace lh::icons
