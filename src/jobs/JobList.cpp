/*
 * Runs the job board of the current city and the panel of the accepted job. RefreshList generates
 * offers and builds a row for each; a click on a row leads to ShowJob, which marks the route and
 * binds the accept button to GetJob. GetJob asks for confirmation, refuses or stores the offer in
 * Prefs, and SetCurrentJobMenu then draws the job from Prefs alone. CancelJob clears the job,
 * takes the penalty and redraws the same panel. Offers are passed around by job ID, and ID 0 means
 * no job.
 */
#include "jobs/JobList.h"

#include <fmt/format.h>

#include <cmath>

#include "drive/Init.h"
#include "drive/RouteNavigation.h"
#include "drive/SceneLookup.h"
#include "drive/navigation/RouteNavigator.h"
#include "jobs/JobCompletion.h"
#include "jobs/JobScene.h"
#include "jobs/OfferGeneration.h"
#include "jobs/OrbitMap.h"
#include "jobs/SetCity.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/FindInScene.h"
#include "platform/core/RectTransform.h"
#include "platform/kits/sky/Sky.h"
#include "platform/kits/spline/Spline.h"
#include "platform/kits/spline/SplineController.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/Prefs.h"
#include "profile/RigTools.h"
#include "vehicle/controls/CameraMouseOrbit.h"
#include "vehicle/dashboard/DashboardInputs.h"
#include "vehicle/dashboard/GameLookups.h"

namespace lh {
namespace {

constexpr const char* kContent = "Jobs/ScrollView/Viewport/Content";
constexpr const char* kNavs = "Assets/MenuNavigation/Navs";
constexpr const char* kPins = "Assets/MenuNavigation/Canvas/Pins";
constexpr const char* kAdOffer =
    " \r\n\r\n <color=green>You can watch an ad to unlock trailer once for free</color>";
// Serves twice in Update: as the step of the spline position per frame and as the smallest
// distance that counts as movement.
constexpr float kMarkerStep = 0.00001f;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A pin dot is a UI image on a screen map and a flat shape on the 3D one.
void SetImageColor(GameObject* object, Color color) {
    if (!object) return;
    if (Image* image = object->GetComponent<Image>()) image->color = color;
    if (MeshRenderer* renderer = object->GetComponent<MeshRenderer>()) {
        renderer->material().SetColor(color);
    }
}

// The driving controller's sky comes first, then another sky in the scene, then the stored time.
// GetJob saves the result as the acceptance time, from which the result panel later works out the
// elapsed time.
std::int64_t ClockTicks(const World& world) {
    if (const Init* init = DrivingController(world); init && init->sky) return init->sky->ticks();
    const Sky* sky = FindInScene<Sky>(world);
    return sky ? sky->ticks() : Prefs::Time();
}

float RouteProgressPercent(const World& world) {
    const Init* init = DrivingController(world);
    const auto* route = init ? init->GetComponent<RouteNavigator>() : nullptr;
    // Without a controller or navigator the progress counts as 0 percent, so the full distance is
    // shown as left.
    return route ? route->_navYuzde : 0.0f;
}

// The dashboard and the camera orbit both deal with the trailer, so they are called again after
// CancelJob has destroyed it.
void RebindAfterTrailerChange(const World& world) {
    if (GameObject* dash = world.Find("UI/DashBoard")) {
        if (auto* inputs = dash->GetComponent<DashboardInputs>()) inputs->SetLabels();
    }
    if (GameObject* camera = SceneLookup::FindWithTag(world, "MainCamera")) {
        if (auto* orbit = camera->GetComponent<CameraMouseOrbit>()) orbit->SetTrailer();
    }
}

}  // namespace

void JobList::Fields(FieldReader& fields) {
    fields("sampleJob", sampleJob)("pinToOrbit", pinToOrbit);
}

void JobList::Awake() {
    // The shuffle has its own generator, seeded from the engine's; GenerateOffers gets both.
    shuffle_.Seed(engine().random().NextBits());
    tractor = BelowRoot(engine().world(), "Assets", "MenuNavigation/Tractor");
    // Either lookup may fail here; SetCurrentJobMenu tries again for whatever is still null.
    if (tractor) sc = tractor->GetComponent<SplineController>();
}

void JobList::OnEnable() {
    GameObject* block = gameObject().Find("Jobs/Header/Block");
    // There is something to resume only when the refresh block is showing with a countdown under
    // way.
    if (wfs == 0 || !block || !block->activeSelf()) return;
    wfs = 3;
    SetTextAt(block, "Text", "3");
    // The countdown starts over from 3. An older one must be stopped first, or two would both
    // lower wfs.
    StopAllCoroutines();
    StartCoroutine(SetBlock());
}

// Places the tractor marker on its route after SetCurrentJobMenu has hidden it. The spline
// position is nudged each frame until the tractor has left tracPos, the place it had before; then
// it is shown and the updates end. This keeps it from appearing at its old place.
void JobList::Update() {
    if (!_update || !sc || !tractor) return;
    sc->SetStartPosition(pos);
    pos += isDirectionCorrect ? kMarkerStep : -kMarkerStep;
    newTracPos = tractor->transform().position();
    if (glm::distance(newTracPos, tracPos) >= kMarkerStep) {
        tractor->SetActive(true);
        _update = false;
    }
}

// --- the board -------------------------------------------------------------------------

TruckList* JobList::Garage() const {
    GameObject* panel = gameObject().parent();
    // The garage is looked up through the parent, as it lies beside the board and not under it.
    GameObject* garage = panel ? panel->Find("Garage/Garage") : nullptr;
    return garage ? garage->GetComponent<TruckList>() : nullptr;
}

GameObject* JobList::Content() const {
    return gameObject().Find(kContent);
}

void JobList::ClearRows() {
    GameObject* content = Content();
    if (!content) return;
    // Going forward by index works because destroyed rows remain children until the frame ends.
    for (std::size_t i = 0; i < content->childCount(); ++i) {
        GameObject* row = content->GetChild(i);
        // Destruction waits for the frame's end; a doomed row must not answer for a new one.
        row->SetName("Removed");
        row->SetActive(false);
        engine().world().Destroy(*row);
    }
}

void JobList::SetList() {
    SetActiveAt(&gameObject(), "Jobs", true);
    if (GameObject* content = Content()) {
        if (RectTransform* rect = content->rectTransform()) rect->anchoredPosition = {0, 0};
    }
    SetActiveAt(&gameObject(), "Company", false);
    SetActiveAt(&gameObject(), "Panel", false);
    const std::string current = Prefs::CurrentCity();
    // Reopening the board in the same city keeps its offers; new ones need a change of city or
    // canRefresh, which is used up here.
    if (!canRefresh && city == current) return;
    canRefresh = false;
    ClearRows();
    // Taken again before the offers are generated, so they are based on the garage's present
    // trailers.
    if (TruckList* garage = Garage()) trailers = garage->Trailers;
    if (!current.empty()) {
        SetActiveAt(&gameObject(), "Jobs/GoToCity", false);
        city = current;
        RefreshList();
    } else {
        SetActiveAt(&gameObject(), "Jobs/GoToCity", true);
    }
}

// Makes new offers without the same-city check of SetList; without a current city the old rows
// stay.
void JobList::Refresh() {
    if (Prefs::CurrentCity().empty()) return;
    ClearRows();
    if (TruckList* garage = Garage()) trailers = garage->Trailers;
    city = Prefs::CurrentCity();
    RefreshList();
}

void JobList::RefreshList() {
    const std::string current = Prefs::CurrentCity();
    if (current.empty()) return;
    const int level = Prefs::Level();
    jobs.clear();
    GameObject* zone = engine().world().Find("Areas/Cities/" + current);
    auto* table = zone ? zone->GetComponent<SetCity>() : nullptr;
    // A city without a SetCity table gets an empty board, as jobs was cleared above.
    if (table) {
        jobs = GenerateOffers(engine().random(), shuffle_, table->jobs, trailers, level, current);
    }

    for (std::size_t k = 0; k < jobs.size(); ++k) {
        AddRow(jobs[k], k, level);
    }
    if (GameObject* content = Content()) {
        if (RectTransform* rect = content->rectTransform()) {
            // The scroll area grows by 170 per row: four offers make it 680 high.
            rect->sizeDelta = {1.0f, 170.0f * static_cast<float>(jobs.size())};
        }
    }
    // The accept button may still be bound to an offer that has just been replaced, so the
    // selection is dropped with it.
    CancelSelection();

    // With refreshedTime at 0 the board fills without a block. Later fills start the countdown and
    // show the block over the header.
    if (refreshedTime == 0) {
        refreshedTime = 1;
        return;
    }
    StartCoroutine(SetBlock());
    SetActiveAt(&gameObject(), "Jobs/Header/Block", true);
    ++refreshedTime;
}

void JobList::AddRow(const Job& offer, std::size_t index, int level) {
    GameObject* content = Content();
    if (!content) return;
    GameObject* row = engine().Instantiate(sampleJob, content);
    if (!row) return;
    row->SetActive(true);
    // The name carries the job ID, and SetRowHighlights finds the selected row by it.
    row->SetName(fmt::format("Job{}", offer.JobID));
    if (RectTransform* rect = row->rectTransform()) {
        // Rows are 168 apart, starting at -175: the third one, index 2, lies at -511.
        rect->anchoredPosition = {25.0f, -175.0f - 168.0f * static_cast<float>(index)};
    }
    SetTextAt(row, "Header/Text", "To " + offer.To);
    SetTextAt(row, "Reward/Value", RigTools::MoneyStr(offer.Reward));
    SetTextAt(row, "Distance/Value", fmt::format("{} KM", offer.Km));
    SetTextAt(row, "Load/Value", offer.Load);
    // An offer of 9000 over 300 km is rated at 30 per km; a distance of 0 gives 0 instead of a
    // division by zero.
    const float perKm = offer.Km != 0 ? offer.Reward / static_cast<float>(offer.Km) : 0.0f;
    SetTextAt(row, "Rating", RigTools::MoneyStr(perKm, true) + " / KM");
    if (level < offer.RequiredLevel) {
        SetTextAt(row, "Lvl/Text", fmt::format("Lvl {}", offer.RequiredLevel));
    } else {
        SetActiveAt(row, "Lvl", false);
    }
    // The mark uses the same two conditions as GetJob: a high enough level and an owned trailer.
    if (level >= offer.RequiredLevel && Prefs::GetTruckBought(offer.Name)) {
        SetActiveAt(row, "IsOk/Ok", true);
        SetActiveAt(row, "IsOk/NotOk", false);
    }
    if (GameObject* picture = row->Find("Trailer")) {
        if (Image* image = picture->GetComponent<Image>()) image->sprite = offer.TrailerSprite;
    }
    if (Button* button = row->GetComponent<Button>()) {
        button->onClick.RemoveAllListeners();
        // The listener keeps the ID and not a pointer to the offer, because a refresh clears jobs.
        const int id = offer.JobID;
        button->onClick.AddListener([self = Ref<JobList>(this), id] {
            if (JobList* list = self.get()) list->ShowJob(id);
        });
    }
}

// Checks unscaled time once per frame, so a slowed game clock doesn't lengthen the wait.
Sequence JobList::WaitForRealTime(float delay) {
    const double until = engine().clock().UnscaledTime() + delay;
    while (engine().clock().UnscaledTime() < until) {
        co_await NextFrame();
    }
}

// One run is one second of the countdown, and it starts the next run itself: 3 becomes 2, 1 and
// then 0. At 0 the block is hidden and the counter and text are set back to 3 for the next
// refresh. The wait is in real seconds.
Sequence JobList::SetBlock() {
    co_await WaitForRealSeconds(1);
    --wfs;
    GameObject* block = gameObject().Find("Jobs/Header/Block");
    SetTextAt(block, "Text", std::to_string(wfs));
    if (wfs != 0) {
        StartCoroutine(SetBlock());
        co_return;
    }
    SetActive(block, false);
    SetTextAt(block, "Text", "3");
    wfs = 3;
}

// --- the current job -------------------------------------------------------------------

const JobList::Job* JobList::GetJobByID(int ID) const {
    // The pointer leads into jobs and is good until the list changes; null means the ID isn't on
    // the board.
    for (const Job& job : jobs) {
        if (job.JobID == ID) return &job;
    }
    return nullptr;
}

void JobList::SetRowHighlights(int selected) {
    GameObject* content = Content();
    if (!content) return;
    const std::string name = fmt::format("Job{}", selected);
    for (std::size_t i = 0; i < content->childCount(); ++i) {
        GameObject* row = content->GetChild(i);
        GameObject* highlight = row->Find("Highlight");
        Image* image = highlight ? highlight->GetComponent<Image>() : nullptr;
        // Each row is set, not just the chosen one, so the previous highlight goes out in the same
        // pass. An ID of 0 matches no offer and clears them all.
        if (image) image->SetEnabled(row->name() == name);
    }
}

void JobList::ShowRoutes(const std::string& from, const std::string& to) {
    GameObject* navs = engine().world().Find(kNavs);
    if (!navs) return;
    for (std::size_t i = 0; i < navs->childCount(); ++i) {
        GameObject* route = navs->GetChild(i);
        // Both city names must occur in the route's name, in either order, so one route serves
        // both directions. The test for an empty start is needed because every name contains the
        // empty string, and ShowRoutes("", "") is meant to hide them all.
        route->SetActive(!from.empty() && Contains(route->name(), to) &&
                         Contains(route->name(), from));
    }
}

void JobList::ResetPins() {
    GameObject* pins = engine().world().Find(kPins);
    if (!pins) return;
    for (std::size_t i = 0; i < pins->childCount(); ++i) {
        SetActiveAt(pins->GetChild(i), "To", false);
        SetActiveAt(pins->GetChild(i), "Image", true);
    }
}

// Selects an offer without accepting it. An unknown ID leaves the present selection alone.
void JobList::ShowJob(int JobID) {
    const Job* offer = GetJobByID(JobID);
    if (!offer) return;
    SetRowHighlights(JobID);
    ShowRoutes(offer->From, offer->To);
    // The pin of the previously chosen destination has to be reset before the new one is marked.
    ResetPins();
    if (GameObject* pin = engine().world().Find(std::string(kPins) + "/" + offer->To)) {
        SetActiveAt(pin, "To", true);
        SetActiveAt(pin, "Image", false);
    }
    if (Button* accept = ButtonAt(&gameObject(), "Jobs/GetJob/Button")) {
        accept->interactable = true;
        accept->onClick.RemoveAllListeners();
        // The first false makes GetJob open its confirmation, so this click doesn't take the job
        // yet.
        accept->onClick.AddListener([self = Ref<JobList>(this), id = offer->JobID] {
            if (JobList* list = self.get()) list->GetJob(id, false, false);
        });
    }
}

// Undoes what ShowJob set up: the accept button, the route, the pins and the row highlight.
void JobList::CancelSelection() {
    if (Button* accept = ButtonAt(&gameObject(), "Jobs/GetJob/Button")) {
        accept->interactable = false;
        accept->onClick.RemoveAllListeners();
    }
    ShowRoutes("", "");
    ResetPins();
    SetRowHighlights(0);
}

// A job normally passes through here twice: with sure false it opens the question, and the Yes
// button calls again with sure true to accept it. An offer the player doesn't qualify for ends in
// the refusal with the video option. After a video, GetJobFromAd calls with both flags true, which
// skips the level and trailer checks and the question.
void JobList::GetJob(int JobID, bool sure, bool isRewarded) {
    const Job* found = GetJobByID(JobID);
    if (!found) return;
    // A copy, so the rest doesn't depend on the entry in jobs staying in place.
    const Job offer = *found;
    // Remembered even when the job is refused, since GetJobFromAd gets no ID of its own.
    lastJobID = JobID;
    const bool levelOk = Prefs::Level() >= offer.RequiredLevel;
    const bool owned = Prefs::GetTruckBought(offer.Name);
    const bool allowed = (levelOk && owned) || isRewarded;
    GameObject& self = gameObject();

    if (allowed && !sure) {
        SetActiveAt(&self, "Jobs/Warn", true);
        SetActiveAt(&self, "Jobs/Warn/Sure", true);
        SetActiveAt(&self, "Jobs/Warn/NotOk", false);
        if (Button* yes = ButtonAt(&self, "Jobs/Warn/Sure/Yes")) {
            // Removes the binding to an offer asked about earlier; without this, Yes would accept
            // that one too.
            yes->onClick.RemoveAllListeners();
            yes->onClick.AddListener([list = Ref<JobList>(this), id = offer.JobID] {
                if (JobList* board = list.get()) board->GetJob(id, true, false);
            });
        }
        return;
    }
    if (allowed) {
        // The whole offer goes into Prefs before SetCurrentJobMenu is called, because the menu
        // reads the job back from there.
        Prefs::Job::SetJobID(JobID);
        SetActiveAt(&self, "Jobs/Warn", false);
        SetActiveAt(&self, "Jobs", false);
        SetActiveAt(&self, "Panel", true);
        Prefs::Job::SetName(offer.Name);
        Prefs::Job::SetFrom(offer.From);
        Prefs::Job::SetTo(offer.To);
        Prefs::Job::SetKm(offer.Km);
        Prefs::Job::SetReward(offer.Reward);
        Prefs::Job::SetTime(ClockTicks(engine().world()));
        Prefs::SetIsTrailerContacted(false);
        // 1 stands for an undamaged trailer, which the panel shows as 0 percent cargo damage.
        Prefs::SetTrailerDamage(1);
        if (Init* init = DrivingController(engine().world())) {
            (void)init->SpawnTrailer();
            if (auto* route = init->GetComponent<RouteNavigation>())
                route->SetNavigation(true, false);
        }
        SetCurrentJobMenu();
        // The city's job zone is hidden while a job runs. CancelJob and the result panel show it
        // again.
        SetJobZoneActive(false);
        return;
    }

    std::string refusal;
    // Three refusals: both conditions missing, the level alone, or, in the last branch, the
    // trailer alone.
    if (!levelOk && !owned) {
        refusal = fmt::format("You need to be Level {} and a trailer suitable for this job{}",
                              offer.RequiredLevel, kAdOffer);
    } else if (!levelOk) {
        refusal =
            fmt::format("You need to be Level {} to get this job{}", offer.RequiredLevel, kAdOffer);
    } else {
        refusal = fmt::format(
            "You don't own a trailer suitable for this job, you can buy this trailer from "
            "garage{}",
            kAdOffer);
    }
    SetTextAt(&self, "Jobs/Warn/NotOk/Text", refusal);
    SetTextAt(&self, "Jobs/Warn/NotOk/Ad/Text", "Watch An Ad");
    if (Button* ad = ButtonAt(&self, "Jobs/Warn/NotOk/Ad")) ad->interactable = true;
    SetActiveAt(&self, "Jobs/Warn", true);
    SetActiveAt(&self, "Jobs/Warn/NotOk", true);
    SetActiveAt(&self, "Jobs/Warn/Sure", false);
}

void JobList::WatchAd() {
    AskForRewardedVideo(engine().world(), "GetJob", gameObject().Find("Jobs/Warn/NotOk/Ad"));
}

// Called in two steps: false swaps the warning for the JobFromAd view, and true closes that view
// and accepts the remembered job.
void JobList::GetJobFromAd(bool getJobNow) {
    if (!getJobNow) {
        SetActiveAt(&gameObject(), "Jobs/Warn", false);
        SetActiveAt(&gameObject(), "Jobs/JobFromAd", true);
        return;
    }
    SetActiveAt(&gameObject(), "Jobs/JobFromAd", false);
    GetJob(lastJobID, true, true);
}

void JobList::SetJobZoneActive(bool active) {
    // Uses the city the player is in now, which need not be the one where the job began.
    const std::string current = Prefs::CurrentCity();
    if (current.empty()) return;
    SetActive(
        BelowRoot(engine().world(), "Map", "Cities/" + current + "/" + current + "Repair/Jobs"),
        active);
}

// Redraws the map and the job panel from Prefs, so it serves after accepting as well as after
// cancelling. Pins and marker are reset first; then a job ID of 0 shows the empty panel and
// returns early, while another ID selects the route, centres the map and fills in the figures.
// Update finishes the work by showing the tractor.
void JobList::SetCurrentJobMenu() {
    World& world = engine().world();
    if (!tractor) tractor = BelowRoot(world, "Assets", "MenuNavigation/Tractor");
    if (tractor) {
        if (!sc) sc = tractor->GetComponent<SplineController>();
        tractor->SetActive(false);
        // The old place is noted while the tractor is hidden; Update shows it again once it has
        // moved away from here.
        tracPos = tractor->transform().position();
    }
    GameObject* view = gameObject().Find("Nav/RawImage");
    orbitNav = view ? view->GetComponent<OrbitMap>() : nullptr;
    if (OrbitMap* map = orbitNav.get()) map->ShowWholeMap();

    const std::string current = Prefs::CurrentCity();
    GameObject* pins = world.Find(kPins);
    if (pins) {
        for (std::size_t i = 0; i < pins->childCount(); ++i) {
            GameObject* pin = pins->GetChild(i);
            SetActiveAt(pin, "To", false);
            SetActiveAt(pin, "Image", true);
            // All dots go back to white before the current city's turns green, so a city left
            // earlier doesn't keep the colour.
            SetImageColor(pin->Find("Image"), Color::FromBytes(255, 255, 255, 255));
        }
        if (!current.empty()) {
            SetImageColor(pins->Find(current + "/Image"), Color::FromBytes(83, 255, 0, 255));
        }
    }
    auto pinAt = [pins](const std::string& name) -> GameObject* {
        return pins ? pins->Find(name) : nullptr;
    };
    GameObject& self = gameObject();
    GameObject* dashJob = world.Find("UI/DashBoard/BottomBg/CurrentJob");

    if (Prefs::Job::JobID() == 0) {
        SetActiveAt(&self, "Panel/NoJob", true);
        SetActiveAt(&self, "Panel/CurrentJob", false);
        if (GameObject* perc = self.Find("Panel/CurrentJob/Perc")) {
            if (Slider* slider = perc->GetComponent<Slider>()) slider->SetValueWithoutNotify(0);
        }
        SetActiveAt(&self, "Panel/CurrentJob/Perc/Fill Area/Fill/Km", false);
        SetActive(tractor.get(), false);
        ShowRoutes("", "");
        if (Text* text = dashJob ? dashJob->GetComponent<Text>() : nullptr) text->text = "";
        if (GameObject* pin = current.empty() ? nullptr : pinAt(current); pin && orbitNav) {
            // The map lies in the x-z plane, so the pin's z serves as the second coordinate;
            // pinToOrbit shifts it to the orbit's position.
            const glm::vec3 at = pin->transform().position();
            orbitNav->CentreOn({at.x + pinToOrbit.x, at.z + pinToOrbit.y}, 50);
        }
        return;
    }

    const std::string from = Prefs::Job::From();
    const std::string to = Prefs::Job::To();
    isDirectionCorrect = false;
    Spline* routeSpline = nullptr;
    if (GameObject* navs = world.Find(kNavs)) {
        for (std::size_t i = 0; i < navs->childCount(); ++i) {
            GameObject* route = navs->GetChild(i);
            const bool match = Contains(route->name(), to) && Contains(route->name(), from);
            route->SetActive(match);
            if (!match) continue;
            routeSpline = route->GetComponent<Spline>();
            // A route whose name begins with the start city is driven forward along its spline,
            // otherwise backward.
            if (route->name().starts_with(from)) isDirectionCorrect = true;
        }
    }
    if (GameObject* pin = pinAt(to)) {
        SetActiveAt(pin, "To", true);
        SetActiveAt(pin, "Image", false);
    }
    if (sc) sc->spline = routeSpline;
    GameObject* toPin = pinAt(to);
    GameObject* fromPin = pinAt(from);
    if (toPin && fromPin && orbitNav) {
        // The view is centred half way between the start and destination pins.
        const glm::vec3 middle =
            (toPin->transform().position() + fromPin->transform().position()) * 0.5f;
        orbitNav->CentreOn({middle.x + pinToOrbit.x, middle.z + pinToOrbit.y}, 50);
    }
    if (sc) sc->axis = isDirectionCorrect ? SplineAxis::Forward : SplineAxis::Backward;

    const int km = Prefs::Job::Km();
    const float reward = Prefs::Job::Reward();
    const float p = RouteProgressPercent(world);
    // The distance left is rounded down: 400 km at 25 percent leaves 400 - 4 * 25 = 300.
    const auto left =
        static_cast<int>(std::floor(static_cast<float>(km) - static_cast<float>(km) / 100.0f * p));
    if (GameObject* perc = self.Find("Panel/CurrentJob/Perc")) {
        if (Slider* slider = perc->GetComponent<Slider>()) slider->SetValueWithoutNotify(p);
    }
    SetTextAt(&self, "Panel/CurrentJob/Perc/Fill Area/Fill/Km", fmt::format("{} KM", left));
    // The label sits inside the filled part of the slider and appears from 15 percent on.
    SetActiveAt(&self, "Panel/CurrentJob/Perc/Fill Area/Fill/Km", p >= 15.0f);
    // Turns the progress into a spline position: at 25 percent it is 0.25 going forward, and |1 -
    // 0.25| = 0.75 going backward, where the trip starts at the far end.
    pos = std::fabs((isDirectionCorrect ? 0.0f : 1.0f) - p / 100.0f);
    // Without a matching spline there is nothing to place the tractor on, and it stays hidden.
    _update = routeSpline != nullptr;

    SetActiveAt(&self, "Panel/NoJob", false);
    SetActiveAt(&self, "Panel/CurrentJob", true);
    const std::string trailerName = Prefs::Job::Name();
    if (TruckList* garage = Garage()) {
        // The stored job holds the trailer's name but no picture, so the picture is found in the
        // garage by that name.
        for (const TruckList::Truck& trailer : garage->Trailers) {
            if (trailer.Name != trailerName) continue;
            GameObject* picture = self.Find("Panel/CurrentJob/Trailer");
            if (Image* image = picture ? picture->GetComponent<Image>() : nullptr) {
                image->sprite = trailer.Image;
            }
        }
    }
    SetTextAt(&self, "Panel/CurrentJob/Path", from + " to " + to);
    SetTextAt(&self, "Panel/CurrentJob/Reward/Value", RigTools::MoneyStr(reward));
    SetTextAt(&self, "Panel/CurrentJob/Km/Value", fmt::format("{} KM", km));
    // A condition of 0.75 shows 25 percent damage. Rounding the condition down makes slight damage
    // visible: 0.999 gives 99 and so 1 percent.
    const int damaged = 100 - static_cast<int>(std::floor(Prefs::TrailerDamage() * 100.0f));
    SetTextAt(&self, "Panel/CurrentJob/CargoDamage/Value", fmt::format("% {}", damaged));
    // Cut to whole money here: 1000 for 300 km shows 3.
    const int perKm = km != 0 ? static_cast<int>(reward / static_cast<float>(km)) : 0;
    SetTextAt(&self, "Panel/CurrentJob/KMP/Value", fmt::format("$ {}", perKm));
    // The announced penalty must match what CancelJob takes, a fifth of the reward: 5000 costs
    // 1000.
    SetTextAt(&self, "Panel/CurrentJob/Warn/Sure/Text",
              "Do you want to Cancel Job \r\nfor a penalty of " +
                  RigTools::MoneyStr(reward / 5.0f) + "?");
    if (Text* text = dashJob ? dashJob->GetComponent<Text>() : nullptr) {
        text->text = "To: " + to + ", " + RigTools::MoneyStr(reward);
    }
}

void JobList::CancelJob() {
    if (Prefs::Job::JobID() == 0) return;
    World& world = engine().world();
    Init* init = DrivingController(world);
    GameObject* truck = init && init->truck ? init->truck.get() : world.FindWithTag("Player");
    SetActiveAt(truck, "Static", true);
    // Cleared before SetCurrentJobMenu runs, which would otherwise draw the cancelled job again.
    // The job's reward and destination stay in Prefs and are still read below, for the penalty and
    // the parking spot.
    Prefs::Job::SetJobID(0);
    if (GameObject* trailer = world.FindWithTag("Trailer")) world.Destroy(*trailer);
    Prefs::SetMoney(Prefs::Money() - Prefs::Job::Reward() / 5.0f);
    SetTextAt(&gameObject(), "Panel/Profile/Panel/Balance", RigTools::MoneyStr(Prefs::Money()));
    Prefs::SetIsTrailerContacted(false);
    RebindAfterTrailerChange(world);
    SetActive(world.Find("Truck/Arrow"), false);
    SetCurrentJobMenu();
    // The job may be cancelled while the truck stands in the delivery area, so an open parking
    // prompt is closed and the parking spot removed as well.
    SetActive(BelowRoot(world, "UI", "Autopark"), false);
    if (GameObject* spot =
            world.Find("Areas/DeliverAreas/" + Prefs::Job::To() + "/ParkSpot(Clone)")) {
        world.Destroy(*spot);
    }
    Prefs::SetTrailerDamage(1);
    // Ends the route and clears its saved progress, as a completed delivery does.
    FinishJob(world);
    SetJobZoneActive(true);
    engine().resources().ReleaseUnused();
}

}  // namespace lh
