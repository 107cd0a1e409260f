/*
 * Follows a delivery from the parked trailer to the payment and the result panel. Complete pays
 * the current job and clears it, and RecoverInterrupted settles a payment that was cut off; the
 * first test kills the store at successive writes to show that a job is paid once or not at all.
 * The panel tests reach the same payment through AutoPark and read the sums, the slowed clock and
 * the level animation. The last tests measure a trailer's angle and distance to its spot, first as
 * plain numbers and then through physics, where standing correctly is enough to finish the job.
 */
#include <gmock/gmock.h>

#include "JobsFixture.h"
#include "jobs/JobCompletion.h"
#include "jobs/JobFunctions.h"
#include "jobs/ParkSpot.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "profile/Prefs.h"

namespace lh::test {
namespace {

void GiveJob(float reward, int km, float cargo) {
    Prefs::Job::SetJobID(2);
    Prefs::Job::SetName("CurtainSide");
    Prefs::Job::SetFrom("Berlin");
    Prefs::Job::SetTo("Leipzig");
    Prefs::Job::SetReward(reward);
    Prefs::Job::SetKm(km);
    Prefs::SetIsTrailerContacted(true);
    Prefs::SetTrailerDamage(cargo);
}

// A store that dies after a number of writes, as the game does when it is killed: what was
// written before is kept, nothing after it arrives.
class DyingStore : public MemoryStore {
  public:
    // The budget is held by reference, so two stores given the same one count their writes
    // together, and the test can cut off or revive both by setting one number.
    explicit DyingStore(int& budget) : budget_(budget) {}
    void SetInt(std::string_view k, int v) override {
        if (Alive()) MemoryStore::SetInt(k, v);
    }
    void SetFloat(std::string_view k, float v) override {
        if (Alive()) MemoryStore::SetFloat(k, v);
    }
    void SetString(std::string_view k, std::string_view v) override {
        if (Alive()) MemoryStore::SetString(k, v);
    }
    void SetBool(std::string_view k, bool v) override {
        if (Alive()) MemoryStore::SetBool(k, v);
    }
    void SetLong(std::string_view k, std::int64_t v) override {
        if (Alive()) MemoryStore::SetLong(k, v);
    }

  private:
    // Each call uses up one write, so ask once per write. Below zero the answer stays false until
    // the budget is set again. Reads are not affected.
    bool Alive() { return budget_-- > 0; }
    int& budget_;
};

struct Profile {
    float money;
    int level, xp, jobs, distance, jobId;
    float earnt;
    // Compares each field exactly, so a half-finished payment matches neither expected profile.
    bool operator==(const Profile&) const = default;
};

Profile Read() {
    // The values are matched by position and must follow the order of the fields in Profile.
    return {Prefs::Money(),          Prefs::Level(),      Prefs::Xp(),        Prefs::CompetedJobs(),
            Prefs::DistanceDriven(), Prefs::Job::JobID(), Prefs::MoneyEarnt()};
}

TEST(JobCompletion, AKillAtAnyWriteLeavesTheJobEitherUnpaidAndCurrentOrPaidExactlyOnce) {
    const Profile unpaid{5000, 1, 900, 4, 1200, 2, 20000};
    // Worked out from the job: 5000 + 1000 + 100 for parking - 40 damage = 6060. 900 + 253
    // experience passes 1000, giving level 2 with 153 left. The distance grows by 200 km and the 5
    // passed to Complete.
    const Profile paid{6060, 2, 153, 5, 1405, 0, 21060};
    // Each round lets one more write through than the last, beginning with a kill before the
    // first.
    for (int writes = 0; writes < 20; ++writes) {
        // Large enough for the preparation below; the real limit is set just before Complete.
        int budget = 1 << 30;
        DyingStore plain(budget), obscured(budget);
        {
            Engine engine(EngineConfig{.contentDir = {}, .seed = 1, .stores = {&plain, &obscured}});
            Prefs::SetMoney(5000);
            Prefs::SetXp(900);
            Prefs::SetCompetedJobs(4);
            Prefs::SetDistanceDriven(1200);
            Prefs::SetMoneyEarnt(20000);
            GiveJob(1000, 200, 0.8f);
            budget = writes;
            JobCompletion::Complete(false, 5);
        }
        budget = 1 << 30;
        Engine restarted(EngineConfig{.contentDir = {}, .seed = 1, .stores = {&plain, &obscured}});
        JobCompletion::RecoverInterrupted();
        const Profile now = Read();
        EXPECT_TRUE(now == unpaid || now == paid)
            << "killed after " << writes << " writes: money " << now.money << ", job " << now.jobId
            << ", level " << now.level << ", xp " << now.xp;
        // Whichever way it ended, no record of the payment may remain, or a later start could act
        // on it again.
        EXPECT_EQ(JobCompletion::PendingRecord(), "");
        if (now == paid) {
            EXPECT_FALSE(Prefs::IsTrailerContacted());
        }
    }
}

TEST(JobCompletion, WithoutACurrentJobNothingIsPaid) {
    TestProfile profile;
    Prefs::SetMoney(100);
    EXPECT_FALSE(JobCompletion::Complete(false, 0).has_value());
    EXPECT_FALSE(JobCompletion::RecoverInterrupted());
    EXPECT_FLOAT_EQ(Prefs::Money(), 100);
}

TEST(JobCompletion, OnePaymentCanRaiseTwoLevels) {
    TestProfile profile;
    GiveJob(14400, 500, 1.0f);  // 100 + 2400 experience
    const auto done = JobCompletion::Complete(false, 0);
    ASSERT_TRUE(done.has_value());
    EXPECT_EQ(done->after.levelsRaised, 2);
    EXPECT_EQ(Prefs::Level(), 3);
    EXPECT_EQ(Prefs::Xp(), 500);
    // 14400 and the parking bonus of 100 on top of the starting 10000; undamaged cargo takes
    // nothing off.
    EXPECT_FLOAT_EQ(Prefs::Money(), 10000 + 14500);
    EXPECT_EQ(Prefs::CompetedJobs(), 1);
    EXPECT_EQ(Prefs::DistanceDriven(), 500);
    EXPECT_FLOAT_EQ(Prefs::MoneyEarnt(), 14500);
}

class ResultPanelTest : public JobsTest {
  protected:
    void SetUp() override {
        Load();
        panel = Below("UI", "JobDone")->GetComponent<JobFunctions>();
        ASSERT_NE(panel, nullptr);
    }
    JobFunctions* panel = nullptr;
};

TEST_F(ResultPanelTest, ParkingByHandPaysTheBonusAndShowsTheSums) {
    Prefs::SetXp(900);
    GiveJob(1000, 200, 0.8f);
    panel->AutoPark(false);
    // 10000 + 1000 + 100 - 40.
    EXPECT_FLOAT_EQ(Prefs::Money(), 11060);
    EXPECT_EQ(Prefs::Level(), 2);
    EXPECT_EQ(Prefs::Xp(), 153);
    EXPECT_EQ(Prefs::Job::JobID(), 0);
    EXPECT_EQ(Prefs::TrailerDamage(), 1);
    EXPECT_EQ(TextOf("UI", "JobDone/Panel/Content/Reward"), "€ 1.000");
    EXPECT_EQ(TextOf("UI", "JobDone/Panel/Content/Park"), "€ 100");
    EXPECT_EQ(TextOf("UI", "JobDone/Panel/Content/Damage"), "€ -40");
    EXPECT_EQ(TextOf("UI", "JobDone/Panel/Content/Total"), "€ 1.060");
    EXPECT_EQ(TextOf("UI", "JobDone/Panel/Content/TotalXP"), "253 XP");
    // The panel still shows the level and experience from before the payment, although Prefs
    // already holds level 2 and 153. The animation starts from these old values.
    EXPECT_EQ(TextOf("UI", "JobDone/Panel/Top/Lvl"), "Lvl 1");
    EXPECT_EQ(TextOf("UI", "JobDone/Panel/Top/XP"), "900 / 1000");
    const int km = Prefs::DistanceDriven();
    // The distance added is not exactly the job's 200 km but may lie from 10 below to 9 above, so
    // the text is compared with the stored value.
    EXPECT_GE(km, 190);
    EXPECT_LE(km, 209);
    EXPECT_EQ(TextOf("UI", "JobDone/Panel/Top/Dist/Text"), std::to_string(km) + " KM");
    EXPECT_TRUE(Below("UI", "JobDone")->activeSelf());

    // The first call cleared the job, so the second finds nothing to pay.
    panel->AutoPark(false);
    EXPECT_FLOAT_EQ(Prefs::Money(), 11060) << "a job is paid once";
}

TEST_F(ResultPanelTest, AutoParkingPaysNoBonus) {
    GiveJob(1000, 200, 0.8f);
    panel->AutoPark(true);
    // 10000 + 1000 - 40, without the 100 for parking by hand.
    EXPECT_FLOAT_EQ(Prefs::Money(), 10960);
    EXPECT_EQ(TextOf("UI", "JobDone/Panel/Content/Park"), "-");
    EXPECT_EQ(TextOf("UI", "JobDone/Panel/Content/ParkXP"), "-");
}

TEST_F(ResultPanelTest, SlowsTheGameAndFillsTheRingThroughEveryLevelGained) {
    GiveJob(14400, 500, 1.0f);
    panel->AutoPark(false);
    Frames(30);
    EXPECT_DOUBLE_EQ(engine().clock().TimeScale(), 0.02);
    // The physics step shrinks with the time scale: 0.02 x 0.02 = 0.0004.
    EXPECT_DOUBLE_EQ(engine().clock().FixedDeltaTime(), 0.0004);
    std::vector<std::string> levels;
    // Ends when the animation does; the limit of 1800 frames keeps a stuck animation from hanging
    // the test.
    for (int frame = 0; frame < 60 * 30 && panel->startAnimate; ++frame) {
        Frames(1);
        const std::string now = TextOf("UI", "JobDone/Panel/Top/Lvl");
        if (levels.empty() || levels.back() != now) levels.push_back(now);
    }
    EXPECT_FALSE(panel->startAnimate);
    // Level 2 must be seen on the way, so the ring fills once for each level instead of jumping to
    // the last.
    EXPECT_THAT(levels, ::testing::ElementsAre("Lvl 1", "Lvl 2", "Lvl 3"));
    EXPECT_EQ(TextOf("UI", "JobDone/Panel/Top/XP"), "500 / 1400");
}

TEST_F(ResultPanelTest, DoublingPaysTheTotalOnceMore) {
    GiveJob(1000, 200, 0.8f);
    panel->AutoPark(false);
    ASSERT_TRUE(Click("UI", "JobDone/Panel/Double"));
    EXPECT_FLOAT_EQ(Prefs::Money(), 10000 + 2 * 1060);
    // The doubled part goes to the balance only; the money earned still counts the total once.
    EXPECT_FLOAT_EQ(Prefs::MoneyEarnt(), 1060);
    EXPECT_EQ(TextOf("UI", "JobDone/Panel/Double/Text"), "Doubled");
    EXPECT_EQ(TextOf("UI", "JobDone/Panel/Content/Total"), "€ 2.120");
    EXPECT_FALSE(Click("UI", "JobDone/Panel/Double"));
    // Calls the method past the dead button, as a video that reports back twice would.
    panel->DoubleReward();
    EXPECT_FLOAT_EQ(Prefs::Money(), 10000 + 2 * 1060) << "a late video callback pays nothing more";
}

TEST_F(ResultPanelTest, ContinueClosesThePanelAndEasesTheGameBackToFullSpeed) {
    GiveJob(1000, 200, 1.0f);
    panel->AutoPark(false);
    Frames(30);
    ASSERT_TRUE(Click("UI", "JobDone/Panel/Continue"));
    EXPECT_FALSE(Below("UI", "JobDone")->activeSelf());
    // Enough frames for the speed to climb back gradually; it must end at exactly 1, not just near
    // it.
    Frames(60 * 10);
    EXPECT_DOUBLE_EQ(engine().clock().TimeScale(), 1.0);
}

TEST(ParkingQuality, OnlyABackedInTrailerNearTheCentreIsParked) {
    struct Row {
        float trailerYaw;
        float distance;
        bool slider;
        float perc;
        bool parked;
    };
    const glm::quat spot = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    const glm::vec3 centre(100, 0, -50);
    // The spot faces 30 degrees, so 210 is fully backed in. 160 is 130 degrees off and still
    // accepted, while 150, at 120 degrees off, is not; -120 is 150 degrees off the short way
    // round. The loss grows with the square of the distance: 1 costs 0.59 and 3 costs 5.29. 95.05
    // is parked, 94.71 is not, and far out the value goes below 0.
    for (const Row& r : {Row{210, 1, true, 99.41f, true}, Row{210, 3, true, 94.71f, false},
                         Row{160, 2.9f, true, 95.05f, true}, Row{30, 0, false, 0, false},
                         Row{150, 0, false, 0, false}, Row{-120, 10, true, 41.18f, false},
                         Row{210, 20, true, -135.29f, false}}) {
        const glm::quat trailer = glm::angleAxis(glm::radians(r.trailerYaw), glm::vec3(0, 1, 0));
        const ParkingQuality q =
            MeasureParking(spot, centre, trailer, centre + glm::vec3(r.distance, 0, 0));
        EXPECT_EQ(q.mode == ParkingQuality::Mode::Slider, r.slider)
            << r.trailerYaw << " at " << r.distance;
        // The 0 in the wrong-way rows only fills the column and is not compared.
        if (r.slider) {
            EXPECT_NEAR(q.perc, r.perc, 0.01f) << r.trailerYaw << " at " << r.distance;
        }
        EXPECT_EQ(q.parked, r.parked) << r.trailerYaw << " at " << r.distance;
    }
}

}  // namespace
}  // namespace lh::test

namespace lh::test {
namespace {

// A trailer standing in the destination's parking spot, as physics reports it.
class ParkingTest : public JobsTest {
  protected:
    void SetUp() override {
        Load();
        GiveJob(1000, 200, 1.0f);
        GameObject& areas = *Below("Areas", "Cities")->parent();
        spot = &world().CreateObject("ParkSpot(Clone)", &areas);
        spot->transform().SetPosition(kSpot);
        spot->AddComponent<BoxCollider>();
        auto* zone = spot->GetComponent<BoxCollider>();
        zone->SetTrigger(true);
        // The spot is not turned, so its length of 16 lies along z, the axis on which PlaceTrailer
        // moves the trailer.
        zone->SetSize({4, 4, 16});
        spot->AddComponent<ParkSpot>();
    }
    // A trailer body at a distance along z from the spot's centre, turned by yaw degrees.
    void PlaceTrailer(float yawDegrees, float distance) {
        GameObject& trailer = world().CreateObject("CurtainSide");
        // The tag sits on the object with the body, while the collider is on a child, so the spot
        // has to get from the collider it touches to the trailer.
        trailer.SetTag("Trailer");
        trailer.transform().SetPosition(kSpot + glm::vec3(0, 0, distance));
        trailer.transform().SetRotation(
            glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
        Rigidbody& body = trailer.AddComponent<Rigidbody>();
        body.SetKinematic(true);
        GameObject& chassis = world().CreateObject("Chassis", &trailer);
        chassis.AddComponent<BoxCollider>().SetSize({2, 2, 8});
    }

    static constexpr glm::vec3 kSpot{50, 0, 50};
    GameObject* spot = nullptr;
};

TEST_F(ParkingTest, ABackedInTrailerOnTheSpotCompletesTheJobWithTheParkingBonus) {
    // Turned by 180 degrees and 1 unit off gives 99.41, which counts as parked. No test code calls
    // AutoPark here; the contact alone must lead to the payment of 1000 + 100.
    PlaceTrailer(180, 1);
    Frames(10);
    EXPECT_EQ(Prefs::Job::JobID(), 0);
    EXPECT_FLOAT_EQ(Prefs::Money(), 11100);
    EXPECT_TRUE(Below("UI", "JobDone")->activeSelf());
    EXPECT_EQ(TextOf("UI", "JobDone/Panel/Content/Park"), "€ 100");
}

TEST_F(ParkingTest, ATrailerFacingTheSpotsWayShowsTheWrongWayNoticeAndNeverCompletes) {
    // Exactly on the centre, so only the angle of 10 degrees can be the reason for the refusal.
    PlaceTrailer(10, 0);
    Frames(10);
    EXPECT_EQ(Prefs::Job::JobID(), 2);
    EXPECT_TRUE(ActiveSelf("UI", "Autopark"));
    EXPECT_TRUE(ActiveSelf("UI", "Autopark/Bg/Wrong"));
    EXPECT_FALSE(ActiveSelf("UI", "Autopark/Bg/Button"));
    EXPECT_FALSE(ActiveSelf("UI", "Autopark/Bg/Slider"));
}

TEST_F(ParkingTest, ABackedInTrailerFurtherOutFillsTheSliderOnly) {
    // At 3 units the value is 94.7, just short of parked, so the slider shows and the job stays
    // open.
    PlaceTrailer(180, 3);
    Frames(10);
    EXPECT_EQ(Prefs::Job::JobID(), 2);
    EXPECT_TRUE(ActiveSelf("UI", "Autopark/Bg/Slider"));
    EXPECT_NEAR(spot->GetComponent<ParkSpot>()->perc, 94.7f, 0.05f);
}

}  // namespace
}  // namespace lh::test
