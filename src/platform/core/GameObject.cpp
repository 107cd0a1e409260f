/*
 * Implements the scene tree's structural changes and lookups. Ownership lies in the unique_ptr
 * lists of the parent or scene, while parent_ is a plain back pointer, so a move between lists
 * must update both. Changes to name, tag, activation and components are made on the object first
 * and then announced to the World.
 */
#include "platform/core/GameObject.h"

#include "platform/core/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace lh {

GameObject::GameObject(World& world, std::string name, bool isRect)
    : world_(world),
      name_(std::move(name)),
      serial_(0),
      transform_(isRect ? std::make_unique<RectTransform>(*this)
                        : std::make_unique<Transform>(*this)) {}

// Members are destroyed in reverse order of declaration: the transform first, then the components,
// then the children.
GameObject::~GameObject() = default;

void GameObject::SetName(std::string name) {
    // The old name is kept for the call because the object already carries the new one when the
    // world is told.
    std::string old = std::exchange(name_, std::move(name));
    world_.OnRenamed(*this, old);
}

void GameObject::SetTag(std::string tag) {
    std::string old = std::exchange(tag_, std::move(tag));
    world_.OnRetagged(*this, old);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Only the object's own flag changes here; activeInHierarchy_ is left to the world.
    activeSelf_ = active;
    world_.OnActiveChanged(*this);
}

RectTransform* GameObject::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform_.get());
}

// A linear search among the parent's children. A root yields 0, the same as a first child.
std::size_t GameObject::siblingIndex() const {
    if (!parent_) return 0;
    for (std::size_t i = 0; i < parent_->children_.size(); ++i) {
        if (parent_->children_[i].get() == this) return i;
    }
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const std::size_t from = siblingIndex();
    // The list holds at least this object, so the subtraction cannot wrap. The index counts
    // positions after the move: in A, B, C, D, moving A to 2 gives B, C, A, D, and an index of 9
    // becomes 3, the end.
    index = std::min(index, siblings.size() - 1);
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* at = parent_; at; at = at->parent_) {
        if (at == &ancestor) return true;
    }
    return false;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    // Refusing the object itself and its descendants keeps the tree free of cycles, which the
    // parent walks rely on to end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // The world pose must be read before parent_ changes. Scale is not captured.
    const glm::vec3 position = transform_->position();
    const glm::quat rotation = transform_->rotation();

    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    std::unique_ptr<GameObject> self;
    for (auto at = siblings.begin(); at != siblings.end(); ++at) {
        if (at->get() == this) {
            // Ownership is taken out before the erase, which would otherwise destroy this object.
            self = std::move(*at);
            siblings.erase(at);
            break;
        }
    }
    parent_ = parent;
    auto& destination = parent ? parent->children_ : scene_->roots_;
    destination.push_back(std::move(self));

    if (worldPositionStays) {
        transform_->SetPosition(position);
        transform_->SetRotation(rotation);
    }
    const bool parentActive = parent ? parent->activeInHierarchy_ : true;
    // An object that is switched off itself stays inactive under either parent, so only one with
    // activeSelf_ set can change state. Moving it from an active parent to an inactive one
    // deactivates it.
    if (registered_ && activeSelf_ && parentActive != activeInHierarchy_) {
        if (parentActive) {
            world_.Activate(*this);
        } else {
            world_.Deactivate(*this);
        }
    }
}

GameObject* GameObject::Find(std::string_view path) const {
    GameObject* found = nullptr;
    const auto* level = &children_;
    for (;;) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // An empty step ends the search, so "/a", "a//b" and "a/" all yield nullptr.
        if (name.empty()) return nullptr;
        found = nullptr;
        for (const auto& child : *level) {
            // The first child of a name wins and there is no backtracking: with two children
            // called "a", "a/b" looks only below the first.
            if (child->name_ == name) {
                found = child.get();
                break;
            }
        }
        if (!found || slash == std::string_view::npos) return found;
        path.remove_prefix(slash + 1);
        level = &found->children_;
    }
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    // The owner is set before the world hears of the component, so GetComponent on it already
    // works during that call.
    added.owner_ = this;
    components_.push_back(std::move(component));
    world_.OnComponentAdded(added);
    return added;
}

}  // namespace lh
