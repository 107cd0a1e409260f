#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lh {

// The menu's endless road backdrop: road, mountain and tree pieces scroll towards the camera
// and jump back to the far end, and now and then a car passes the other way.
class MoveRoad : public Component {
  public:
    // A car waits here until it is sent off, and is sent back here once it has passed.
    static constexpr float kCarStartX = -4.0f;
    static constexpr float kCarStartY = -1.94f;
    static constexpr float kCarStartZ = -60.0f;
    static constexpr float kCarEndZ = 20.0f;
    static constexpr float kCarSpeed = 15.0f;  // metres a second
    // A car is sent off when a draw from [0, kCarOdds) comes out as kCarDraw.
    static constexpr int kCarOdds = 1000;
    static constexpr int kCarDraw = 7;

    float roadSpeed = 1;
    float mountainSpeed = 1;
    float treeSpeed = 1;
    std::vector<Ref<GameObject>> roads;
    std::vector<Ref<GameObject>> mountains;
    std::vector<Ref<GameObject>> trees;
    // Car templates by name, one parked copy of each is made under the child "Traffic".
    std::vector<std::string> traffic;
    std::vector<Ref<GameObject>> trafficSpawned;
    Ref<GameObject> selectedTraffic;
    bool isTrafficRunning = false;
    double w = 0.005;  // scaled seconds between steps

    // One step of the backdrop, frameTime seconds after the last.
    void Step(float frameTime);

    void Fields(FieldReader& fields) override;

  protected:
    void Start() override;

  private:
    void SpawnTraffic();
    Sequence UpdateRoad();
};

}  // namespace lh
