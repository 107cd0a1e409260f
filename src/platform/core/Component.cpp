/*
 * Connects a component to its surroundings: its owner, the owner's world, and the log and sequence
 * scheduler of the current engine. The owner and the registered type are set from outside, so
 * several methods here handle the absence of one or the other.
 */
#include "platform/core/Component.h"

#include <fmt/format.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/World.h"

namespace lh {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

Engine& Component::engine() const {
    return Engine::Current();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an owner there is no world to tell, so only the flag changes.
    if (owner_) owner_->world().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

std::string_view Component::typeName() const {
    return type_ ? std::string_view(type_->name) : "";
}

SequenceId Component::StartCoroutine(Sequence sequence) {
    if (!owner_ || !owner_->activeInHierarchy()) {
        engine().log().Warning(fmt::format("'{}' is inactive: its timed sequence was not started",
                                           owner_ ? owner_->name() : std::string("?")));
        // Callers get 0 when no sequence was started; the unstarted sequence is dropped.
        return 0;
    }
    return engine().sequences().Start(*this, std::move(sequence));
}

void Component::StopCoroutine(SequenceId id) {
    engine().sequences().Stop(id);
}

void Component::StopAllCoroutines() {
    engine().sequences().StopAll(*this);
}

void Component::Fields(FieldReader&) {}

}  // namespace lh
