/*
 * Builds and tears down scene objects, wakes their components and keeps the cached active flag in
 * step with the hierarchy. Attach wakes a component at once in a live scene, but during a build or
 * on an inactive object it only stores and registers it. SetActive leaves the disabling and waking
 * passes to the scene, and the static lookups search the active scene before the persistent one.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string n, std::unique_ptr<Transform> t)
    : name(std::move(n)), scene_(scene), transform_(t ? std::move(t) : std::make_unique<Transform>(this)) {
  transform_->owner_ = this;
}

GameObject::~GameObject() {
  // Components go first, newest last added first, while the transform still exists.
  while (!components_.empty()) components_.pop_back();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->gameObject_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (scene_) scene_->Register(raw);
  if (scene_ && scene_->live() && !scene_->building() && activeInHierarchy_) {
    raw->awoken_ = true;
    raw->Awake();
    // Awake may have disabled, deactivated or destroyed the component, or already enabled it, so
    // the conditions are checked again before OnEnable.
    if (raw->enabled_ && !raw->enabledCalled_ && activeInHierarchy_ && !raw->IsDestroyPending()) {
      raw->RunOnEnable();
    }
    scene_->QueueStart(raw);
  }
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* p = transform_->parent();
  // The parent's cached value stands for all ancestors, because the walk refreshes each parent
  // before its children.
  const bool active = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  if (active != activeInHierarchy_) ++Component::activityChanges_;
  activeInHierarchy_ = active;
  for (Transform* c : transform_->children()) c->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  const bool wasActive = activeInHierarchy_;
  if (!active && wasActive && scene_ && scene_->live()) {
    // OnDisable runs while the object still reads as active, as engines do.
    scene_->DeactivateTree(*this);
  }
  activeSelf_ = active;
  RefreshActiveInHierarchy();
  // Under an inactive parent only the object's own flag changes, and nothing is woken.
  if (active && activeInHierarchy_ && !wasActive && scene_ && scene_->live() && !scene_->building()) {
    scene_->Wake(*this);
  }
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  Engine* e = Engine::TryGet();
  if (!e) return nullptr;
  if (e->scenes().hasActiveScene()) {
    if (GameObject* g = e->scenes().GetActiveScene().Find(nameOrPath)) return g;
  }
  return e->scenes().persistent().Find(nameOrPath);
}

GameObject* GameObject::FindWithTag(std::string_view t) {
  auto all = FindGameObjectsWithTag(t);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
  std::vector<GameObject*> out;
  Engine* e = Engine::TryGet();
  if (!e) return out;
  if (e->scenes().hasActiveScene()) out = e->scenes().GetActiveScene().FindWithTag(t);
  auto more = e->scenes().persistent().FindWithTag(t);
  out.insert(out.end(), more.begin(), more.end());
  return out;
}

}  // namespace engine
