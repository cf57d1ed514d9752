#pragma once
// Identity and lifetime of engine objects, and Ref<T>: a handle that reads as
// empty once its target is destroyed, so a stale reference is a null check.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // Shared with every Ref to this object; expires when the object is deleted.
  std::weak_ptr<const void> LifeToken() const { return life_; }
  // Destroy() was called; the object goes at the end of the frame.
  bool IsDestroyPending() const { return destroyPending_; }

 protected:
  friend class Scene;
  bool destroyPending_ = false;

 private:
  std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) life_ = static_cast<const Object*>(p)->LifeToken();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { *this = Ref(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> life_;
};

}  // namespace engine
