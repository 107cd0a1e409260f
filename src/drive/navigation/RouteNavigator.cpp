/*
 * Lays the current job's route as scene objects, measures how far the truck has come along it and
 * clears it when the job ends. SetNavigation lays or shows the route and starts
 * CalculateNavigationLength, which totals the segments, takes up the saved records and starts
 * CalculateLeftLength; that loop calls MeasureProgress at each interval. Records are tied to
 * segments by name alone. The flag _calculatePerc and the ids in sequences_ control the measuring,
 * and restorePending_ holds back ProgressText until the saved records are in navperc.
 */
#include "drive/navigation/RouteNavigator.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "drive/Init.h"
#include "drive/SceneLookup.h"
#include "drive/navigation/NavProgressText.h"
#include "drive/navigation/NavigationNetwork.h"
#include "drive/navigation/NavigationPath.h"
#include "drive/navigation/RouteLine.h"
#include "platform/core/BuildContext.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/Scene.h"
#include "platform/kits/spline/Spline.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/Prefs.h"
#include "profile/RigTools.h"

namespace lh {

namespace {

constexpr const char* kRouteName = "NavigationPath";
constexpr const char* kNetworkTemplate = "Navigation";
constexpr const char* kMapLayer = "Navigation";
constexpr float kRouteLineWidth = 7.0f;
constexpr float kNoProgressMetres = 0.01f;
const Color kRouteLineColor{0.12f, 0.62f, 1.0f, 1.0f};

// Segments with a "-" in the name are laid and drawn but not measured. The total and the covered
// length must both apply this test, or the percentage could not reach 100.
bool Counted(const GameObject& segment) {
    return segment.name().find('-') == std::string::npos;
}

// A segment is reversed if its table says so or its name contains "enter" in any case, so a city's
// "BerlinEnter" piece needs no route table for it.
bool Reversed(const GameObject& segment) {
    if (auto* path = segment.GetComponent<NavigationPath>(); path && !path->IsArrowsStraight)
        return true;
    std::string lower = segment.name();
    // The unsigned char parameter matters: tolower is undefined for negative values, which plain
    // char can hold for non-ASCII letters.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("enter") != std::string::npos;
}

float SplineLength(const GameObject& segment) {
    const auto* spline = segment.GetComponent<Spline>();
    return spline ? spline->Length() : 0.0f;
}

}  // namespace

void RouteNavigator::Awake() {
    World& world = engine().world();
    init_ = GetComponent<Init>();
    // The controller's text is the source when there is a controller; the profile is read only
    // without one.
    savedPercentage_ = init_ ? init_->savedPercentage : Prefs::NavPercentage();
    restorePending_ = !savedPercentage().empty();
    if (GameObject* text = SceneLookup::Find(world, "UI/DashBoard/Nav/Text/KmLeft"))
        KMLeft = text->GetComponent<Text>();
    if (GameObject* text = SceneLookup::Find(world, "UI/DashBoard/InCam/KmLeft"))
        KMLeftInside = text->GetComponent<Text>();
    if (GameObject* dashboard = SceneLookup::Find(world, "UI/DashBoard")) {
        if (GameObject* bar = dashboard->Find("NavPercentage"))
            NavPercImage = bar->GetComponent<Image>();
    }
}

const std::string& RouteNavigator::savedPercentage() const {
    return init_ ? init_->savedPercentage : savedPercentage_;
}

void RouteNavigator::SetSavedPercentage(std::string text) {
    // savedPercentage() prefers the controller's copy, so both are written. This one comes first
    // because the move below gives the text away.
    if (init_) init_->savedPercentage = text;
    savedPercentage_ = std::move(text);
}

// --- laying --------------------------------------------------------------------------------

void RouteNavigator::SetNavigation(bool instantiate, bool setActive) {
    // The records go whichever way the flags stand; CalculateNavigationLength later fills them
    // from the saved text, if there is any.
    navperc.clear();
    if (!instantiate) {
        if (setActive && _navPath) {
            _navPath->SetActive(true);
            // Without this, showing the route twice would leave two measuring sequences running
            // side by side.
            StopMeasuring();
            sequences_.push_back(StartCoroutine(CalculateNavigationLength()));
        }
        return;
    }
    // A route laid anew is not measured until it is shown again.
    _calculatePerc = false;
    StopMeasuring();
    // A route laid while the scene runs is a job just taken: what the last run saved belongs
    // to an earlier job and must not be read into this one.
    if (init_ && init_->isMapSet) {
        SetSavedPercentage("");
        restorePending_ = false;
    }
    // Laying comes after the old sequences are stopped, and before the new one starts, since it
    // replaces the _navPath they walk.
    LayRoute(setActive);
    PlaceParkingSpot();
    if (setActive && _navPath) sequences_.push_back(StartCoroutine(CalculateNavigationLength()));
}

const NavigationNetwork* RouteNavigator::Network() {
    auto file = engine().resources().Template(kNetworkTemplate);
    if (!file) return nullptr;
    // The index is rebuilt only when the resources return another file object. Comparing addresses
    // works because the network shares ownership of its file, so that address cannot be reused
    // meanwhile.
    if (!network_ || &network_->file() != file.value().get())
        network_ = std::make_shared<NavigationNetwork>(file.value(), engine().registry());
    return network_.get();
}

void RouteNavigator::LayRoute(bool shown) {
    Engine& game = engine();
    World& world = game.world();
    if (Scene* scene = world.currentScene()) {
        for (std::size_t i = 0; i < scene->rootCount(); ++i) {
            GameObject* root = scene->GetRoot(i);
            // Roots are matched by name, so a route that _navPath does not point to is removed as
            // well.
            if (root->name() == kRouteName) world.Destroy(*root);
        }
    }
    GameObject& route = world.CreateObject(kRouteName);
    // With the half turn about x and the shift below, a local point (x, y, z) lands at (x, -y - 2,
    // -z) in the world.
    route.transform().SetRotation(Transform::FromEuler(glm::vec3(180.0f, 0.0f, 0.0f)));
    route.transform().SetPosition(glm::vec3(0.0f, -2.0f, 0.0f));
    if (!shown) route.SetActive(false);
    // Set before the template is fetched: if that fails, the route is an empty root whose total is
    // 0, and MeasureProgress reports 0 percent.
    _navPath = &route;

    const NavigationNetwork* network = Network();
    if (!network) return;
    const std::string from = Prefs::Job::From();
    const std::string to = Prefs::Job::To();
    std::vector<NavigationNetwork::Piece> pieces;
    // For a job from Berlin to Prague these are "City/BerlinExit" and "City/PragueEnter". A city
    // without its piece is skipped, and the rest of the route is still laid.
    if (auto exit = network->Find("City/" + from + "Exit")) pieces.push_back(*exit);
    if (auto enter = network->Find("City/" + to + "Enter")) pieces.push_back(*enter);
    const auto& segments = network->RouteSegments(from, to);
    pieces.insert(pieces.end(), segments.begin(), segments.end());

    const int layer = game.settings().NameToLayer(kMapLayer);
    // One material serves all segments and is kept for later routes.
    if (!lineMaterial_) {
        lineMaterial_ = std::make_shared<Material>("Navigation/RouteLine", "Unlit");
        lineMaterial_->SetColor(kRouteLineColor);
    }
    ObjectBuilder builder(world, game.registry(), game.resources(), game.settings());
    for (const NavigationNetwork::Piece& piece : pieces) {
        BuildContext context(network->file().display, BuildContext::Kind::Template,
                             game.registry());
        std::unique_ptr<GameObject> copy =
            builder.BuildObject(*piece.object, piece.pointer, context);
        if (copy) {
            context.AddRoot(*copy);
            context.ResolveDeferred();
        }
        // Tested after the deferred step, so it covers that step too. A piece that fails is left
        // out alone, because each has its own context.
        if (context.failed() || !copy) continue;
        // The suffix becomes part of the record names in the saved progress. Changing it would
        // keep records already saved from matching their segments.
        copy->SetName(copy->name() + "(Clone)");
        GameObject& segment = world.Attach(std::move(copy), &route);
        // The map draws the route only where the map's layer keeps it out of the driver's view.
        if (layer < 0) continue;
        const auto* spline = segment.GetComponent<Spline>();
        if (!spline) continue;
        segment.SetLayer(layer);
        auto& filter = segment.AddComponent<MeshFilter>();
        filter.SetMesh(BuildRouteLine(*spline, kRouteLineWidth));
        auto& renderer = segment.AddComponent<MeshRenderer>();
        renderer.castShadows = false;
        renderer.receiveShadows = false;
        renderer.SetSharedMaterial(lineMaterial_);
    }
}

void RouteNavigator::PlaceParkingSpot() {
    World& world = engine().world();
    GameObject* area = SceneLookup::Find(world, "Areas/DeliverAreas/" + Prefs::Job::To());
    if (!area) return;
    GameObject* point = area->Find("ParkPoint");
    if (!point) return;
    // The spot is created under the destination's area, then moved to its "ParkPoint". If the area
    // or the point is missing, none is placed.
    GameObject* spot = engine().Instantiate("ParkSpot", area);
    if (!spot) return;
    spot->transform().SetPosition(point->transform().position());
    spot->transform().SetRotation(point->transform().rotation());
}

// --- measuring -----------------------------------------------------------------------------

void RouteNavigator::StopMeasuring() {
    // The list holds the opening sequence as well as the loop it starts, so measuring stops at
    // either stage.
    for (SequenceId id : sequences_)
        StopCoroutine(id);
    sequences_.clear();
}

Sequence RouteNavigator::CalculateNavigationLength() {
    co_await WaitForSeconds(kFirstMeasureDelay);
    // The route may have gone during the wait.
    if (!_navPath) co_return;
    _navPercTotalLength = 0;
    for (std::size_t i = 0; i < _navPath->childCount(); ++i) {
        const GameObject& segment = *_navPath->GetChild(i);
        if (Counted(segment)) _navPercTotalLength += SplineLength(segment);
    }
    if (!savedPercentage().empty()) {
        for (NavPercentage& record : NavProgressText::Read(savedPercentage())) {
            // A saved length that says nothing usable is the segment's own length.
            if (record.Lenght <= 0.0f) {
                // If no segment has the record's name, its length stays as read. Such a record is
                // kept in navperc but adds nothing, since MeasureProgress goes through the
                // segments and not the records.
                if (GameObject* segment = _navPath->Find(record.Name))
                    record.Lenght = SplineLength(*segment);
            }
            navperc.push_back(std::move(record));
        }
    }
    // Cleared only now that navperc holds the saved records; from here on ProgressText writes from
    // them.
    restorePending_ = false;
    _calculatePerc = true;
    _percTotatlKm = static_cast<float>(Prefs::Job::Km());
    if (NavPercImage) {
        NavPercImage->SetFillAmount(0.0f);
        NavPercImage->gameObject().SetActive(true);
    }
    // Started after _calculatePerc is set, or the loop would end at once. The first measurement
    // follows one interval later, so the bar stays at 0 until then.
    sequences_.push_back(StartCoroutine(CalculateLeftLength()));
}

Sequence RouteNavigator::CalculateLeftLength() {
    while (_calculatePerc) {
        co_await WaitForSeconds(kMeasureInterval);
        // Tested again because the flag can be cleared during the wait.
        if (!_calculatePerc) co_return;
        MeasureProgress();
    }
}

std::optional<glm::vec3> RouteNavigator::TruckPosition() const {
    // The controller's truck comes first; the object tagged "Player" is used only without it.
    if (init_ && init_->truck) return init_->truck->transform().position();
    if (GameObject* player = engine().world().FindWithTag("Player"))
        return player->transform().position();
    return std::nullopt;
}

void RouteNavigator::MeasureProgress() {
    if (!_navPath) return;
    const std::optional<glm::vec3> truck = TruckPosition();
    if (!truck) return;
    // The sum is built afresh on each pass, so driving back along an unfinished segment lowers the
    // progress again.
    float sum = 0;
    for (std::size_t i = 0; i < _navPath->childCount(); ++i) {
        const GameObject& segment = *_navPath->GetChild(i);
        if (!Counted(segment)) continue;
        auto record = std::find_if(navperc.begin(), navperc.end(), [&](const NavPercentage& r) {
            return r.Name == segment.name();
        });
        const bool known = record != navperc.end();
        // A completed segment counts with its recorded length wherever the truck is now, so it
        // cannot lose progress.
        if (known && record->Completed) {
            sum += record->Lenght;
            continue;
        }
        const auto* spline = segment.GetComponent<Spline>();
        if (!spline || segment.childCount() == 0) continue;
        const bool reversed = Reversed(segment);
        // The truck enters at the segment's first child, or at the last one if the spline runs
        // against the driving direction.
        const GameObject& entry = *segment.GetChild(reversed ? segment.childCount() - 1 : 0);
        // The reach applies only to segments without a record. A started one is measured however
        // far the truck is from its entry, as on a long segment it must be.
        if (!known && glm::distance(entry.transform().position(), *truck) >= kEntryReach) continue;
        const float t = spline->Nearest(spline->WorldToLocal(*truck)).t;
        // On a reversed segment t = 0.25 means that 0.75 of it has been driven.
        const float covered = reversed ? 1.0f - t : t;
        const float length = spline->Length();
        // A truck before the segment's start projects onto the start itself; the nearest-point
        // search only gets within a hair of it, which is no progress.
        if (covered * length <= kNoProgressMetres) continue;
        if (!known) {
            navperc.push_back(NavPercentage{segment.name(), false, length});
            // For a new segment the iterator was end(), and push_back may move the storage, so it
            // is set again before use.
            record = navperc.end() - 1;
        }
        // A 500 m segment is completed from 495 m on. This pass still adds the measured metres;
        // the next one adds the full length.
        if (covered >= kCompletedFraction) record->Completed = true;
        sum += covered * length;
    }
    _navPercFinishedLength = sum;
    // A route with nothing to count has no progress rather than a division by nothing.
    _navYuzde = _navPercTotalLength > 0.0f
                    ? 100.0f - (_navPercTotalLength - sum) / _navPercTotalLength * 100.0f
                    : 0.0f;
    // A 400 km job at 25 percent gives 400 + 25 * (400 / -100) = 300. Rounding down shows 299 as
    // soon as the value falls below 300.
    const float kmLeft = std::floor(_percTotatlKm + _navYuzde * (_percTotatlKm / -100.0f));
    const std::string text = RigTools::NumberStr(kmLeft) + " KM";
    // Only the label of the current view is written; after isInside changes, the other one catches
    // up at the next measurement.
    if (Ref<Text>& label = isInside ? KMLeftInside : KMLeft) label->text = text;
    if (NavPercImage) NavPercImage->SetFillAmount(_navYuzde / 100.0f);
}

// --- saving and the end of the job ------------------------------------------------------------

std::optional<std::string> RouteNavigator::ProgressText() const {
    // No value differs from a text without records: the first means the saved progress is still
    // waiting, the second that nothing has been covered yet.
    if (restorePending_) return std::nullopt;
    return NavProgressText::Write(navperc);
}

void RouteNavigator::EndRoute() {
    // Measuring is stopped before anything is cleared, so no later pass can write the texts or
    // records again.
    _calculatePerc = false;
    StopMeasuring();
    navperc.clear();
    // The profile, the controller and this component each hold the saved text; one left over could
    // be read into the next job.
    Prefs::SetNavPercentage("");
    SetSavedPercentage("");
    restorePending_ = false;
    if (KMLeft) KMLeft->text.clear();
    if (KMLeftInside) KMLeftInside->text.clear();
    _percTotatlKm = 0;
    _navPercTotalLength = 0;
    _navPercFinishedLength = 0;
    _navYuzde = 0;
    if (NavPercImage) NavPercImage->gameObject().SetActive(false);
    if (_navPath) engine().world().Destroy(*_navPath);
    // The empty reference makes MeasureProgress return early until a new route is laid.
    _navPath = nullptr;
}

}  // namespace lh
