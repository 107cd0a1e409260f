#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "MeshBuilder.h"
#include "RoadNetwork.h"
#include "platform/base/Result.h"

namespace lh::worldgen {

class Font;

enum class SignKind {
    Distance,   // beside the carriageway after a junction: the places ahead with their km
    Direction,  // on a gantry before a junction: one panel per way on, with its arrow
    CityEnter,  // the place-name board where the access road enters the district
    CityLeave   // its back, struck through, for the traffic leaving
};

// One face of a sign, lettered into one cell of the sign picture.
struct SignPanel {
    std::string road;                // the number badge ("A9"); empty for none
    std::vector<std::string> lines;  // place names, nearest first
    std::vector<int> km;             // distance boards: the km of each line
    float arrow = 0;                 // direction panels: radians off straight ahead, + right
    int cell = -1;
};

struct Sign {
    SignKind kind = SignKind::Direction;
    glm::vec3 centre{0.0f};  // on the road's centre line where the sign stands
    glm::vec2 travel{0, 1};  // the way the traffic it faces drives
    std::vector<SignPanel> panels;
};

// Every sign of the network, worked out from the same roads and routes as the map, so that
// what the signs say is where the roads lead.
class SignPlan {
  public:
    // A face's pixels: the lettering reads from the cab at the distances signs are read from,
    // and the whole picture stays a few megabytes, drawn or not.
    static constexpr int kCellWidth = 128;
    static constexpr int kCellHeight = 64;
    static constexpr int kColumns = 10;

    static SignPlan Make(const RoadNetwork& network);

    const std::vector<Sign>& signs() const { return signs_; }
    int cells() const { return cells_; }
    // The sign picture's size in pixels: kColumns cells wide, as many rows as the cells need.
    glm::ivec2 pictureSize() const;

  private:
    std::vector<Sign> signs_;
    int cells_ = 0;
};

// The faces of all signs in one picture: white on blue for the motorway, black on yellow
// for the place-name boards.
Status WriteSignPicture(const SignPlan& plan, const Font& font, const std::filesystem::path& file);

// The signs standing inside a square, relative to its origin: posts, gantries and backs on
// the road atlas, faces on the sign picture.
ModelMesh SignMeshes(const SignPlan& plan, const std::string& name, glm::vec2 origin, float size);

// Joins the primitives of several meshes into one, each keeping its material.
ModelMesh JoinMeshes(std::string name, std::vector<std::pair<ModelMesh, std::string>> parts);

}  // namespace lh::worldgen
