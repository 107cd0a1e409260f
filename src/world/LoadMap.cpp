#include "world/LoadMap.h"

#include <algorithm>
#include <array>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/model/ModelLibrary.h"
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
    if (!isins) {
        if (GameObject* piece = FindPiece()) {
            piece->SetActive(true);
            const std::string name = PieceName();
            if (IsCity(name)) {
                if (GameObject* jobs = piece->Find(name + "Repair/Jobs")) {
                    jobs->SetActive(Prefs::Job::JobID() == 0);
                }
            }
        }
        // The piece just shown holds what it draws; whatever the pieces switched off held
        // alone can go.
        engine().resources().ReleaseUnused();
        if (auto* models = engine().Get<ModelLibrary>()) models->ReleaseUnused();
    }
    isins = true;
    isunl = false;
}

void LoadMap::Exit() {
    if (isunl) {
        isins = false;
        return;
    }
    if (GameObject* piece = FindPiece()) piece->SetActive(false);
    isins = false;
    isunl = true;
}

void LoadMap::Fields(FieldReader& fields) {
    fields("isins", isins)("isunl", isunl);
}

void LoadMap::OnTriggerEnter(Collider& other) {
    if (IsPlayer(other)) Enter();
}

void LoadMap::OnTriggerExit(Collider& other) {
    if (IsPlayer(other)) Exit();
}

}  // namespace lh
