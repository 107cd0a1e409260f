#pragma once

#include <glm/vec3.hpp>

namespace lh {

class Engine;
class GameObject;

// A stand-in map for measuring streaming when no generated world is at hand: a motorway
// running 10 km north through hilly farmland, cut into 1 km landscape pieces with a city in
// the middle, each piece with terrain patches (drawn and collided), the road, lamps, trees
// and buildings, and a streaming zone reaching 300 m beyond the piece at either end. Pieces
// start switched off, as in the game's scene.
class SyntheticMap {
  public:
    static constexpr float kLength = 10000;  // metres of road

    // Builds the map under a new root "Map" and returns it.
    static GameObject& Build(Engine& engine);

    // The middle of the road at distance z along the route.
    static glm::vec3 RoadPoint(float z);
};

}  // namespace lh
