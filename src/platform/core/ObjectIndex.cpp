/*
 * Files objects under string keys in vectors kept sorted by serial, so Add and Remove find their
 * place by binary search.
 */
#include "platform/core/ObjectIndex.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace lh {

namespace {
bool CreatedBefore(const GameObject* a, const GameObject* b) {
    return a->serial() < b->serial();
}
}  // namespace

void ObjectIndex::Add(std::string_view key, GameObject& object) {
    auto found = lists_.find(key);
    if (found == lists_.end()) {
        found = lists_.emplace(std::string(key), std::vector<GameObject*>{}).first;
    }
    auto& list = found->second;
    list.insert(std::upper_bound(list.begin(), list.end(), &object, CreatedBefore), &object);
}

void ObjectIndex::Remove(std::string_view key, GameObject& object) {
    auto found = lists_.find(key);
    if (found == lists_.end()) return;
    auto& list = found->second;
    auto at = std::lower_bound(list.begin(), list.end(), &object, CreatedBefore);
    // lower_bound yields the first serial not below the object's, so this check makes removing an
    // unlisted object a no-op.
    if (at != list.end() && *at == &object) list.erase(at);
    if (list.empty()) lists_.erase(found);
}

// The span views the stored vector: an Add or Remove under the same key can invalidate it.
std::span<GameObject* const> ObjectIndex::Get(std::string_view key) const {
    auto found = lists_.find(key);
    if (found == lists_.end()) return {};
    return found->second;
}

}  // namespace lh
