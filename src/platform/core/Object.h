#pragma once

#include <memory>

namespace lh {

// Base of everything a Ref can point at. The object's life token dies with it, so every Ref
// to it reads as empty from then on instead of dangling.
class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

  private:
    template <class T>
    friend class Ref;

    const std::shared_ptr<const bool>& LifeToken() const {
        if (!life_) life_ = std::make_shared<const bool>(true);
        return life_;
    }

    mutable std::shared_ptr<const bool> life_;
};

// A weak reference to an engine object: what controllers keep between frames. It yields
// nullptr once the object has been destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object) {
        if (object) life_ = object->LifeToken();
    }

    T* get() const { return life_.expired() ? nullptr : object_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

  private:
    T* object_ = nullptr;
    std::weak_ptr<const bool> life_;
};

}  // namespace lh
