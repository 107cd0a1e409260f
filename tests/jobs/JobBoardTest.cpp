/*
 * Plays through the job board in the pause menu: listing offers for the current city, refusing or
 * accepting one, unlocking one by video, cancelling and refreshing. The tests press the real
 * buttons or call the JobList behind them, then compare what the panels show with what Prefs has
 * stored, where a job number of 0 means that no job is taken. Offers are generated, so tests that
 * need a certain trailer or level overwrite the first one after the list has been made. A last
 * test, apart from the board, checks how the current city follows the truck's colliders.
 */
#include <gmock/gmock.h>

#include "JobsFixture.h"
#include "jobs/JobList.h"
#include "jobs/ScriptedRewardedVideo.h"
#include "platform/core/RectTransform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "profile/Prefs.h"

namespace lh::test {
namespace {

using ::testing::HasSubstr;

constexpr const char* kNav = "SettingsPanel/Navigation";

class JobBoardTest : public JobsTest {
  protected:
    void SetUp() override {
        // City and trailer are stored before loading, so the board finds them from the start.
        // Tests that need another city change it and call SetList again.
        Prefs::SetCurrentCity("Berlin");
        Prefs::SetTruckBought("CurtainSide");
        Load();
        ASSERT_TRUE(Click("UI", "Pause"));
        board = Below("UI", kNav)->GetComponent<JobList>();
        ASSERT_NE(board, nullptr);
    }
    std::string Nav(const std::string& path) { return std::string(kNav) + "/" + path; }
    std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        GameObject* content = Below("UI", Nav("Jobs/ScrollView/Viewport/Content"));
        for (std::size_t i = 0; i < content->childCount(); ++i) {
            // Children that are switched off do not count as rows.
            if (content->GetChild(i)->activeSelf()) names.push_back(content->GetChild(i)->name());
        }
        return names;
    }
    // The first offer, made to need this trailer and level.
    void ShapeFirstOffer(const std::string& trailer, int level, float reward = 1000) {
        ASSERT_FALSE(board->jobs.empty());
        board->jobs[0].Name = trailer;
        board->jobs[0].RequiredLevel = level;
        board->jobs[0].Reward = reward;
    }

    JobList* board = nullptr;
};

TEST_F(JobBoardTest, TheGamesTemplatesBuildWithoutComplaint) {
    EXPECT_THAT(messages, ::testing::IsEmpty());
    EXPECT_TRUE(Below("UI", "SettingsPanel")->activeSelf());
}

TEST_F(JobBoardTest, OpeningTheListInACityMakesOneRowPerDestination) {
    ASSERT_TRUE(Click("UI", Nav("Panel/NoJob/Button")));
    EXPECT_EQ(board->jobs.size(), 5U);
    Frames(1);
    EXPECT_THAT(RowNames(), ::testing::ElementsAre("Job1", "Job2", "Job3", "Job4", "Job5"));
    EXPECT_TRUE(ActiveSelf("UI", Nav("Jobs")));
    EXPECT_FALSE(ActiveSelf("UI", Nav("Panel")));
    EXPECT_FALSE(ActiveSelf("UI", Nav("Jobs/GoToCity")));
    const auto* content = Below("UI", Nav("Jobs/ScrollView/Viewport/Content"))->rectTransform();
    EXPECT_EQ(content->sizeDelta, glm::vec2(1, 850));
    // The list counts from 0 and the rows from 1, so jobs[1] belongs to Job2.
    const JobOffer& second = board->jobs[1];
    const std::string row = Nav("Jobs/ScrollView/Viewport/Content/Job2/");
    EXPECT_EQ(TextOf("UI", row + "Header/Text"), "To " + second.To);
    EXPECT_EQ(TextOf("UI", row + "Distance/Value"), std::to_string(second.Km) + " KM");
    EXPECT_EQ(Below("UI", Nav("Jobs/ScrollView/Viewport/Content/Job2"))
                  ->rectTransform()
                  ->anchoredPosition,
              glm::vec2(25, -343));
}

TEST_F(JobBoardTest, ReopeningInTheSameCityKeepsTheOffersAndAnotherCityMakesNewOnes) {
    board->SetList();
    Frames(1);
    // A copy, because the board may refill its own list on the next SetList.
    const std::vector<JobOffer> first = board->jobs;
    board->SetList();
    Frames(1);
    ASSERT_EQ(board->jobs.size(), first.size());
    // Rewards serve as the mark of an offer: equal ones in the same order show that the list was
    // not made anew.
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(board->jobs[i].Reward, first[i].Reward);
    EXPECT_EQ(RowNames().size(), 5U);

    Prefs::SetCurrentCity("Leipzig");
    board->SetList();
    Frames(1);
    EXPECT_EQ(board->jobs.size(), 2U);
    EXPECT_THAT(RowNames(), ::testing::ElementsAre("Job1", "Job2"));
}

TEST_F(JobBoardTest, OutsideEveryCityTheListAsksToDriveToOne) {
    // An empty city name is what the truck has while it stands in no zone.
    Prefs::SetCurrentCity("");
    board->SetList();
    EXPECT_TRUE(board->jobs.empty());
    EXPECT_TRUE(ActiveSelf("UI", Nav("Jobs/GoToCity")));
}

TEST_F(JobBoardTest, RowsShowTheLevelNeededAndWhetherTheJobCanBeTaken) {
    struct Row {
        int playerLevel;
    };
    // Joins the CurtainSide from SetUp, so two kinds of trailer are owned and the rows can differ
    // by trailer as well as by level.
    Prefs::SetTruckBought("Container");
    for (const Row& r : {Row{1}, Row{3}, Row{9}, Row{15}}) {
        Prefs::SetLevel(r.playerLevel);
        // Reopening in the same city keeps the offers, so the flag is raised again for each player
        // level.
        board->canRefresh = true;
        board->SetList();
        Frames(1);
        GameObject* content = Below("UI", Nav("Jobs/ScrollView/Viewport/Content"));
        for (const JobOffer& offer : board->jobs) {
            GameObject* row = content->Find("Job" + std::to_string(offer.JobID));
            ASSERT_NE(row, nullptr);
            // A level equal to the required one is enough: at level 3 an offer for level 3 shows
            // no level badge.
            const bool above = r.playerLevel < offer.RequiredLevel;
            EXPECT_EQ(row->Find("Lvl")->activeSelf(), above) << offer.Name;
            if (above) {
                EXPECT_EQ(row->Find("Lvl/Text")->GetComponent<Text>()->text,
                          "Lvl " + std::to_string(offer.RequiredLevel));
            }
            // Both conditions must hold, and exactly one of the two marks is visible: a player of
            // sufficient level without the trailer still gets NotOk.
            const bool ok = !above && Prefs::GetTruckBought(offer.Name);
            EXPECT_EQ(row->Find("IsOk/Ok")->activeSelf(), ok) << offer.Name;
            EXPECT_EQ(row->Find("IsOk/NotOk")->activeSelf(), !ok) << offer.Name;
        }
    }
}

TEST_F(JobBoardTest, AcceptingIsRefusedForTooLowALevelOrATrailerNotOwned) {
    struct Case {
        int level;
        int required;
        const char* trailer;
        const char* refusal;
    };
    board->SetList();
    // One case for each reason: level too low, both level and trailer missing, trailer missing.
    // The refusals have different texts, and each ends with the offer to watch an ad.
    for (const Case& c :
         {Case{3, 5, "CurtainSide", "You need to be Level 5 to get this job"},
          Case{3, 5, "Woods", "You need to be Level 5 and a trailer suitable for this job"},
          Case{6, 5, "Woods",
               "You don't own a trailer suitable for this job, you can buy this trailer from "
               "garage"}}) {
        Prefs::SetLevel(c.level);
        // The same offer is reshaped for each case, which works because a refusal stores no job.
        ShapeFirstOffer(c.trailer, c.required);
        board->ShowJob(1);
        ASSERT_TRUE(Click("UI", Nav("Jobs/GetJob/Button")));
        EXPECT_THAT(TextOf("UI", Nav("Jobs/Warn/NotOk/Text")), HasSubstr(c.refusal));
        EXPECT_THAT(TextOf("UI", Nav("Jobs/Warn/NotOk/Text")),
                    HasSubstr("\r\n\r\n <color=green>You can watch an ad to unlock trailer once "
                              "for free</color>"));
        EXPECT_TRUE(ActiveSelf("UI", Nav("Jobs/Warn/NotOk")));
        EXPECT_FALSE(ActiveSelf("UI", Nav("Jobs/Warn/Sure")));
        EXPECT_EQ(TextOf("UI", Nav("Jobs/Warn/NotOk/Ad/Text")), "Watch An Ad");
        EXPECT_EQ(Prefs::Job::JobID(), 0);
    }
}

TEST_F(JobBoardTest, AnAllowedJobIsTakenOnlyAfterTheConfirmation) {
    Prefs::SetLevel(2);
    board->SetList();
    ShapeFirstOffer("CurtainSide", 1, 2500);
    // Copied after shaping, so that it holds the reward of 2500 and still has the destination once
    // the job is taken.
    const JobOffer offer = board->jobs[0];
    board->ShowJob(1);
    ASSERT_TRUE(Click("UI", Nav("Jobs/GetJob/Button")));
    EXPECT_TRUE(ActiveSelf("UI", Nav("Jobs/Warn/Sure")));
    // The button only opens the question; nothing is stored until Yes is pressed.
    EXPECT_EQ(Prefs::Job::JobID(), 0);

    ASSERT_TRUE(Click("UI", Nav("Jobs/Warn/Sure/Yes")));
    EXPECT_EQ(Prefs::Job::JobID(), 1);
    EXPECT_EQ(Prefs::Job::Name(), "CurtainSide");
    EXPECT_EQ(Prefs::Job::From(), "Berlin");
    EXPECT_EQ(Prefs::Job::To(), offer.To);
    EXPECT_EQ(Prefs::Job::Km(), offer.Km);
    EXPECT_EQ(Prefs::Job::Reward(), 2500);
    EXPECT_FALSE(Prefs::IsTrailerContacted());
    EXPECT_FALSE(ActiveSelf("UI", Nav("Jobs")));
    EXPECT_TRUE(ActiveSelf("UI", Nav("Panel/CurrentJob")));
    EXPECT_EQ(TextOf("UI", Nav("Panel/CurrentJob/Path")), "Berlin to " + offer.To);
    EXPECT_EQ(TextOf("UI", "DashBoard/BottomBg/CurrentJob"), "To: " + offer.To + ", € 2.500");
    // The penalty is a fifth of the reward: 2500 / 5 = 500. Amounts are written with a dot between
    // the thousands.
    EXPECT_EQ(TextOf("UI", Nav("Panel/CurrentJob/Warn/Sure/Text")),
              "Do you want to Cancel Job \r\nfor a penalty of € 500?");
    EXPECT_FALSE(Below("Map", "Cities/Berlin/BerlinRepair/Jobs")->activeSelf())
        << "the job zone hides";
}

TEST_F(JobBoardTest, AWatchedVideoUnlocksARefusedJobWithoutBuyingTheTrailer) {
    Prefs::SetLevel(1);
    board->SetList();
    // Level 15 against a player at level 1, and a trailer that is not owned, so both reasons for
    // refusal apply and the video has to lift both.
    ShapeFirstOffer("Overweight", 15);
    board->GetJob(1, false, false);
    ASSERT_TRUE(Click("UI", Nav("Jobs/Warn/NotOk/Ad")));
    EXPECT_TRUE(ActiveSelf("UI", Nav("Jobs/JobFromAd")));
    EXPECT_FALSE(ActiveSelf("UI", Nav("Jobs/Warn")));
    ASSERT_TRUE(Click("UI", Nav("Jobs/JobFromAd/Button")));
    EXPECT_EQ(Prefs::Job::JobID(), 1);
    EXPECT_EQ(Prefs::Job::Name(), "Overweight");
    // The unlock holds for this job only; the trailer must not end up among those owned.
    EXPECT_FALSE(Prefs::GetTruckBought("Overweight"));
}

TEST_F(JobBoardTest, AVideoThatCannotBeShownSaysSoOnItsButton) {
    // Set before the ad button is pressed, since it decides how the request ends.
    Below("Assets", "Ads/RewardedVideo")->GetComponent<ScriptedRewardedVideo>()->answer =
        "NotLoaded";
    board->SetList();
    ShapeFirstOffer("Overweight", 15);
    board->GetJob(1, false, false);
    ASSERT_TRUE(Click("UI", Nav("Jobs/Warn/NotOk/Ad")));
    EXPECT_EQ(TextOf("UI", Nav("Jobs/Warn/NotOk/Ad/Text")), "Ad not loaded");
    // The button stops taking clicks after the failure, so the same request cannot be repeated
    // from it.
    EXPECT_FALSE(Click("UI", Nav("Jobs/Warn/NotOk/Ad")));
    EXPECT_EQ(Prefs::Job::JobID(), 0);
}

TEST_F(JobBoardTest, CancellingTakesAFifthOfTheRewardEvenIntoTheRed) {
    struct Case {
        float money, reward, after;
    };
    // A fifth of 1000 is 200: 10000 drops to 9800 and 150 to -50. With no money at all, a reward
    // of 2500 leaves -500, so the balance is not held at 0.
    for (const Case& c : {Case{10000, 1000, 9800}, Case{150, 1000, -50}, Case{0, 2500, -500}}) {
        Prefs::SetMoney(c.money);
        Prefs::Job::SetJobID(3);
        Prefs::Job::SetReward(c.reward);
        Prefs::Job::SetTo("Leipzig");
        Prefs::SetIsTrailerContacted(true);
        Prefs::SetTrailerDamage(0.5f);
        // Switched off as it is while a job runs, so that finding it active later is the work of
        // CancelJob.
        Below("Map", "Cities/Berlin/BerlinRepair/Jobs")->SetActive(false);
        board->CancelJob();
        EXPECT_FLOAT_EQ(Prefs::Money(), c.after) << c.money << " - " << c.reward << " / 5";
        EXPECT_EQ(Prefs::Job::JobID(), 0);
        EXPECT_FALSE(Prefs::IsTrailerContacted());
        // 1 stands for undamaged cargo, so the 0.5 set above must not carry over into the next
        // job.
        EXPECT_EQ(Prefs::TrailerDamage(), 1);
        EXPECT_FLOAT_EQ(Prefs::MoneySpent(), 0) << "the penalty is not spending";
        EXPECT_TRUE(ActiveSelf("UI", Nav("Panel/NoJob")));
        EXPECT_TRUE(Below("Map", "Cities/Berlin/BerlinRepair/Jobs")->activeSelf());
    }
    // The last case left the balance at -500 and no job, so a second call must change nothing.
    board->CancelJob();
    EXPECT_FLOAT_EQ(Prefs::Money(), -500) << "no job, no penalty";
}

TEST_F(JobBoardTest, TheSecondRefreshAfterOpeningFromTheJobZoneIsBlockedForThreeRealSeconds) {
    // Starts the count from zero: SetList brings it to 1 without blocking, and the press on
    // Refresh is the second one, which does block.
    board->refreshedTime = 0;
    board->SetList();
    EXPECT_EQ(board->refreshedTime, 1);
    EXPECT_FALSE(ActiveSelf("UI", Nav("Jobs/Header/Block")));
    ASSERT_TRUE(Click("UI", Nav("Jobs/Header/Refresh")));
    EXPECT_TRUE(ActiveSelf("UI", Nav("Jobs/Header/Block")));
    // With game time standing still, a countdown on game time would never end, so it has to run on
    // real time.
    EXPECT_EQ(engine().clock().TimeScale(), 0) << "the pause panel is open";
    std::vector<std::string> seen;
    // Four seconds at 60 frames each, one more than the block lasts. Only changes of the text are
    // collected, and the last \"3\" is the text put back for the next block.
    for (int frame = 0; frame < 4 * 60; ++frame) {
        Frames(1);
        const std::string now = TextOf("UI", Nav("Jobs/Header/Block/Text"));
        if (seen.empty() || seen.back() != now) seen.push_back(now);
    }
    EXPECT_THAT(seen, ::testing::ElementsAre("3", "2", "1", "3"));
    EXPECT_FALSE(ActiveSelf("UI", Nav("Jobs/Header/Block")));
    Frames(1);
    EXPECT_EQ(RowNames().size(), 5U) << "a refresh replaces the rows";
}

}  // namespace
}  // namespace lh::test

namespace lh::test {
namespace {

class CityZoneTest : public JobsTest {};

// The truck is a body of several colliders; one of them switching off inside the city (the
// coupling sphere) must not take it out of the city.
TEST_F(CityZoneTest, TheCurrentCityIsTheZoneTheTrucksBodyIsIn) {
    Load();
    GameObject* berlin = Below("Areas", "Cities/Berlin");
    // With a size of 100 centred on the origin the zone reaches 50 units each way, so x = 500 lies
    // outside and x = 10 inside.
    berlin->transform().SetPosition({0, 0, 0});
    BoxCollider& zone = berlin->AddComponent<BoxCollider>();
    zone.SetTrigger(true);
    zone.SetSize({100, 20, 100});

    GameObject& truck = world().CreateObject("Renault");
    truck.SetTag("Player");
    truck.transform().SetPosition({500, 0, 0});
    // A kinematic body stays where the test puts it instead of falling or being pushed.
    truck.AddComponent<Rigidbody>().SetKinematic(true);
    GameObject& cab = world().CreateObject("Cab", &truck);
    // The colliders sit on children of the object that has the body, so both count as parts of the
    // one truck.
    cab.AddComponent<BoxCollider>().SetSize({2, 2, 4});
    GameObject& sphere = world().CreateObject("ConnectCollider", &truck);
    sphere.AddComponent<BoxCollider>().SetSize({1, 1, 1});
    Frames(3);
    EXPECT_EQ(Prefs::CurrentCity(), "");

    truck.transform().SetPosition({10, 0, 10});
    Frames(3);
    EXPECT_EQ(Prefs::CurrentCity(), "Berlin");
    // The cab is still inside. Clearing the city when any single collider leaves would fail here.
    sphere.SetActive(false);
    Frames(3);
    EXPECT_EQ(Prefs::CurrentCity(), "Berlin");
    truck.transform().SetPosition({500, 0, 0});
    Frames(3);
    EXPECT_EQ(Prefs::CurrentCity(), "");
}

}  // namespace
}  // namespace lh::test
