/*
 * Paints the map's pictures pixel by pixel from noise and fixed colours and saves them as PNG
 * files. WriteTextures drives the work: it makes an image, lets a Paint function fill it and
 * writes it out, stopping at the first failure. Soft variation comes from TileNoise, which closes
 * on itself at the tile edges, and speckle from Grain; both depend only on the noise object, the
 * position and a salt, so the same noise gives the same pictures. Atlas cells are numbered row by
 * row, and the enums, colour tables and file names all follow that numbering, so they must change
 * together.
 */
#include "Textures.h"

#include <cmath>
#include <string>

#include "Atlas.h"
#include "Image.h"
#include "Noise.h"

namespace lh::worldgen {
namespace {

constexpr float kTwoPi = 6.2831853f;

// t is not clamped: a value outside 0 to 1 runs on past a or b. The row patterns in PaintGround
// use this slightly, as a row value of 0 with negative noise gives a t below 0.
Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Scale(Rgb a, float s) {
    return {a.r * s, a.g * s, a.b * s};
}

// Periodic smooth noise over a tile, so tiles repeat without seams.
float TileNoise(const Noise& noise, float u, float v, float features, std::uint32_t salt) {
    const float a = u * kTwoPi;
    const float b = v * kTwoPi;
    // u and v each walk once round a circle in noise space, so 0 and 1 land on the same point. The
    // circumference is 2 pi * r = features, so a tile with 6 features crosses six units of noise.
    // The result averages one pattern along u and one along v, and the salt moves the circles so
    // that tiles differ.
    const float r = features / kTwoPi;
    return noise.Value(std::cos(a) * r + static_cast<float>(salt) * 13.0f, std::sin(a) * r) * 0.5f +
           noise.Value(std::cos(b) * r, std::sin(b) * r + static_cast<float>(salt) * 7.0f) * 0.5f;
}

// Stretches a hash taken as 0 to 1 onto -1 to 1, so 0.75 becomes 0.5. Neighbouring pixels are
// unrelated, which is why speckle shows no seam where a tile repeats.
float Grain(const Noise& noise, int x, int y, std::uint32_t salt) {
    return noise.Hash(x, y, salt) * 2.0f - 1.0f;
}

// Fills the atlas cell by cell: i % kGroundColumns gives the column and i / kGroundColumns the
// row. Noise is sampled in tile coordinates, not atlas coordinates, so that each cell repeats by
// itself once WriteTextures cuts it out.
void PaintGround(Image& image, const Noise& noise) {
    const int tile = image.width() / kGroundColumns;
    for (int i = 0; i < kGroundColumns * kGroundRows; ++i) {
        const int ox = (i % kGroundColumns) * tile;
        const int oy = (i / kGroundColumns) * tile;
        for (int y = 0; y < tile; ++y) {
            for (int x = 0; x < tile; ++x) {
                const float u = static_cast<float>(x) / static_cast<float>(tile);
                const float v = static_cast<float>(y) / static_cast<float>(tile);
                const float soft = TileNoise(noise, u, v, 6.0f, static_cast<std::uint32_t>(i));
                const float grain = Grain(noise, x, y, static_cast<std::uint32_t>(i + 40));
                Rgb c;
                // The cell number is cast straight to the enum, so the order of GroundTile decides
                // which cell holds which ground. A tile added without a case would leave c without
                // a colour of its own.
                switch (static_cast<GroundTile>(i)) {
                    case GroundTile::Grass:
                        c = Mix({0.33f, 0.47f, 0.20f}, {0.42f, 0.54f, 0.24f}, 0.5f + soft * 0.5f);
                        break;
                    case GroundTile::Meadow:
                        c = Mix({0.40f, 0.52f, 0.22f}, {0.55f, 0.58f, 0.28f}, 0.5f + soft * 0.5f);
                        break;
                    case GroundTile::Wheat: {
                        // The number of waves across a tile must be whole: at v = 1 the sine has
                        // turned exactly 32 times and meets v = 0 of the next tile. The same holds
                        // for the 28 and 24 waves below.
                        const float rows = 0.5f + 0.5f * std::sin(v * kTwoPi * 32.0f);
                        c = Mix({0.72f, 0.62f, 0.32f}, {0.80f, 0.70f, 0.40f},
                                rows * 0.6f + soft * 0.3f);
                        break;
                    }
                    case GroundTile::Crop: {
                        const float rows = 0.5f + 0.5f * std::sin(u * kTwoPi * 28.0f);
                        c = Mix({0.22f, 0.38f, 0.14f}, {0.36f, 0.50f, 0.20f},
                                rows * 0.7f + soft * 0.2f);
                        break;
                    }
                    case GroundTile::Ploughed: {
                        // Using u + v runs the furrows diagonally; a step of one whole tile in
                        // either direction still adds 24 full waves, so the edges match.
                        const float rows = 0.5f + 0.5f * std::sin((u + v) * kTwoPi * 24.0f);
                        c = Mix({0.36f, 0.27f, 0.18f}, {0.46f, 0.36f, 0.25f},
                                rows * 0.6f + soft * 0.3f);
                        break;
                    }
                    case GroundTile::Rock:
                        c = Mix({0.42f, 0.40f, 0.38f}, {0.58f, 0.56f, 0.52f}, 0.5f + soft * 0.5f);
                        break;
                    case GroundTile::Snow:
                        c = Mix({0.86f, 0.88f, 0.92f}, {0.96f, 0.97f, 1.0f}, 0.5f + soft * 0.5f);
                        break;
                    case GroundTile::Pavement: {
                        // One pixel in every 32 is a joint, in both directions, which gives square
                        // slabs of 31 pixels with a line between them.
                        const bool joint = (x % 32) < 1 || (y % 32) < 1;
                        c = joint ? Rgb{0.42f, 0.42f, 0.41f} : Rgb{0.60f, 0.59f, 0.57f};
                        c = Scale(c, 1.0f + soft * 0.05f);
                        break;
                    }
                }
                image.at(ox + x, oy + y) = Scale(c, 1.0f + grain * 0.06f);
            }
        }
    }
}

// Paints the road atlas, in which u selects a material column and v runs along the road. The chain
// of comparisons tests only each column's right edge, so the columns must stay sorted by u1 in the
// order tested here. The picture's height stands for kRoadRepeatMetres, which turns rows into
// metres.
void PaintRoad(Image& image, const Noise& noise) {
    const int w = image.width();
    const int h = image.height();
    const float metresPerPixelV = kRoadRepeatMetres / static_cast<float>(h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
            const float along = static_cast<float>(y) * metresPerPixelV;
            const float grain = Grain(noise, x, y, 3);
            const Rgb asphalt = Scale({0.27f, 0.27f, 0.28f}, 1.0f + grain * 0.10f);
            const Rgb white{0.88f, 0.88f, 0.86f};
            Rgb c = asphalt;
            if (u < kCarriagewayColumn.u1) {
                // Metres from the median edge of the carriageway.
                const float m = u / kCarriagewayColumn.u1 * 12.0f;
                const bool inner = m > 0.35f && m < 0.5f;
                // Dashes are 6 m long with 12 m gaps. The pattern joins up over the picture's edge
                // only if kRoadRepeatMetres is a multiple of 18.
                const bool dash = m > 4.18f && m < 4.33f && std::fmod(along, 18.0f) < 6.0f;
                const bool outer = m > 7.95f && m < 8.2f;
                // The cosine peaks at m = 2.25 and again 3.75 m on at 6.0, the middles of the two
                // lanes, and falls to nothing at 4.125 beside the dashes. The asphalt is darkened
                // by up to 6 % there; past 8 m, beyond the lanes, the factor switches it off.
                const float wear = 0.5f + 0.5f * std::cos((m - 2.25f) / 3.75f * kTwoPi);
                c = Scale(asphalt, 1.0f - 0.06f * wear * (m < 8.0f ? 1.0f : 0.0f));
                if (inner || dash || outer) c = Scale(white, 1.0f + grain * 0.04f);
            } else if (u < kPaintColumn.u1) {
                c = Scale(white, 1.0f + grain * 0.04f);
            } else if (u < kAsphaltColumn.u1) {
                c = asphalt;
            } else if (u < kConcreteColumn.u1) {
                c = Scale({0.66f, 0.65f, 0.62f}, 1.0f + grain * 0.06f);
                // along * 4 counts quarter metres, so one value in 24 darkens a strip 0.25 m long
                // every 6 m, like a joint between concrete segments.
                if (static_cast<int>(along * 4.0f) % 24 == 0) c = Scale(c, 0.85f);
            } else if (u < kMetalColumn.u1) {
                // A sawtooth with 64 teeth over the whole picture's width: brightness climbs from
                // 0.85 to 1.05 and drops back, which reads as ribs.
                const float band = std::fmod(u * 64.0f, 1.0f);
                c = Scale({0.70f, 0.72f, 0.74f}, 0.85f + 0.2f * band + grain * 0.03f);
            } else {
                c = Scale({0.47f, 0.44f, 0.40f}, 1.0f + grain * 0.18f);
            }
            image.at(x, y) = c;
        }
    }
}

// Fills a four by four atlas with flat colours and speckle. base and grainAmount must both hold 16
// entries; entry 6, for example, fills column 2 of row 1.
void PaintTiles(Image& image, const Noise& noise, const Rgb* base, const float* grainAmount) {
    const int tile = image.width() / 4;
    for (int i = 0; i < 16; ++i) {
        for (int y = 0; y < tile; ++y) {
            for (int x = 0; x < tile; ++x) {
                const float g = Grain(noise, x, y, static_cast<std::uint32_t>(i + 90));
                image.at((i % 4) * tile + x, (i / 4) * tile + y) =
                    Scale(base[i], 1.0f + g * grainAmount[i]);
            }
        }
    }
}

void PaintProps(Image& image, const Noise& noise) {
    const Rgb base[16] = {
        {0.28f, 0.45f, 0.18f}, {0.20f, 0.34f, 0.14f}, {0.13f, 0.27f, 0.15f}, {0.35f, 0.26f, 0.18f},
        {0.55f, 0.57f, 0.60f}, {1.0f, 0.93f, 0.75f},  {0.50f, 0.52f, 0.55f}, {0.22f, 0.36f, 0.45f},
        {0.62f, 0.25f, 0.18f}, {0.62f, 0.61f, 0.58f}, {0.85f, 0.85f, 0.83f}, {0.30f, 0.38f, 0.45f},
        {0.18f, 0.32f, 0.14f}, {0.78f, 0.10f, 0.10f}, {0.25f, 0.25f, 0.26f}, {0.92f, 0.80f, 0.15f}};
    const float grain[16] = {0.25f, 0.25f, 0.2f,  0.2f,  0.05f, 0.0f,  0.05f, 0.06f,
                             0.1f,  0.08f, 0.03f, 0.05f, 0.25f, 0.05f, 0.1f,  0.05f};
    PaintTiles(image, noise, base, grain);
}

// The building atlas and, in `night`, the windows whose lights are on.
void PaintBuildings(Image& image, Image& night, const Noise& noise) {
    // Each of the 16 tiles is split into four by four cells, one window bay by one storey. In a
    // 512 pixel image a tile is 128 pixels and a cell 32. The wall colour is laid down first and
    // the switch paints over it.
    const int tile = image.width() / 4;
    const Rgb walls[16] = {
        {0.80f, 0.76f, 0.68f}, {0.86f, 0.78f, 0.55f}, {0.58f, 0.32f, 0.24f}, {0.62f, 0.66f, 0.70f},
        {0.70f, 0.72f, 0.74f}, {0.84f, 0.82f, 0.78f}, {0.92f, 0.91f, 0.88f}, {0.50f, 0.28f, 0.22f},
        {0.60f, 0.24f, 0.17f}, {0.42f, 0.42f, 0.42f}, {0.40f, 0.20f, 0.15f}, {0.55f, 0.55f, 0.53f},
        {0.90f, 0.90f, 0.90f}, {0.60f, 0.62f, 0.64f}, {0.74f, 0.80f, 0.78f}, {0.35f, 0.45f, 0.55f}};
    for (int i = 0; i < 16; ++i) {
        const auto kind = static_cast<BuildingTile>(i);
        for (int y = 0; y < tile; ++y) {
            for (int x = 0; x < tile; ++x) {
                const float g = Grain(noise, x, y, static_cast<std::uint32_t>(i + 200));
                Rgb c = Scale(walls[i], 1.0f + g * 0.05f);
                bool pane = false;
                const int bay = x % (tile / 4);
                const int floor = y % (tile / 4);
                const int cell = tile / 4;
                // In a 32 pixel cell this covers bays 9 to 23 and rows 10 to 25. Multiplying
                // instead of dividing keeps the limits exact in whole numbers.
                const bool window = bay * 4 > cell && bay * 4 < cell * 3 && floor * 10 > cell * 3 &&
                                    floor * 10 < cell * 8;
                switch (kind) {
                    case BuildingTile::Plaster:
                    case BuildingTile::PlasterYellow:
                    case BuildingTile::Brick:
                    case BuildingTile::PlasterWhite:
                    case BuildingTile::Brick2:
                    case BuildingTile::Plaster2:
                        if (window)
                            c = Scale(
                                {0.22f, 0.27f, 0.33f},
                                1.0f + 0.4f * static_cast<float>(floor) / static_cast<float>(cell));
                        // The column in the middle of the window is a bar in a darker wall colour.
                        // It is left out of pane so that it stays dark at night between two lit
                        // halves.
                        pane = window && bay != cell / 2;
                        if (window && (bay == cell / 2)) c = Scale(walls[i], 0.9f);
                        break;
                    case BuildingTile::Office:
                    case BuildingTile::Glass:
                        if (floor * 20 > cell * 3)
                            c = Mix({0.25f, 0.35f, 0.45f}, {0.55f, 0.65f, 0.75f},
                                    static_cast<float>(y % cell) / static_cast<float>(cell));
                        // Office glass fills the cell from row 5 down, beside a two pixel frame.
                        // Only the kinds that set pane can light up; warehouses, shops and roofs
                        // stay black in the night picture.
                        pane = floor * 20 > cell * 3 && bay >= 2;
                        if (bay < 2) c = {0.75f, 0.76f, 0.78f};
                        break;
                    case BuildingTile::Warehouse:
                        c = Scale(c, 0.9f + 0.1f * std::sin(static_cast<float>(x) * 0.8f));
                        // The last quarter of the tile gets doors, in every second bay only, so a
                        // tile of four bays shows two.
                        if (y > tile * 3 / 4 && bay > cell / 5 && bay < cell * 4 / 5 &&
                            (x / cell) % 2 == 0)
                            c = {0.45f, 0.47f, 0.50f};
                        break;
                    case BuildingTile::Shop:
                        if (y > tile * 3 / 4)
                            c = window || floor > cell / 5 ? Rgb{0.30f, 0.40f, 0.48f}
                                                           : Rgb{0.25f, 0.25f, 0.25f};
                        else if (window)
                            c = {0.22f, 0.27f, 0.33f};
                        break;
                    case BuildingTile::RoofTiles:
                    case BuildingTile::RoofTiles2:
                        if (y % 8 < 2) c = Scale(c, 0.75f);
                        break;
                    case BuildingTile::Yard:
                        if ((x % 64) < 2) c = {0.9f, 0.9f, 0.2f};
                        break;
                    case BuildingTile::Station:
                        if (y > tile * 2 / 3) c = {0.85f, 0.12f, 0.10f};
                        break;
                    case BuildingTile::Doors:
                        if (bay > cell / 8 && bay < cell * 7 / 8 && floor > cell / 10)
                            c = Scale({0.55f, 0.58f, 0.62f},
                                      0.9f + 0.1f * static_cast<float>(y % 6 < 3));
                        break;
                    default:
                        break;
                }
                image.at((i % 4) * tile + x, (i / 4) * tile + y) = c;
                // A third of the windows are lit, each in its own warm shade.
                const int wx = x / cell, wy = y / cell;
                // The hash takes the window's cell, not the pixel, so that a whole window is lit
                // or dark together. i * 8 keeps the tiles apart, as a tile has only four bays.
                const float on = noise.Hash(wx + i * 8, wy, 313);
                // The hash is used twice: below 0.36 the window is lit, and the same value picks
                // the shade. A hash of 0.2 gives t = 0.5, and the lit range ends at 0.9.
                night.at((i % 4) * tile + x, (i / 4) * tile + y) =
                    pane && on < 0.36f ? Mix({1.0f, 0.72f, 0.38f}, {1.0f, 0.9f, 0.7f}, on * 2.5f)
                                       : Rgb{0, 0, 0};
            }
        }
    }
}

// Both noise directions close on themselves, so the picture can repeat over a wide surface without
// a visible seam.
void PaintWater(Image& image, const Noise& noise) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(image.width());
            const float v = static_cast<float>(y) / static_cast<float>(image.height());
            const float ripple = TileNoise(noise, u, v, 12.0f, 77);
            image.at(x, y) =
                Mix({0.18f, 0.30f, 0.36f}, {0.30f, 0.42f, 0.48f}, 0.5f + ripple * 0.5f);
        }
    }
}

}  // namespace

// Returns the first write error at once; pictures already written stay on disk.
Status WriteTextures(const std::filesystem::path& textures, const Noise& noise) {
    Image ground(1024, 512);
    PaintGround(ground, noise);
    // One name per ground cell, in the order of GroundTile. The loop below indexes this list by
    // cell number, so it needs at least kGroundColumns * kGroundRows entries.
    const char* names[] = {"Grass",    "Meadow", "Wheat", "Crop",
                           "Ploughed", "Rock",   "Snow",  "Pavement"};
    const int tile = ground.width() / kGroundColumns;
    for (int i = 0; i < kGroundColumns * kGroundRows; ++i) {
        // Each ground is copied into a picture of its own, because a cell inside an atlas could
        // not repeat across the land.
        Image one(tile, tile);
        for (int y = 0; y < tile; ++y) {
            for (int x = 0; x < tile; ++x) {
                one.at(x, y) =
                    ground.at((i % kGroundColumns) * tile + x, (i / kGroundColumns) * tile + y);
            }
        }
        if (Status s = one.WritePng(textures / (std::string(names[i]) + ".png")); !s) return s;
    }
    Image road(512, 512);
    PaintRoad(road, noise);
    if (Status s = road.WritePng(textures / "Road.png"); !s) return s;
    Image props(256, 256);
    PaintProps(props, noise);
    if (Status s = props.WritePng(textures / "Props.png"); !s) return s;
    Image buildings(512, 512), night(512, 512);
    PaintBuildings(buildings, night, noise);
    if (Status s = buildings.WritePng(textures / "Buildings.png"); !s) return s;
    if (Status s = night.WritePng(textures / "BuildingsNight.png"); !s) return s;
    Image water(128, 128);
    PaintWater(water, noise);
    return water.WritePng(textures / "Water.png");
}

}  // namespace lh::worldgen
