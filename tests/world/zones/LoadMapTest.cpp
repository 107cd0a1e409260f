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

}  // namespace
}  // namespace lh::test
