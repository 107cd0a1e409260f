/*
 * Paints textures and describes materials in code, then hands both to a ContentWriter, so the
 * vehicles and the test track need no image files from outside. WritePalette writes the textures
 * first, then the shared materials, which refer to textures by path. WriteTruckPaint and
 * WriteTrailerMaterials add the materials of one model, under paths made by the same small helpers
 * callers can use to refer to them. Paint turns a colour function into pixels, while Standard and
 * Unlit build the material JSON. The first failed write ends the call and its Status goes back to
 * the caller.
 */
#include "Palette.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "Styles.h"

namespace lh::vehiclegen {
namespace {

using Json = nlohmann::json;

// The double braces matter: a list of name and value pairs becomes a JSON object, while a lone
// {"_Color", colour} would become a two-element array. Callers may add "textures" or overwrite a
// float in the returned object before writing it.
Json Standard(const char* colour, float metallic, float smoothness) {
    return Json{{"shader", "Standard"},
                {"colors", {{"_Color", colour}}},
                {"floats", {{"_Metallic", metallic}, {"_Glossiness", smoothness}}}};
}

// Has no "floats" object, as there is no metallic or smoothness to set. The lamps use it so that
// they show their full colour whatever the lighting.
Json Unlit(const char* colour) {
    return Json{{"shader", "Unlit"}, {"colors", {{"_Color", colour}}}};
}

struct Rgb {
    float r, g, b;
};

// Reads exactly "#RRGGBB" in either letter case, with no check on length or digits, so the string
// must hold at least seven characters. Setting bit 0x20 turns a capital into its small letter.
// "#C4201E" gives a red of 12 * 16 + 4 = 196, or about 0.77.
Rgb FromHex(const char* hex) {
    const auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    const auto pair = [&](int i) {
        return static_cast<float>(digit(hex[1 + i]) * 16 + digit(hex[2 + i])) / 255.0f;
    };
    return {pair(0), pair(2), pair(4)};
}

// Clamps before scaling, because a grain factor can push a channel above 1 and the cast would then
// wrap round to a dark value. Rounds to the nearest step, so 0.5 becomes 128.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// A cheap repeatable noise for grain in the textures.
float Hash(int x, int y) {
    // Unsigned on purpose: the products overflow, which wraps harmlessly here but would be
    // undefined for int.
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps the low 16 bits, so the result runs from 0 to 1 with both ends included.
    return static_cast<float>(h & 0xffff) / 65535.0f;
}

// Returns size * size RGBA pixels, row by row with y as the outer loop, fully opaque. The colour
// function gets u and v for smooth patterns, and whole pixel coordinates for Hash.
std::vector<std::uint8_t> Paint(int size,
                                const std::function<Rgb(float u, float v, int x, int y)>& at) {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(size * size * 4));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The added 0.5 samples pixel centres, so a pattern is symmetric about the middle:
            // with size 64, u runs from 0.5/64 to 63.5/64.
            const Rgb c = at((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                             (static_cast<float>(y) + 0.5f) / static_cast<float>(size), x, y);
            pixels.insert(pixels.end(), {Byte(c.r), Byte(c.g), Byte(c.b), 255});
        }
    }
    return pixels;
}

Status WriteTextures(ContentWriter& out) {
    for (const PaintColour& colour : PaintColours()) {
        // A colour without a hex value gets no texture file, so no material may refer to one by
        // that name.
        if (!colour.hex) continue;
        const Rgb base = FromHex(colour.hex);
        // A faint metallic flake so a painted panel is not one flat colour up close.
        const auto pixels = Paint(32, [&](float, float, int x, int y) {
            // The factor runs from 0.96 to 1.04, so the average brightness stays close to the base
            // colour.
            const float f = 0.96f + 0.08f * Hash(x, y);
            return Rgb{base.r * f, base.g * f, base.b * f};
        });
        if (Status s = out.Texture("Truck/Colors/" + colour.name, 32, 32, pixels); !s) return s;
    }
    // Upright folds of a curtain side, light grey so the material's colour tints them.
    const auto curtain = Paint(64, [](float u, float, int, int) {
        // The squared sine repeats every 0.1 of u, giving ten folds between 0.82 and 1.0. A whole
        // number of folds lets the left and right edges meet without a seam when the texture
        // repeats.
        const float fold = 0.82f + 0.18f * std::pow(std::sin(u * 3.14159f * 10.0f), 2.0f);
        return Rgb{fold, fold, fold};
    });
    if (Status s = out.Texture("Vehicle/Curtain", 64, 64, curtain); !s) return s;
    // Corrugated container walls.
    const auto ribs = Paint(64, [](float u, float, int, int) {
        // Seven ribs across the texture, since the cosine repeats every 1/7 of u. Brightness runs
        // from 0.7 to 1.0, and the whole count keeps the edges seamless.
        const float rib = 0.7f + 0.3f * (0.5f + 0.5f * std::cos(u * 3.14159f * 14.0f));
        return Rgb{rib, rib, rib};
    });
    if (Status s = out.Texture("Vehicle/Ribs", 64, 64, ribs); !s) return s;
    // The instrument cluster: two dials on a dark face, read from the cab camera.
    const auto gauges = Paint(128, [](float u, float v, int x, int y) {
        Rgb c{0.05f, 0.06f, 0.08f};
        for (const float cx : {0.27f, 0.73f}) {
            // Only u is doubled, so a dial is half as wide as high in the square texture and looks
            // round on a face twice as wide as tall. A rim radius of 0.42 spans 0.21 in u, so the
            // dials cover 0.06 to 0.48 and 0.52 to 0.94 and don't overlap.
            const float dx = (u - cx) * 2.0f;
            const float dy = (v - 0.5f);
            const float r = std::sqrt(dx * dx + dy * dy);
            if (r < 0.42f && r > 0.38f) c = {0.85f, 0.88f, 0.92f};
            const float angle = std::atan2(dy, dx);
            // atan2 can be negative and fmod keeps the sign, so a full turn is added first;
            // otherwise half the dial would pass the "less than" test as one solid band. A tick
            // comes every 0.35 radians, about 20 degrees.
            if (r > 0.32f && r < 0.38f && std::fmod(angle + 6.2832f, 0.35f) < 0.05f)
                c = {0.9f, 0.9f, 0.9f};
            // The needle is a thin band round the line dy = -0.6 * dx, cut to one side of the
            // centre by dx > 0 and kept inside the tick marks by r < 0.3.
            if (r < 0.3f && std::abs(dy + dx * 0.6f) < 0.012f && dx > 0) c = {0.95f, 0.3f, 0.1f};
        }
        (void)x;
        (void)y;
        return c;
    });
    if (Status s = out.Texture("Vehicle/Gauges", 128, 128, gauges); !s) return s;
    const auto drops = Paint(64, [](float, float, int x, int y) {
        // Integer division gives a block of 3 by 3 pixels the same hash, so drops are larger than
        // a pixel. The threshold makes about 7 in 100 blocks bright.
        const float d = Hash(x / 3, y / 3) > 0.93f ? 0.55f : 0.14f;
        return Rgb{d * 0.8f, d * 0.9f, d};
    });
    if (Status s = out.Texture("Vehicle/RainDrops", 64, 64, drops); !s) return s;
    const auto gravel = Paint(64, [](float, float, int x, int y) {
        const float g = 0.35f + 0.35f * Hash(x, y);
        return Rgb{g, g * 0.95f, g * 0.88f};
    });
    if (Status s = out.Texture("Vehicle/Gravel", 64, 64, gravel); !s) return s;
    const auto rings = Paint(64, [](float u, float v, int, int) {
        const float r = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f));
        // A ring repeats about every 0.07 of the radius, so between six and seven fit inside the
        // bark, which begins at 0.47 and also fills the corners.
        const float ring = 0.8f + 0.2f * std::sin(r * 90.0f);
        return r > 0.47f ? Rgb{0.32f, 0.2f, 0.1f} : Rgb{0.78f * ring, 0.6f * ring, 0.38f * ring};
    });
    if (Status s = out.Texture("Vehicle/LogEnd", 64, 64, rings); !s) return s;
    const auto asphalt = Paint(64, [](float, float, int x, int y) {
        const float a = 0.2f + 0.07f * Hash(x, y);
        return Rgb{a, a, a * 1.04f};
    });
    if (Status s = out.Texture("Track/Asphalt", 64, 64, asphalt); !s) return s;
    const auto grass = Paint(64, [](float, float, int x, int y) {
        const float g = 0.8f + 0.25f * Hash(x, y);
        return Rgb{0.24f * g, 0.42f * g, 0.16f * g};
    });
    return out.Texture("Track/Grass", 64, 64, grass);
}

}  // namespace

// WriteTruckPaint writes under this path, so a mesh that wants the paint must get its material
// name from here too.
std::string TruckPaint(const std::string& truck) {
    return "Truck/" + truck + "/Paint";
}
std::string TrailerBody(const std::string& model) {
    return "Trailer/" + model + "/Body";
}
std::string TrailerAccent(const std::string& model) {
    return "Trailer/" + model + "/Accent";
}

Status WritePalette(ContentWriter& out) {
    if (Status s = WriteTextures(out); !s) return s;
    // A vector of pairs rather than a map, so materials are written in the order listed.
    const std::vector<std::pair<std::string, Json>> materials{
        {mat::kTrim, Standard("#232428", 0.0f, 0.35f)},
        {mat::kChrome, Standard("#D4D8DC", 0.95f, 0.88f)},
        {mat::kGlass, Standard("#1A242E", 0.2f, 0.95f)},
        {mat::kMirror, Standard("#9AA6B0", 1.0f, 0.97f)},
        {mat::kRubber, Standard("#18181A", 0.0f, 0.15f)},
        {mat::kRim, Standard("#B8BCC2", 0.75f, 0.6f)},
        {mat::kFrame, Standard("#2B2D31", 0.4f, 0.35f)},
        {mat::kSteel, Standard("#A9AFB5", 0.85f, 0.7f)},
        {mat::kLensClear, Standard("#CFD6DD", 0.3f, 0.95f)},
        {mat::kLensRed, Standard("#7A1010", 0.1f, 0.9f)},
        {mat::kLensAmber, Standard("#B86A10", 0.1f, 0.9f)},
        {mat::kLampHead, Unlit("#FFF4D6")},
        {mat::kLampHigh, Unlit("#FFFFFF")},
        {mat::kLampTail, Unlit("#FF2A18")},
        {mat::kLampIndicator, Unlit("#FFA01C")},
        {mat::kLampReverse, Unlit("#F4F8FF")},
        {mat::kInterior, Standard("#3A3C41", 0.0f, 0.2f)},
        {mat::kSeat, Standard("#4B5160", 0.0f, 0.1f)},
        {mat::kPlate, Standard("#E9E6D8", 0.0f, 0.4f)},
        {mat::kWood, Standard("#7A5230", 0.0f, 0.15f)},
        {mat::kConcrete, Standard("#9C9A94", 0.0f, 0.1f)},
        {mat::kLine, Standard("#EDEDE6", 0.0f, 0.3f)},
        {mat::kStage, Standard("#5E6166", 0.1f, 0.55f)},
        {"Vehicle/Car0", Standard("#B3262A", 0.5f, 0.8f)},
        {"Vehicle/Car1", Standard("#D8DADC", 0.5f, 0.8f)},
        {"Vehicle/Car2", Standard("#26303C", 0.5f, 0.8f)},
        {"Vehicle/Car3", Standard("#2C5C9E", 0.5f, 0.8f)},
        {"Vehicle/Car4", Standard("#8E9499", 0.6f, 0.8f)},
    };
    for (const auto& [name, material] : materials) {
        if (Status s = out.Material(name, material); !s) return s;
    }
    // The textured materials are tinted white, which leaves the texture's own colours as painted.
    Json gauges = Unlit("#FFFFFF");
    gauges["textures"] = {{"_MainTex", "Vehicle/Gauges"}};
    Json rain = Standard("#FFFFFF", 0.2f, 0.95f);
    rain["textures"] = {{"_MainTex", "Vehicle/RainDrops"}};
    Json gravel = Standard("#FFFFFF", 0.0f, 0.05f);
    gravel["textures"] = {{"_MainTex", "Vehicle/Gravel"}};
    Json logEnd = Standard("#FFFFFF", 0.0f, 0.1f);
    logEnd["textures"] = {{"_MainTex", "Vehicle/LogEnd"}};
    Json asphalt = Standard("#FFFFFF", 0.0f, 0.2f);
    asphalt["textures"] = {{"_MainTex", "Track/Asphalt"}};
    // Repeats the texture four times per UV unit in both directions; the grass below uses twenty,
    // so its grain stays fine over the much larger ground.
    asphalt["textureScale"] = {{"_MainTex", {4, 4}}};
    Json grass = Standard("#FFFFFF", 0.0f, 0.05f);
    grass["textures"] = {{"_MainTex", "Track/Grass"}};
    grass["textureScale"] = {{"_MainTex", {20, 20}}};
    for (const auto& [name, material] :
         std::vector<std::pair<std::string, Json>>{{mat::kGauges, gauges},
                                                   {mat::kRain, rain},
                                                   {mat::kGravel, gravel},
                                                   {mat::kLogEnd, logEnd},
                                                   {mat::kAsphalt, asphalt},
                                                   {mat::kGrass, grass}}) {
        if (Status s = out.Material(name, material); !s) return s;
    }
    return {};
}

Status WriteTruckPaint(ContentWriter& out, const std::string& truck,
                       const std::string& defaultColour) {
    Json paint = Standard("#E6E8EA", 0.3f, 0.78f);
    // With no default colour the "textures" key is left out and the near-white base shows.
    // Otherwise the name must be one WriteTextures wrote a file for, as nothing here checks it.
    if (!defaultColour.empty())
        paint["textures"] = {{"_DetailAlbedoMap", "Truck/Colors/" + defaultColour}};
    return out.Material(TruckPaint(truck), paint);
}

Status WriteTrailerMaterials(ContentWriter& out, const std::string& model, const char* body,
                             const char* accent, const std::string& bodyTexture) {
    Json material = Standard(body, 0.25f, 0.6f);
    // A textured body keeps its colour as a tint over the texture, but the two floats set by
    // Standard are replaced with lower ones, so cloth or ribbed walls don't shine like bare paint.
    if (!bodyTexture.empty()) {
        material["textures"] = {{"_MainTex", bodyTexture}};
        material["floats"]["_Metallic"] = 0.05f;
        material["floats"]["_Glossiness"] = 0.3f;
    }
    if (Status s = out.Material(TrailerBody(model), material); !s) return s;
    return out.Material(TrailerAccent(model), Standard(accent, 0.2f, 0.5f));
}

}  // namespace lh::vehiclegen
