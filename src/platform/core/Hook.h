#pragma once
// Process-wide race events. Every handler is registered with its owner and an
// operation name: it can be removed by that name, and it is dropped as soon as
// its owner is destroyed, so a raise never reaches an object of a finished scene.
//
//   Playercontroller::Enableboosteraction.Set(this, "Enableboost", [this] { Enableboost(); });
//   Camerahandler::OnFinishReached.Add(this, "OnFinish", [this] { OnFinish(); });
//   Camerahandler::OnFinishReached.Invoke();
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

namespace detail {
template <class... Args>
struct HookEntry {
  const Object* owner = nullptr;
  std::weak_ptr<const void> life;
  std::string name;
  std::function<void(Args...)> fn;
  bool alive() const { return fn && (owner == nullptr || !life.expired()); }
};
}  // namespace detail

// Holds one handler; setting replaces the previous one.
template <class... Args>
class SingleHook {
 public:
  // owner may be null for a handler that lives as long as the process.
  void Set(const Object* owner, std::string name, std::function<void(Args...)> fn) {
    entry_ = {owner, owner ? owner->LifeToken() : std::weak_ptr<const void>{}, std::move(name),
              std::move(fn)};
  }
  void Remove(const Object* owner, std::string_view name) {
    if (entry_.owner == owner && entry_.name == name) entry_ = {};
  }
  void Clear() { entry_ = {}; }
  bool HasHandler() const { return entry_.alive(); }
  explicit operator bool() const { return HasHandler(); }
  // Calls the handler if there is a live one.
  void Invoke(Args... args) const {
    if (!entry_.alive()) return;
    auto fn = entry_.fn;  // the handler may replace itself
    fn(args...);
  }

 private:
  detail::HookEntry<Args...> entry_;
};

// Holds a list of handlers, called in the order they were added.
template <class... Args>
class MultiHook {
 public:
  void Add(const Object* owner, std::string name, std::function<void(Args...)> fn) {
    Prune();
    entries_.push_back(
        {owner, owner ? owner->LifeToken() : std::weak_ptr<const void>{}, std::move(name), std::move(fn)});
  }
  // Removes one handler registered by owner under name (the latest, as `-=` does).
  void Remove(const Object* owner, std::string_view name) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->owner == owner && it->name == name) {
        entries_.erase(std::next(it).base());
        return;
      }
    }
  }
  void RemoveAll(const Object* owner) {
    std::erase_if(entries_, [&](const auto& e) { return e.owner == owner; });
  }
  void Clear() { entries_.clear(); }
  size_t HandlerCount() const {
    size_t n = 0;
    for (const auto& e : entries_) n += e.alive() ? 1 : 0;
    return n;
  }
  bool HasHandler() const { return HandlerCount() > 0; }
  explicit operator bool() const { return HasHandler(); }
  void Invoke(Args... args) {
    Prune();
    // A handler may add or remove handlers; this raise reaches the ones
    // registered when it began and still alive when their turn comes.
    const auto snapshot = entries_;
    for (const auto& e : snapshot) {
      if (!e.alive() || !Contains(e)) continue;
      e.fn(args...);
    }
  }

 private:
  bool Contains(const detail::HookEntry<Args...>& e) const {
    for (const auto& x : entries_) {
      if (x.owner == e.owner && x.name == e.name) return true;
    }
    return false;
  }
  void Prune() {
    std::erase_if(entries_, [](const auto& e) { return !e.alive(); });
  }
  std::vector<detail::HookEntry<Args...>> entries_;
};

}  // namespace engine
