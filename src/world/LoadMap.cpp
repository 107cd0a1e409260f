#include "world/LoadMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>

#include "platform/base/SystemMemory.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/model/ModelLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Renderer.h"
#include "profile/Prefs.h"
#include "world/PlayerContact.h"

namespace lh {
namespace {

constexpr std::string_view kLoad = "Load";
constexpr std::array<std::string_view, 9> kCities = {
    "Berlin", "Bremen", "Leipzig", "Frankfurt", "Prague", "Munich", "Milan", "Venice", "Vienna"};

std::string PiecePath(const std::string& piece) {
    return LoadMap::IsCity(piece) ? "Cities/" + piece : piece;
}

}  // namespace

std::string LoadMap::PieceName() const {
    std::string name = gameObject().name();
    for (std::size_t at = name.find(kLoad); at != std::string::npos; at = name.find(kLoad, at)) {
        name.erase(at, kLoad.size());
    }
    return name;
}

bool LoadMap::IsCity(std::string_view pieceName) {
    return std::find(kCities.begin(), kCities.end(), pieceName) != kCities.end();
}

GameObject* LoadMap::FindPiece() const {
    const std::string piece = PieceName();
    if (piece.empty()) return nullptr;
    GameObject* map = engine().world().Find("Map");
    return map ? map->Find(PiecePath(piece)) : nullptr;
}

void LoadMap::Enter() {
    Show(true);
}

void LoadMap::Show(bool gradually) {
    if (!isins) {
        if (GameObject* piece = FindPiece()) {
            const std::string name = PieceName();
            if (gradually && !IsCity(name) && !piece->activeSelf()) {
                // The parts that were on go off while the piece is still off (no hooks run),
                // and come back one a frame; parts switched off on purpose (the grass when the
                // player has it off) stay off.
                for (std::size_t i = 0; i < piece->childCount(); ++i) {
                    GameObject* part = piece->GetChild(i);
                    if (!part->activeSelf()) continue;
                    part->SetActive(false);
                    waiting_.emplace_back(part);
                }
            }
            piece->SetActive(true);
            if (IsCity(name)) {
                if (GameObject* jobs = piece->Find(name + "Repair/Jobs")) {
                    jobs->SetActive(Prefs::Job::JobID() == 0);
                }
            }
        }
        // The piece just shown holds what it draws; whatever the pieces switched off held
        // alone can go.
        ReleaseUnused();
    }
    if (!gradually) {
        for (const Ref<GameObject>& part : waiting_) {
            if (part) part->SetActive(true);
        }
        waiting_.clear();
    }
    isins = true;
    isunl = false;
}

void LoadMap::Update() {
    // Parts still waiting when the truck left stay waiting, off, for the next entry.
    if (!isins || (waiting_.empty() && !partShown_)) return;
    // The part before has been drawn once: the renderer and the colliders hold their own
    // copies of its meshes now, so the model files they were read from can go (the last
    // part's too, a frame after it came on).
    if (auto* models = engine().Get<ModelLibrary>()) models->ReleaseUnused();
    partShown_ = false;
    if (waiting_.empty()) return;
    const Ref<GameObject> part = waiting_.front();
    waiting_.erase(waiting_.begin());
    if (part) part->SetActive(true);
    partShown_ = true;
}

void LoadMap::Exit() {
    if (isunl) {
        isins = false;
        return;
    }
    if (GameObject* piece = FindPiece()) {
        piece->SetActive(false);
        // The piece's objects have let go of their meshes: what no other piece shares goes
        // now rather than when the next piece comes on, which may be kilometres later.
        ReleaseUnused();
    }
    isins = false;
    isunl = true;
}

void LoadMap::ReleaseUnused() {
    engine().resources().ReleaseUnused();
    // Meshes only switched-off objects showed; they come back from their files when their
    // piece does.
    std::size_t released = 0;
    if (auto* renderer = engine().Get<Renderer>())
        released = renderer->assets().ReleaseUnusedMeshes();
    if (auto* models = engine().Get<ModelLibrary>()) models->ReleaseUnused();
    // A piece's meshes are many megabytes: without this the process only grows along a drive.
    if (released > 0) ReturnFreeMemoryToSystem();
}

float LoadMap::Depth(glm::vec3 position) const {
    const auto* box = GetComponent<BoxCollider>();
    if (!box) return -1;
    const glm::vec3 local =
        glm::abs(gameObject().transform().InverseTransformPoint(position) - box->center());
    const glm::vec3 inside = box->size() * 0.5f - local;
    return std::min({inside.x, inside.y, inside.z});
}

bool LoadMap::Contains(glm::vec3 position) const {
    return Depth(position) >= 0;
}

void LoadMap::EnterZonesAt(World& world, glm::vec3 position) {
    GameObject* map = world.Find("Map");
    if (!map) return;
    for (LoadMap* zone : map->GetComponentsInChildren<LoadMap>()) {
        if (zone->enabled() && zone->Contains(position)) zone->Show(false);
    }
}

void LoadMap::Start() {
    for (GameObject* player : engine().world().FindAllWithTag("Player")) {
        if (Contains(player->transform().position())) {
            Show(false);
            return;
        }
    }
}

void LoadMap::Fields(FieldReader& fields) {
    fields("isins", isins)("isunl", isunl);
}

void LoadMap::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other)) return;
    // A truck driving in is heard at the zone's edge, far from its piece: the piece has time
    // to come on part by part. One put down deep inside (towed to a yard, a restart) needs it
    // now.
    constexpr float kDrivingInDepth = 200;
    Show(Depth(other.transform().position()) < kDrivingInDepth);
}

void LoadMap::OnTriggerExit(Collider& other) {
    if (IsPlayer(other)) Exit();
}

}  // namespace lh
