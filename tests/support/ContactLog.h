#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace lh::test {

// Writes every physics hook it hears as "<object> <hook> <other object>", in order, into a
// log the test owns; keeps the collisions it is told about.
class ContactLog : public Component {
  public:
    std::vector<std::string>* lines = nullptr;
    std::vector<Collision> collisions;

  protected:
    void OnTriggerEnter(Collider& other) override { Say("enter", other); }
    void OnTriggerStay(Collider& other) override { Say("stay", other); }
    void OnTriggerExit(Collider& other) override { Say("exit", other); }
    void OnCollisionEnter(const Collision& collision) override {
        collisions.push_back(collision);
        Say("collide", *collision.collider);
    }

  private:
    void Say(const std::string& hook, const Collider& other) {
        if (lines) {
            lines->push_back(gameObject().name() + " " + hook + " " + other.gameObject().name());
        }
    }
};

}  // namespace lh::test
