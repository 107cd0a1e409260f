#pragma once

#include <string_view>

#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace lh {

class Collider;
class Engine;
class FieldReader;
class GameObject;
class Transform;
struct Collision;
struct ComponentType;

// A behaviour attached to a GameObject. The engine calls the hooks below in the order
// described in platform/core/README.md; a component overrides the ones it needs.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // The registered type name ("Text", "JobList"), or "" for a type built only in code.
    std::string_view typeName() const;

    // Defined in GameObject.h.
    template <class T>
    T* GetComponent() const;

    // Starts a timed sequence owned by this component. It runs at once up to its first wait
    // and is resumed after each frame's Update until it ends. Deactivating or destroying the
    // object stops it.
    SequenceId StartCoroutine(Sequence sequence);
    void StopCoroutine(SequenceId id);
    void StopAllCoroutines();

    // Authored fields: a component lists the fields its content may set.
    virtual void Fields(FieldReader& fields);

  protected:
    friend class World;
    friend class EngineHooks;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Physics: a trigger zone reports the other collider entering, staying in (once per physics
    // step) and leaving; a solid contact reports the collision once it starts.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    // Rendering: called on the components of a camera's object around its render.
    virtual void OnPreRender() {}
    virtual void OnPostRender() {}

  private:
    friend class GameObject;
    friend class ComponentRegistry;

    GameObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool hooked_ = false;  // OnEnable has run and OnDisable has not
    bool destroyPending_ = false;
    int dispatchIndex_ = -1;
};

}  // namespace lh
