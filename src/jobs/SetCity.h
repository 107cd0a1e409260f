#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace lh {

class FieldReader;

// A city's zone ("Areas/Cities/<city>", named after the city): while the player's truck is
// inside it the profile names that city as the current one. It also carries the city's
// destination table, which the job board shuffles in place on every refresh.
class SetCity : public Component {
  public:
    // One destination: the city's enumerator name and the road distance from here in km.
    struct Job {
        std::string City;
        int Km = 0;

        void Fields(FieldReader& fields);
    };

    std::vector<Job> jobs;

    void Fields(FieldReader& fields) override;

  protected:
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    // The truck's colliders inside: one of them switching off (the coupling sphere, say) does
    // not take the truck out of the city.
    int playerColliders_ = 0;
};

}  // namespace lh
