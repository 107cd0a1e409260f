/*
 * Holds the current scene's objects and decides when component hooks run. Attaching a tree
 * registers it in the name and tag indexes, marks its active part and wakes the components there,
 * which puts enabled ones into hooked_, the list the frame passes walk. Components not yet started
 * also wait in pendingStart_, and the passes skip them until RunPendingStarts calls Start. Destroy
 * only queues; FlushDestroyed does the teardown and closes the gaps Unhook left, so it belongs
 * outside the passes. Hooks can change the world while it works, hence the lists of weak
 * references and the flags that are checked again.
 */
#include "platform/core/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SequenceScheduler.h"

namespace lh {

namespace {

// Preorder list of the objects below and including root that pass the filter; the filter
// also decides whether to descend.
template <class Filter>
void CollectTree(GameObject& root, std::vector<Ref<GameObject>>& out, Filter filter) {
    if (!filter(root)) return;
    // The list is a snapshot of weak references, so callers can run hooks over it while the
    // hierarchy changes.
    out.emplace_back(&root);
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        CollectTree(*root.GetChild(i), out, filter);
    }
}

// Splits off the last name of a path: "A/B/C" gives "C" and leaves "A/B".
std::string_view PopLastName(std::string_view& path) {
    const auto slash = path.rfind('/');
    // A single name is its own last name; the emptied path is what ends the loop in ChainMatches.
    if (slash == std::string_view::npos) {
        std::string_view last = path;
        path = {};
        return last;
    }
    std::string_view last = path.substr(slash + 1);
    path = path.substr(0, slash);
    return last;
}

// Checks the names above an object, nearest first: for path "A/B" the parent must be B and the
// grandparent A. An empty path matches any object, or with rootOnly only one without a parent.
bool ChainMatches(const GameObject& object, std::string_view path, bool rootOnly) {
    const GameObject* at = object.parent();
    std::string_view rest = path;
    while (!rest.empty()) {
        const std::string_view name = PopLastName(rest);
        if (name.empty() || !at || at->name() != name) return false;
        at = at->parent();
    }
    return !rootOnly || at == nullptr;
}

// The names of a path, for lookups that anchor at a name in the middle of it.
class PathNames {
  public:
    // False for a path with an empty name in it.
    bool Split(std::string_view path) {
        // count_ is not reset here, so each PathNames takes one path.
        if (path.empty()) return false;
        for (;;) {
            const auto slash = path.find('/');
            const std::string_view name = path.substr(0, slash);
            if (name.empty()) return false;
            if (count_ < kMaxNames) names_[count_] = name;
            ++count_;
            if (slash == std::string_view::npos) break;
            path.remove_prefix(slash + 1);
        }
        // With 26 names, the first 24 fill the array and the last slot is then overwritten by the
        // 26th. The names between are lost, so fits() turns false and FindMatch must not anchor
        // higher up.
        if (count_ > kMaxNames) names_[kMaxNames - 1] = path;  // keep last() right
        return true;
    }

    // Deeper paths than this are only ever matched upwards from their last name.
    bool fits() const { return count_ <= kMaxNames; }
    std::size_t count() const { return fits() ? count_ : kMaxNames; }
    std::string_view operator[](std::size_t i) const { return names_[i]; }
    std::string_view last() const { return names_[count() - 1]; }

    // Compares the names before index with the object's ancestors, from the nearest up. For index
    // 2 the parent must carry name 1 and the grandparent name 0.
    bool MatchesAbove(const GameObject& object, std::size_t index, bool rootOnly) const {
        const GameObject* at = object.parent();
        for (std::size_t i = index; i-- > 0;) {
            if (!at || at->name() != names_[i]) return false;
            at = at->parent();
        }
        return !rootOnly || at == nullptr;
    }

    // The earliest-created match of names [index, count) below object.
    void FindBelow(const GameObject& object, std::size_t index, bool activeOnly,
                   GameObject*& earliest) const {
        for (std::size_t i = 0; i < object.childCount(); ++i) {
            GameObject* child = object.GetChild(i);
            // An inactive child is dropped with all that is below it, since nothing under it can
            // be active in the hierarchy.
            if (child->name() != names_[index] || (activeOnly && !child->activeInHierarchy())) {
                continue;
            }
            if (index + 1 < count_) {
                // The walk follows child order, not creation order, so the lowest serial is kept
                // across all branches and all starting objects.
                FindBelow(*child, index + 1, activeOnly, earliest);
            } else if (!earliest || child->serial() < earliest->serial()) {
                earliest = child;
            }
        }
    }

  private:
    static constexpr std::size_t kMaxNames = 24;
    std::array<std::string_view, kMaxNames> names_;
    std::size_t count_ = 0;
};

}  // namespace

// A scene exists from the start, so attaching roots needs no null check on scene_.
World::World(SequenceScheduler& sequences, const Log& log)
    : sequences_(sequences), log_(log), scene_(std::make_unique<Scene>("")) {}

// Runs while the indexes and lists still exist, because the hooks called here may use them. The
// scheduler must outlive the world, as teardown stops sequences through it.
World::~World() {
    TearDownScene();
}

void World::TearDownScene() {
    // From the last root back, so that each removal is at the end of its lists.
    while (scene_->rootCount() > 0) {
        TearDown(*scene_->GetRoot(scene_->rootCount() - 1));
    }
    FlushDestroyed();
}

// --- objects ------------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, GameObject* parent, bool isRect) {
    return Attach(CreateDetached(std::move(name), isRect), parent);
}

std::unique_ptr<GameObject> World::CreateDetached(std::string name, bool isRect) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), isRect));
    // Numbered at creation rather than on attaching, so serials keep creation order for trees
    // attached late.
    object->serial_ = nextSerial_++;
    return object;
}

GameObject& World::Attach(std::unique_ptr<GameObject> root, GameObject* parent) {
    GameObject& attached = *root;
    attached.parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(root));
    } else {
        scene_->roots_.push_back(std::move(root));
    }
    // Registered before activation, so that the object's own hooks can already look it up.
    Register(attached);
    const bool parentActive = parent ? parent->activeInHierarchy_ : true;
    if (parentActive && attached.activeSelf_) Activate(attached);
    return attached;
}

void World::AttachRoots(std::vector<std::unique_ptr<GameObject>> roots) {
    std::vector<Ref<GameObject>> attached;
    for (auto& root : roots) {
        root->parent_ = nullptr;
        attached.emplace_back(root.get());
        scene_->roots_.push_back(std::move(root));
        // No hook runs in this loop; it only makes every tree findable before Wake.
        Register(*attached.back());
    }
    // A scene's roots wake together: the first root's creation hooks can find the others.
    std::vector<Ref<GameObject>> woken;
    for (const auto& root : attached) {
        if (root && root->activeSelf_ && !root->parent_) MarkActive(*root, woken);
    }
    Wake(woken);
}

void World::AdoptDetached(GameObject& parent, std::unique_ptr<GameObject> child) {
    child->parent_ = &parent;
    parent.children_.push_back(std::move(child));
}

void World::Register(GameObject& root) {
    std::vector<Ref<GameObject>> tree;
    CollectTree(root, tree, [](GameObject&) { return true; });
    // A root without a parent belongs to the current scene; otherwise the whole tree takes over
    // its parent's scene.
    Scene* scene = root.parent_ ? root.parent_->scene_ : scene_.get();
    for (const auto& ref : tree) {
        GameObject& object = *ref;
        object.scene_ = scene;
        object.registered_ = true;
        names_.Add(object.name_, object);
        tags_.Add(object.tag_, object);
        ++objectCount_;
    }
}

void World::Unregister(GameObject& root) {
    std::vector<Ref<GameObject>> tree;
    // Objects that are not registered are left out, which keeps objectCount_ and the indexes in
    // step with what Register added.
    CollectTree(root, tree, [](GameObject& object) { return object.registered_; });
    for (const auto& ref : tree) {
        GameObject& object = *ref;
        names_.Remove(object.name_, object);
        tags_.Remove(object.tag_, object);
        object.registered_ = false;
        --objectCount_;
    }
}

void World::OnRenamed(GameObject& object, std::string_view oldName) {
    if (!object.registered_) return;
    // The object already carries its new name, so its old index entry can only be found through
    // oldName.
    names_.Remove(oldName, object);
    names_.Add(object.name_, object);
}

void World::OnRetagged(GameObject& object, std::string_view oldTag) {
    if (!object.registered_) return;
    tags_.Remove(oldTag, object);
    tags_.Add(object.tag_, object);
}

void World::Destroy(GameObject& object) {
    // The flag keeps an object from being queued twice, and the passes also read it to skip the
    // object's components at once.
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    destroyObjects_.push_back(&object);
}

void World::Destroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    destroyComponents_.push_back(&component);
}

void World::FlushDestroyed() {
    // Destroy hooks may destroy more; refs keep a parent's teardown from leaving its
    // already-listed children dangling.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // The queues are emptied before any hook runs, so whatever a hook destroys lands in fresh
        // lists and is handled by the next round of the loop.
        std::vector<Ref<Component>> components = std::move(destroyComponents_);
        std::vector<Ref<GameObject>> objects = std::move(destroyObjects_);
        destroyComponents_.clear();
        destroyObjects_.clear();
        for (const auto& component : components) {
            if (component) TearDown(*component);
        }
        for (const auto& object : objects) {
            if (object) TearDown(*object);
        }
    }
    // Closing holes moves components to lower slots, so each dispatchIndex_ is rewritten: [A,
    // null, C] becomes [A, C] and C goes from 2 to 1. During a pass this would make the loop miss
    // components.
    if (holes_ > 0) {
        std::erase(hooked_, nullptr);
        for (std::size_t i = 0; i < hooked_.size(); ++i) {
            hooked_[i]->dispatchIndex_ = static_cast<int>(i);
        }
        holes_ = 0;
    }
}

void World::TearDown(GameObject& root) {
    // Disable hooks for the whole tree come first, then destroy hooks, while the objects are still
    // registered and linked.
    if (root.activeInHierarchy_) Deactivate(root);
    std::vector<Ref<GameObject>> tree;
    CollectTree(root, tree, [](GameObject&) { return true; });
    for (const auto& ref : tree) {
        if (!ref) continue;
        for (std::size_t i = 0; i < ref->components_.size(); ++i) {
            Component& component = *ref->components_[i];
            sequences_.StopAll(component);
            // A component that never had Awake gets no OnDestroy either. This also covers objects
            // that were never active.
            if (component.awoken_) component.OnDestroy();
        }
    }
    Unregister(root);
    // Taking ownership out of the parent's list frees the whole subtree when this local goes out
    // of scope.
    auto detached = Detach(root);
}

void World::TearDown(Component& component) {
    // Unhooking must come before the erase below, which frees the component, or hooked_ would keep
    // a dangling pointer.
    if (component.hooked_) Unhook(component);
    sequences_.StopAll(component);
    if (component.awoken_) component.OnDestroy();
    auto& list = component.owner_->components_;
    std::erase_if(list, [&](const auto& owned) { return owned.get() == &component; });
}

std::unique_ptr<GameObject> World::Detach(GameObject& object) {
    auto& siblings = object.parent_ ? object.parent_->children_ : scene_->roots_;
    // Searches from the back because teardown of a scene removes the last root first, which is
    // then found at once.
    const auto at = std::find_if(siblings.rbegin(), siblings.rend(),
                                 [&](const auto& sibling) { return sibling.get() == &object; });
    if (at == siblings.rend()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*at);
    // A reverse iterator's base() is one past its element, so it is advanced first: for the last
    // of 3 siblings, base() alone gives 3 and this gives 2.
    siblings.erase(std::next(at).base());
    object.parent_ = nullptr;
    return owned;
}

// --- activation ---------------------------------------------------------------------------

void World::OnActiveChanged(GameObject& object) {
    if (!object.registered_) return;
    const bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : true;
    // Switching an object on under an inactive parent changes nothing yet; activating the parent
    // picks it up later through MarkActive.
    if (object.activeSelf_ && parentActive && !object.activeInHierarchy_) Activate(object);
    if (!object.activeSelf_ && object.activeInHierarchy_) Deactivate(object);
}

void World::Activate(GameObject& root) {
    std::vector<Ref<GameObject>> woken;
    MarkActive(root, woken);
    Wake(woken);
}

void World::MarkActive(GameObject& root, std::vector<Ref<GameObject>>& woken) {
    CollectTree(root, woken, [](GameObject& object) {
        // Stops at a child that is switched off itself, so its subtree stays asleep, and at one
        // already active, so it is not woken twice.
        if (!object.activeSelf_ || object.activeInHierarchy_) return false;
        object.activeInHierarchy_ = true;
        return true;
    });
}

// Every flag is set before the first hook runs, so hooks see the final state.
void World::Wake(const std::vector<Ref<GameObject>>& woken) {
    for (const auto& ref : woken) {
        // Tested again for every component, as a hook may deactivate the object, free it or add
        // components to it.
        for (std::size_t i = 0; ref && ref->activeInHierarchy_ && i < ref->components_.size();
             ++i) {
            Component& component = *ref->components_[i];
            if (component.destroyPending_) continue;
            // Awake runs once in a component's life; later activations only bring OnEnable.
            if (!component.awoken_) Awaken(component);
            // Read after Awake, which may have disabled the component, hooked it or deactivated
            // its object.
            if (component.enabled_ && !component.hooked_ && ref->activeInHierarchy_) {
                Hook(component);
            }
        }
    }
}

void World::Deactivate(GameObject& root) {
    std::vector<Ref<GameObject>> sleeping;
    CollectTree(root, sleeping, [](GameObject& object) {
        if (!object.activeInHierarchy_) return false;
        // Flags for the whole subtree are cleared before the first OnDisable, so hooks see it
        // inactive throughout.
        object.activeInHierarchy_ = false;
        return true;
    });
    for (const auto& ref : sleeping) {
        for (std::size_t i = 0; ref && i < ref->components_.size(); ++i) {
            Component& component = *ref->components_[i];
            if (component.hooked_) Unhook(component);
            // Sequences end with deactivation and are not taken up again on reactivation.
            // Disabling a component alone leaves them running.
            sequences_.StopAll(component);
        }
    }
}

void World::OnComponentAdded(Component& component) {
    GameObject& owner = *component.owner_;
    // On an inactive object nothing runs now; Wake does the same work when the object becomes
    // active.
    if (!owner.registered_ || !owner.activeInHierarchy_) return;
    Awaken(component);
    if (component.enabled_ && !component.hooked_) Hook(component);
}

void World::OnEnabledChanged(Component& component) {
    GameObject& owner = *component.owner_;
    // Before Awake the change is only stored in enabled_, and Wake reads it afterwards.
    if (!owner.registered_ || !owner.activeInHierarchy_ || !component.awoken_) return;
    if (component.enabled_ && !component.hooked_) Hook(component);
    if (!component.enabled_ && component.hooked_) Unhook(component);
}

void World::Awaken(Component& component) {
    // Set before the call, so that a change of enabled_ inside Awake is acted on by
    // OnEnabledChanged.
    component.awoken_ = true;
    component.Awake();
}

void World::Hook(Component& component) {
    // The state is complete before OnEnable runs, so a component that disables itself there is
    // unhooked correctly.
    component.hooked_ = true;
    component.dispatchIndex_ = static_cast<int>(hooked_.size());
    hooked_.push_back(&component);
    // Enabling, disabling and enabling again before the first Start queues the component twice;
    // RunPendingStarts drops the second entry by its started_ flag.
    if (!component.started_) pendingStart_.push_back(&component);
    component.OnEnable();
}

void World::Unhook(Component& component) {
    component.hooked_ = false;
    // The slot is cleared, not erased, so the indexes of the other components and a pass in
    // progress stay valid.
    hooked_[static_cast<std::size_t>(component.dispatchIndex_)] = nullptr;
    component.dispatchIndex_ = -1;
    ++holes_;
    component.OnDisable();
}

// --- scenes -------------------------------------------------------------------------------

void World::ReplaceScene(std::string name) {
    // The old scene must still be in scene_ here, as its roots are taken from there.
    TearDownScene();
    scene_ = std::make_unique<Scene>(std::move(name));
}

// --- lookups ------------------------------------------------------------------------------

GameObject* World::Find(std::string_view path) const {
    return FindMatch(path, true);
}

GameObject* World::FindIncludingInactive(std::string_view path) const {
    return FindMatch(path, false);
}

GameObject* World::FindMatch(std::string_view path, bool activeOnly) const {
    // A leading slash ties the first name to a root: "/A/B" finds B under a root A, while "A/B"
    // also matches deeper down. A lone "/" leaves an empty path and finds nothing.
    const bool rootOnly = !path.empty() && path.front() == '/';
    if (rootOnly) path.remove_prefix(1);
    PathNames names;
    if (!names.Split(path)) return nullptr;

    // Usually the last name is rare and its objects are checked upwards. When it is common
    // ("Tree", "Text"), a rarer name higher up anchors the search, which then runs down.
    const auto lastNamed = names_.Get(names.last());
    std::size_t anchor = names.count() - 1;
    // For "Canvas/Shop/Text" with 1, 3 and 40 objects, 40 is over the limit of 16, so the search
    // starts at Canvas, index 0. On a tie the choice made so far stays.
    if (lastNamed.size() > kDirectScanLimit && names.fits()) {
        for (std::size_t i = 0; i + 1 < names.count(); ++i) {
            if (names_.Get(names[i]).size() < names_.Get(names[anchor]).size()) anchor = i;
        }
    }
    if (anchor == names.count() - 1) {
        // Works on the path itself and not on the stored names, so it also handles paths too deep
        // for PathNames.
        std::string_view parents = path;
        PopLastName(parents);
        for (GameObject* candidate : lastNamed) {
            if ((candidate->activeInHierarchy_ || !activeOnly) &&
                ChainMatches(*candidate, parents, rootOnly)) {
                return candidate;
            }
        }
        return nullptr;
    }

    GameObject* earliest = nullptr;
    for (GameObject* start : names_.Get(names[anchor])) {
        if (activeOnly && !start->activeInHierarchy_) continue;
        // The names above the anchor are checked upwards here, and those after it downwards by
        // FindBelow.
        if (!names.MatchesAbove(*start, anchor, rootOnly)) continue;
        names.FindBelow(*start, anchor + 1, activeOnly, earliest);
    }
    return earliest;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (GameObject* candidate : tags_.Get(tag)) {
        if (candidate->activeInHierarchy_) return candidate;
    }
    return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (GameObject* candidate : tags_.Get(tag)) {
        if (candidate->activeInHierarchy_) found.push_back(candidate);
    }
    return found;
}

// --- frame passes -------------------------------------------------------------------------

void World::RunPendingStarts() {
    // The list is taken over first, so components hooked by a Start call wait for the next run.
    std::vector<Ref<Component>> starting = std::move(pendingStart_);
    pendingStart_.clear();
    for (const auto& ref : starting) {
        Component* component = ref.get();
        // One that is unhooked now can be dropped, because Hook queues it again as long as it has
        // not started.
        if (!component || component->started_ || !component->hooked_ ||
            component->destroyPending_) {
            continue;
        }
        component->started_ = true;
        component->Start();
    }
}

template <class HookCall>
void World::ForEachHooked(HookCall hook) {
    // Components hooked during the pass join at the end; they are not started yet.
    for (std::size_t i = 0; i < hooked_.size(); ++i) {
        Component* component = hooked_[i];
        // Skips holes, components still waiting for Start, and those destroyed earlier in the
        // frame but not yet torn down.
        if (component && component->started_ && !component->destroyPending_ &&
            !component->owner_->destroyPending_) {
            hook(*component);
        }
    }
}

void World::FixedUpdatePass() {
    ForEachHooked([](Component& c) { c.FixedUpdate(); });
}
void World::UpdatePass() {
    ForEachHooked([](Component& c) { c.Update(); });
}
void World::LateUpdatePass() {
    ForEachHooked([](Component& c) { c.LateUpdate(); });
}
void World::BroadcastApplicationPause(bool paused) {
    ForEachHooked([paused](Component& c) { c.OnApplicationPause(paused); });
}
void World::BroadcastApplicationQuit() {
    ForEachHooked([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace lh
