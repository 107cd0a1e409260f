#include <string>
#include <vector>

#include "profile/Prefs.h"
#include "world/LoadMap.h"
#include "world/zones/ZonesFixture.h"

namespace lh::test {
namespace {

// A map of two cities and two landscape pieces, all switched off, the way a scene starts
// far from them. A landscape piece "Vienna" would be ambiguous, so the map has a decoy
// "Cities/A9" to show that landscape pieces are looked for under "Map" itself.
class LoadMapTest : public ZonesTest {
  protected:
    LoadMapTest() {
        for (const char* path :
             {"Map/Cities/Munich/MunichRepair/Jobs", "Map/Cities/Berlin/BerlinRepair/Jobs",
              "Map/A9", "Map/Cities/A9", "Map/Brenner"}) {
            Make(path);
        }
        for (const char* piece : {"Cities/Munich", "Cities/Berlin", "A9", "Cities/A9", "Brenner"}) {
            Piece(piece).SetActive(false);
        }
        truck_ = &MakeVehicle("Truck", "Player");
    }

    GameObject& Piece(const std::string& path) { return *world().Find("Map")->Find(path); }
    bool Shown(const std::string& path) { return Piece(path).activeSelf(); }
    LoadMap& Zone(const std::string& name) { return MakeZone<LoadMap>(name, 0, 10); }

    GameObject* truck_ = nullptr;
};

struct EntryCase {
    const char* name;
    const char* zone;
    int jobId;
    bool jobZoneBefore;
    const char* shows;  // the piece below "Map" that the entry switches on, or ""
    bool jobZoneAfter;
};

class LoadMapEntryTest : public LoadMapTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(LoadMapEntryTest, ShowsThePieceAndSetsTheJobZoneFromTheCurrentJob) {
    const EntryCase& c = GetParam();
    Prefs::Job::SetJobID(c.jobId);
    Piece("Cities/Munich/MunichRepair/Jobs").SetActive(c.jobZoneBefore);
    LoadMap& zone = Zone(c.zone);

    Enter(zone, *truck_);

    for (const char* piece : {"Cities/Munich", "Cities/Berlin", "A9", "Cities/A9", "Brenner"}) {
        EXPECT_EQ(Shown(piece), std::string(piece) == c.shows) << piece;
    }
    EXPECT_EQ(Shown("Cities/Munich/MunichRepair/Jobs"), c.jobZoneAfter);
    EXPECT_TRUE(zone.isins);
    EXPECT_FALSE(zone.isunl);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, LoadMapEntryTest,
    ::testing::Values(
        EntryCase{"MunichWithAJobHidesTheJobZone", "MunichLoad", 42, true, "Cities/Munich", false},
        EntryCase{"MunichWithoutAJobShowsTheJobZone", "MunichLoad", 0, false, "Cities/Munich",
                  true},
        EntryCase{"EveryLoadIsTakenOutOfTheName", "LoadMunichLoad", 0, false, "Cities/Munich",
                  true},
        EntryCase{"LandscapePieceHasNoCitiesPrefixAndNoJobZone", "A9Load", 0, false, "A9", false},
        EntryCase{"LandscapePieceLeavesACityJobZoneAlone", "BrennerLoad", 42, true, "Brenner",
                  true},
        EntryCase{"ZoneNamingNoPieceSwitchesNothing", "NowhereLoad", 0, false, "", false},
        EntryCase{"ZoneNamedOnlyLoadSwitchesNothing", "Load", 0, true, "", true}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(LoadMapTest, CityWithoutARepairYardIsStillShown) {
    Make("Map/Cities/Vienna").SetActive(false);
    Enter(Zone("ViennaLoad"), *truck_);
    EXPECT_TRUE(Shown("Cities/Vienna"));
}

// What happened to the zone and its piece after each hook. Between hooks the test flips
// the piece by hand, so that a hook that does nothing is told apart from one that switches
// the piece to the state it already had.
struct Hook {
    bool enters;
    bool isins;
    bool isunl;
    bool shown;
};

TEST_F(LoadMapTest, SwitchesOnAtTheFirstEntryAndOffAtTheFirstExitOnly) {
    LoadMap& zone = Zone("BerlinLoad");
    const std::vector<Hook> hooks = {
        {true, true, false, true},    // first entry switches on
        {true, true, false, false},   // a second entry before leaving does nothing
        {false, false, true, false},  // first exit switches off
        {false, false, true, true},   // a second exit before entering does nothing
        {true, true, false, true},    // the next entry switches on again
        {false, false, true, false},
    };
    GameObject& berlin = Piece("Cities/Berlin");
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        if (i > 0) berlin.SetActive(!berlin.activeSelf());
        if (hooks[i].enters) {
            Enter(zone, *truck_);
        } else {
            Exit(zone, *truck_);
        }
        EXPECT_EQ(zone.isins, hooks[i].isins) << "hook " << i;
        EXPECT_EQ(zone.isunl, hooks[i].isunl) << "hook " << i;
        EXPECT_EQ(berlin.activeSelf(), hooks[i].shown) << "hook " << i;
    }
}

TEST_F(LoadMapTest, ExitWithoutEntrySwitchesOff) {
    Piece("A9").SetActive(true);
    LoadMap& zone = Zone("A9Load");
    Exit(zone, *truck_);
    EXPECT_FALSE(Shown("A9"));
    EXPECT_TRUE(zone.isunl);
}

TEST_F(LoadMapTest, BodiesNotTaggedPlayerAreIgnored) {
    GameObject& car = MakeVehicle("Car", "PlayerTraffic");
    LoadMap& zone = Zone("MunichLoad");
    Enter(zone, car);
    EXPECT_FALSE(Shown("Cities/Munich"));
    EXPECT_FALSE(zone.isins);
    Piece("Cities/Munich").SetActive(true);
    Exit(zone, car);
    EXPECT_TRUE(Shown("Cities/Munich"));
    EXPECT_FALSE(zone.isunl);
}

TEST_F(LoadMapTest, ATaggedColliderCountsWithoutATaggedBody) {
    GameObject& truck = MakeVehicle("Truck2", "Untagged");
    truck.Find("Cab")->SetTag("Player");
    Enter(Zone("A9Load"), truck);
    EXPECT_TRUE(Shown("A9"));
}

// A landscape piece streams in part by part: its children come on one a frame after the
// piece itself, and a part the player has switched off (the grass) stays off.
class LoadMapPartsTest : public LoadMapTest {
  protected:
    LoadMapPartsTest() {
        Make("Map/A9/Grass").SetActive(false);
        Make("Map/A9/Chunk_1");
        Make("Map/A9/Chunk_2");
    }
    // Which of Grass, Chunk_1 and Chunk_2 are on, as "GCC" with '-' for an off one.
    std::string Parts() {
        std::string parts;
        for (const char* part : {"Grass", "Chunk_1", "Chunk_2"})
            parts += Piece(std::string("A9/") + part).activeSelf() ? part[0] : '-';
        return parts;
    }
};

TEST_F(LoadMapPartsTest, DrivingInBringsThePartsOnOneAFrame) {
    LoadMap& zone = Zone("A9Load");
    Enter(zone, *truck_);
    EXPECT_TRUE(Shown("A9"));
    EXPECT_EQ(Parts(), "---");
    Frames(1);
    EXPECT_EQ(Parts(), "-C-");
    Frames(1);
    EXPECT_EQ(Parts(), "-CC");
    EXPECT_EQ(zone.waitingParts(), 0u);
}

TEST_F(LoadMapPartsTest, PartsStillWaitingWhenTheTruckLeavesComeOnAtTheNextEntry) {
    LoadMap& zone = Zone("A9Load");
    Enter(zone, *truck_);
    Frames(1);
    Exit(zone, *truck_);
    Frames(3);
    EXPECT_FALSE(Shown("A9"));
    EXPECT_EQ(Parts(), "-C-");
    Enter(zone, *truck_);
    Frames(2);
    EXPECT_EQ(Parts(), "-CC");
}

// Heard through the trigger: a truck at the zone's edge has driven in, one far inside has been
// put there and needs the whole piece now.
struct ArrivalCase {
    const char* name;
    float x;  // along the 1 km zone about the origin
    const char* partsAtOnce;
};

class LoadMapArrivalTest : public LoadMapPartsTest,
                           public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(LoadMapArrivalTest, ShowsThePartsAtOnceOnlyFarInside) {
    GameObject& zone = world().CreateObject("A9Load");
    zone.AddComponent<BoxCollider>().SetSize({1000, 1000, 1000});
    auto& load = zone.AddComponent<LoadMap>();
    truck_->transform().SetPosition({GetParam().x, 0, 0});
    Enter(load, *truck_);
    EXPECT_EQ(Parts(), GetParam().partsAtOnce);
}

INSTANTIATE_TEST_SUITE_P(Zones, LoadMapArrivalTest,
                         ::testing::Values(ArrivalCase{"AtTheEdge", 495, "---"},
                                           ArrivalCase{"JustWithinTheEdgeBand", 310, "---"},
                                           ArrivalCase{"FarInside", 250, "-CC"},
                                           ArrivalCase{"AtTheCentre", 0, "-CC"}),
                         [](const auto& instance) { return std::string(instance.param.name); });

// A truck already standing in a zone when the scene opens: the piece shows in the first frame,
// before any physics step could report the truck inside. The zone is 10 m a side about the
// origin, turned a quarter round and stretched along x to 40 m where the case says so.
struct StartCase {
    const char* name;
    glm::vec3 truckAt;
    const char* tag;
    bool turned;
    bool shown;
};

class LoadMapStartTest : public LoadMapTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LoadMapStartTest, ATruckInsideAtTheStartShowsThePieceBeforeThePhysicsStep) {
    const StartCase& c = GetParam();
    GameObject& truck = MakeVehicle("Parked", c.tag);
    truck.transform().SetPosition(c.truckAt);
    GameObject& zone = world().CreateObject("A9Load");
    zone.SetActive(false);
    if (c.turned) zone.transform().SetEulerAngles({0, 90, 0});
    auto& box = zone.AddComponent<BoxCollider>();
    box.SetTrigger(true);
    box.SetSize({c.turned ? 40.0f : 10.0f, 10, 10});
    zone.AddComponent<LoadMap>();
    zone.SetActive(true);

    engine().RunFrame(0);  // Start runs; a frame of no time steps no physics

    EXPECT_EQ(Shown("A9"), c.shown);
    EXPECT_EQ(zone.GetComponent<LoadMap>()->isins, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, LoadMapStartTest,
    ::testing::Values(StartCase{"AtTheCentre", {0, 0, 0}, "Player", false, true},
                      StartCase{"JustInsideACorner", {4.9f, -4.9f, 4.9f}, "Player", false, true},
                      StartCase{"JustOutside", {5.1f, 0, 0}, "Player", false, false},
                      StartCase{"AlongATurnedZone", {0, 0, 18}, "Player", true, true},
                      StartCase{"AcrossATurnedZone", {18, 0, 0}, "Player", true, false},
                      StartCase{"NotThePlayer", {0, 0, 0}, "PlayerTraffic", false, false}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(LoadMapTest, EnteringTheZonesAtAPointShowsEveryPieceWhoseZoneHoldsIt) {
    const auto zone = [this](const char* name, float x, bool enabled) {
        GameObject& object = Make(std::string("Map/LoadMap/") + name);
        object.transform().SetPosition({x, 0, 0});
        object.AddComponent<BoxCollider>().SetSize({30, 10, 10});
        object.AddComponent<LoadMap>().SetEnabled(enabled);
    };
    zone("A9Load", 0, true);
    zone("BerlinLoad", 20, true);
    zone("MunichLoad", 60, true);
    zone("BrennerLoad", 10, false);

    LoadMap::EnterZonesAt(world(), {10, 0, 0});

    EXPECT_TRUE(Shown("A9"));
    EXPECT_TRUE(Shown("Cities/Berlin"));
    EXPECT_FALSE(Shown("Cities/Munich"));
    EXPECT_FALSE(Shown("Brenner"));
}

}  // namespace
}  // namespace lh::test
