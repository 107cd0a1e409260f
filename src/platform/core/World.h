#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/ObjectIndex.h"

namespace lh {

class Component;
class GameObject;
class Log;
class Scene;
class SequenceScheduler;

// Every live object of the running game, the indexes that find them, and the lifecycle
// rules: which hooks run when objects are created, activated, enabled and destroyed.
class World {
  public:
    World(SequenceScheduler& sequences, const Log& log);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- objects --------------------------------------------------------------------------
    // A new active object under parent, or a root of the current scene for nullptr.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr, bool isRect = false);
    // A new object that belongs to no scene yet and runs no hooks, for builders. Attach
    // makes a detached tree part of the world.
    std::unique_ptr<GameObject> CreateDetached(std::string name, bool isRect = false);
    GameObject& Attach(std::unique_ptr<GameObject> root, GameObject* parent);
    // Makes several detached trees roots of the current scene. All are findable before the
    // first of their hooks runs, as a loaded scene's objects must be.
    void AttachRoots(std::vector<std::unique_ptr<GameObject>> roots);
    // Puts a detached object under another detached one, as builders assemble trees.
    void AdoptDetached(GameObject& parent, std::unique_ptr<GameObject> child);

    // Deferred to the end of the frame: the object stays findable until then.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void FlushDestroyed();

    // --- scenes ---------------------------------------------------------------------------
    Scene* currentScene() const { return scene_.get(); }
    // Tears the current scene down (disable, then destroy hooks) and starts an empty one.
    void ReplaceScene(std::string name);

    // --- lookups --------------------------------------------------------------------------
    // The first active object, in creation order, whose name and its parents' names read
    // downwards end with the slash-separated path.
    GameObject* Find(std::string_view path) const;
    // The same match over inactive objects too, for tools that inspect the scene.
    GameObject* FindIncludingInactive(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    std::size_t objectCount() const { return objectCount_; }

    // --- frame passes ---------------------------------------------------------------------
    void RunPendingStarts();
    void FixedUpdatePass();
    void UpdatePass();
    void LateUpdatePass();
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

  private:
    friend class GameObject;
    friend class Component;

    template <class Hook>
    void ForEachHooked(Hook hook);

    // Objects with the path's last name that a lookup checks one by one before it looks for a
    // rarer name to start from.
    static constexpr std::size_t kDirectScanLimit = 16;
    GameObject* FindMatch(std::string_view path, bool activeOnly) const;
    void Register(GameObject& root);
    void Unregister(GameObject& root);
    void OnRenamed(GameObject& object, std::string_view oldName);
    void OnRetagged(GameObject& object, std::string_view oldTag);

    void OnActiveChanged(GameObject& object);
    void OnComponentAdded(Component& component);
    void OnEnabledChanged(Component& component);
    void Activate(GameObject& root);
    void MarkActive(GameObject& root, std::vector<Ref<GameObject>>& woken);
    void Wake(const std::vector<Ref<GameObject>>& woken);
    void Deactivate(GameObject& root);
    void Awaken(Component& component);
    void Hook(Component& component);
    void Unhook(Component& component);
    void TearDownScene();
    void TearDown(GameObject& root);
    void TearDown(Component& component);
    std::unique_ptr<GameObject> Detach(GameObject& object);

    SequenceScheduler& sequences_;
    const Log& log_;
    std::unique_ptr<Scene> scene_;
    ObjectIndex names_;
    ObjectIndex tags_;
    std::size_t objectCount_ = 0;
    std::uint64_t nextSerial_ = 1;

    // Components whose OnEnable has run, in that order; removed ones leave a hole that the
    // end of the frame closes, so a pass may safely enable and disable as it goes.
    std::vector<Component*> hooked_;
    std::size_t holes_ = 0;
    // Weak, because a scene change can free what is waiting here before the list is read.
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
};

}  // namespace lh
