#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "jobs/JobOffer.h"
#include "menus/TruckList.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"

namespace lh {

class GameObject;
class OrbitMap;
class SplineController;
class TruckList;

// The job board and the current job, on the navigation panel "UI/SettingsPanel/Navigation".
// In a city it lists one offer per destination of the city's table; a row's button selects
// an offer, the accept button takes it (after a confirmation, or a refusal that offers a
// rewarded video), and the current-job panel shows the job until it is delivered or
// cancelled. Paths starting with "Jobs", "Panel", "Company" and "Nav" are below this object.
class JobList : public Component {
  public:
    using Job = JobOffer;

    // --- authored ----------------------------------------------------------------------
    // Row template, instantiated once per offer under "Jobs/ScrollView/Viewport/Content".
    std::string sampleJob = "UI/Jobs/JobRow";
    // From a pin's x and z on the navigation map to the map camera's orbit position.
    glm::vec2 pinToOrbit{-17000.0f, -332.0f};

    // --- state ---------------------------------------------------------------------------
    std::vector<Job> jobs;
    std::vector<TruckList::Truck> trailers;
    int wfs = 3;
    int refreshedTime = 0;
    bool canRefresh = true;
    std::string city;
    int lastJobID = 0;
    Ref<SplineController> sc;
    float pos = 0;
    Ref<OrbitMap> orbitNav;
    Ref<GameObject> tractor;
    glm::vec3 tracPos{0.0f};
    glm::vec3 newTracPos{0.0f};
    bool isDirectionCorrect = false;
    bool _update = false;

    // --- the board ---------------------------------------------------------------------
    // Opens the list; regenerates it only for a new city or the first opening in the scene.
    void SetList();
    // Regenerates the offers and adds their rows.
    void RefreshList();
    // The refresh control: the old rows go before new ones are made.
    void Refresh();
    // The refresh block's countdown, one real second a step.
    Sequence SetBlock();
    Sequence WaitForRealTime(float delay);

    // --- the current job ---------------------------------------------------------------
    void ShowJob(int JobID);
    void CancelSelection();
    // nullptr when this refresh has no such offer.
    const Job* GetJobByID(int ID) const;
    void GetJob(int JobID, bool sure, bool isRewarded);
    void WatchAd();
    void GetJobFromAd(bool getJobNow);
    void SetCurrentJobMenu();
    void CancelJob();

    void Fields(FieldReader& fields) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void ClearRows();
    void AddRow(const Job& offer, std::size_t index, int level);
    void SetJobZoneActive(bool active);
    TruckList* Garage() const;
    GameObject* Content() const;
    void ShowRoutes(const std::string& from, const std::string& to);
    void ResetPins();
    void SetRowHighlights(int selected);

    // Reorders the destination tables; a generator of its own, seeded from the engine's.
    Random shuffle_{0};
};

}  // namespace lh
