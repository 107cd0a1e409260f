#include <string>

#include "world/TunnelEnterExit.h"
#include "world/zones/ZonesFixture.h"

namespace lh::test {
namespace {

// Stands in for the rain effect: all the tunnel needs of it is its enabled flag.
class Rain : public Component {};

class TunnelTest : public ZonesTest {
  protected:
    TunnelTest() { rain_ = &Make("Assets/Rain").AddComponent<Rain>(); }
    Rain* rain_ = nullptr;
};

struct TunnelCase {
    const char* name;
    const char* tag;  // of the body driving through
    bool rainBefore;
    bool rainInside;
    bool rainAfter;
};

class TunnelPassTest : public TunnelTest, public ::testing::WithParamInterface<TunnelCase> {};

TEST_P(TunnelPassTest, RainIsOffInsideAndOnAfterwards) {
    const TunnelCase& c = GetParam();
    rain_->SetEnabled(c.rainBefore);
    TunnelEnterExit& tunnel = MakeZone<TunnelEnterExit>("Tunnel", 0, 50);
    GameObject& vehicle = MakeVehicle("Vehicle", c.tag);
    Enter(tunnel, vehicle);
    EXPECT_EQ(rain_->enabled(), c.rainInside);
    Exit(tunnel, vehicle);
    EXPECT_EQ(rain_->enabled(), c.rainAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, TunnelPassTest,
    ::testing::Values(TunnelCase{"PlayerInTheRain", "Player", true, false, true},
                      // Leaving turns the effect on whatever the weather; the weather cycle
                      // sets its intensity.
                      TunnelCase{"PlayerInDryWeather", "Player", false, false, true},
                      TunnelCase{"TrafficCarIsIgnored", "PlayerTraffic", true, true, true},
                      TunnelCase{"TrafficCarInDryWeatherIsIgnored", "PlayerTraffic", false, false,
                                 false}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(TunnelTest, NoRainObjectIsNoFailure) {
    world().Destroy(*world().Find("Assets"));
    Frames(1);
    TunnelEnterExit& tunnel = MakeZone<TunnelEnterExit>("Tunnel", 0, 50);
    GameObject& truck = MakeVehicle("Truck", "Player");
    Enter(tunnel, truck);
    Exit(tunnel, truck);
}

}  // namespace
}  // namespace lh::test
