/*
 * Owns game objects and takes their components from Awake through Start and the frame hooks to
 * destruction. Waking queues a component for Start, while enabled ones sit on up to three hook
 * lists sorted by registration order; a pass runs them only once they have started. Destroy merely
 * marks and queues, and FlushDestroyed later runs the closing hooks and frees memory. The hook
 * lists hold raw pointers, so entries must be cleared before their component is freed. Hooks can
 * change the scene while it is being walked, which is why loops go by index or over copies.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() { Unload(); }

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  return CreateObject(std::move(name), parent, nullptr);
}

GameObject* Scene::CreateObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
  // A parent in another scene sends the whole creation there, so the new object is owned by the
  // scene that owns its parent.
  if (parent && parent->gameObject().scene() != this) {
    return parent->gameObject().scene()->CreateObject(std::move(name), parent, std::move(transform));
  }
  auto go = std::make_unique<GameObject>(this, std::move(name), std::move(transform));
  GameObject* raw = go.get();
  objects_.push_back(std::move(go));
  if (parent) {
    raw->transform_->parent_ = parent;
    parent->children_.push_back(raw->transform_.get());
    raw->transform_->MarkDirty();
  } else {
    roots_.push_back(raw);
  }
  raw->RefreshActiveInHierarchy();
  return raw;
}

// A path is split at its first slash: "UI/Panel/Ok" looks for roots named "UI" and hands
// "Panel/Ok" to Transform::Find. If the target under one root is missing or inactive, the next
// root of that name is tried.
GameObject* Scene::Find(std::string_view path) const {
  if (path.find('/') != std::string_view::npos) {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* r : roots_) {
      if (r->name != head || r->IsDestroyPending()) continue;
      if (Transform* t = r->transform().Find(path.substr(slash + 1))) {
        if (t->gameObject().activeInHierarchy()) return &t->gameObject();
      }
    }
    return nullptr;
  }
  for (const auto& o : objects_) {
    if (o->name == path && o->activeInHierarchy() && !o->IsDestroyPending()) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::FindWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (o->tag == tag && o->activeInHierarchy() && !o->IsDestroyPending()) out.push_back(o.get());
  }
  return out;
}

// ---- lifecycle ----------------------------------------------------------------

void Scene::EndBuild(GameObject* root) {
  if (buildDepth_ > 0) --buildDepth_;
  // Only the end of the outermost scope wakes anything, and only the root passed to it: at depth 2
  // the first EndBuild just counts down to 1. Before the scene is live nothing wakes here, because
  // GoLive does it for all roots.
  if (buildDepth_ == 0 && live_ && root) Wake(*root);
}

void Scene::GoLive() {
  live_ = true;
  const auto roots = roots_;
  for (GameObject* r : roots) {
    if (!r->IsDestroyPending()) Wake(*r);
  }
}

// Can be called again on a tree that is already awake: awoken_ and enabledCalled_ keep Awake and
// OnEnable from repeating, so only newly added or newly active parts are affected. Parents finish
// all their components before children are visited. Components are read by index with the size
// taken anew each time, so one added by a hook is reached too.
void Scene::Wake(GameObject& go) {
  if (!go.activeInHierarchy() || go.IsDestroyPending()) return;
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component* c = go.components_[i].get();
    if (c->IsDestroyPending()) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
      QueueStart(c);
      if (!go.activeInHierarchy()) return;  // Awake switched its own object off
    }
    if (c->enabled_ && !c->enabledCalled_) {
      c->RunOnEnable();
      if (!go.activeInHierarchy()) return;
    }
  }
  // A copy, because the hooks of a child may add, move or detach siblings while the loop runs.
  const auto children = go.transform().children();
  for (Transform* t : children) Wake(t->gameObject());
}

// Has to run while the object still counts as active in the hierarchy; once that flag is off it
// returns without calling OnDisable. Routines are stopped even for components that were not
// enabled, but pending invokes are left alone, unlike in TearDown.
void Scene::DeactivateTree(GameObject& go) {
  if (!go.activeInHierarchy()) return;
  Scheduler* sched = Engine::TryGet() ? &Engine::Get().scheduler() : nullptr;
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component* c = go.components_[i].get();
    if (c->enabledCalled_) c->RunOnDisable();
    if (sched) sched->StopAll(c);
  }
  const auto children = go.transform().children();
  for (Transform* t : children) {
    if (t->gameObject().activeSelf()) DeactivateTree(t->gameObject());
  }
}

// The ones that wait (disabled, or on an inactive object) are compacted to
// the front in place, in their order: most frames nothing starts, and the
// pass then neither allocates nor copies a handle.
void Scene::StartPending() {
  if (pendingStart_.empty()) return;
  if (pendingStart_.size() == idlePending_ && Component::activityChanges_ == idleActivity_) return;
  // Read before the loop on purpose. If a Start switches some component on or off, the counter
  // moves past this value and the next frame makes a full pass instead of taking the early return.
  const std::uint64_t activityBefore = Component::activityChanges_;
  size_t kept = 0;
  // Start may add components; those join the list and start in this pass too.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].get();
    // Leaving an entry uncounted drops it from the queue. The started_ test also covers a
    // component queued twice, for instance once by Wake and again by Adopt, so its Start runs
    // once.
    if (!c || c->IsDestroyPending() || c->started_) continue;
    if (!c->isActiveAndEnabled()) {
      // With A waiting, B ready and C waiting, A stays at 0, B starts and C moves from 2 to 1;
      // kept ends at 2 and the resize cuts the rest.
      if (kept != i) pendingStart_[kept] = std::move(pendingStart_[i]);
      ++kept;
      continue;
    }
    c->started_ = true;
    c->Start();
  }
  pendingStart_.resize(kept);
  idlePending_ = kept;
  idleActivity_ = activityBefore;
}

void Scene::Register(Component* c) {
  // The counter is shared by all scenes and only grows, so a component adopted from elsewhere gets
  // a fresh number and runs after those already here. Clearing listed_ makes Relist decide from
  // nothing instead of trusting bits that described another scene's lists.
  c->listOrder_ = ++nextListOrder_;
  c->listed_ = 0;
  Relist(c);
}

std::vector<Scene::ListEntry>& Scene::ListOf(unsigned bit) {
  return bit == Component::kRunsFixedUpdate ? fixedList_ : bit == Component::kRunsUpdate ? updateList_ : lateList_;
}

bool Scene::Wants(const Component* c, unsigned bit) { return (c->frameHooks_ & bit) != 0 && c->enabledCalled_; }

void Scene::Relist(Component* c) {
  for (const unsigned bit : {Component::kRunsFixedUpdate, Component::kRunsUpdate, Component::kRunsLateUpdate}) {
    const bool wanted = Wants(c, bit);
    const bool listed = (c->listed_ & bit) != 0;
    if (wanted == listed) continue;
    std::vector<ListEntry>& list = ListOf(bit);
    if (wanted) {
      Insert(list, c);
      c->listed_ |= bit;
    } else {
      Remove(list, c);
      c->listed_ &= ~bit;
    }
  }
}

// In list order; one joining at or before the place of the pass walking the
// list moves that place on, so that it runs from the next pass and no other
// runs twice. One joining after it runs in this pass, at its turn.
void Scene::Insert(std::vector<ListEntry>& list, Component* c) {
  // The binary search relies on the list staying sorted. Entries emptied during a pass keep their
  // order number, so it holds then as well.
  const auto at = std::lower_bound(list.begin(), list.end(), c->listOrder_,
                                   [](const ListEntry& e, std::uint64_t order) { return e.order < order; });
  const size_t index = static_cast<size_t>(at - list.begin());
  list.insert(at, {c, c->listOrder_});
  // With the walk at 3, an insertion at 2 shifts the running component to 4. Raising walkIndex_ to
  // 4 lets the loop continue at 5 instead of running that component a second time.
  if (&list == walked_ && index <= walkIndex_) ++walkIndex_;
}

// While a pass is under way a leaving entry only turns empty, so that no place
// moves under the walk; the empty ones are swept once no pass runs.
void Scene::Remove(std::vector<ListEntry>& list, const Component* c) {
  const auto it = std::find_if(list.begin(), list.end(), [c](const ListEntry& e) { return e.component == c; });
  if (it == list.end()) return;
  if (walking_ > 0) {
    it->component = nullptr;
    holes_ = true;
  } else {
    list.erase(it);
  }
}

void Scene::SweepHoles() {
  holes_ = false;
  for (auto* list : {&fixedList_, &updateList_, &lateList_}) {
    std::erase_if(*list, [](const ListEntry& e) { return e.component == nullptr; });
  }
}

void Scene::Unregister(const std::unordered_set<const Component*>& gone) {
  if (gone.empty()) return;
  for (auto* list : {&fixedList_, &updateList_, &lateList_}) {
    for (ListEntry& e : *list) {
      if (!e.component || !gone.count(e.component)) continue;
      e.component->listed_ = 0;
      e.component = nullptr;
      holes_ = true;
    }
  }
  if (walking_ == 0) SweepHoles();
}

// One pass over a hook list. A component that joins during the pass runs in
// it when it joins after the pass's place; a new one has not started and waits
// for its Start. Components and their objects lie all over the heap: the ones
// a few places ahead are fetched while the current one runs.
template <class Hook>
void Scene::RunList(std::vector<ListEntry>& list, unsigned bit, Hook hook) {
  constexpr size_t kAhead = 4;
  std::vector<ListEntry>* const outerList = walked_;
  const size_t outerIndex = walkIndex_;
  walked_ = &list;
  ++walking_;
  for (walkIndex_ = 0; walkIndex_ < list.size(); ++walkIndex_) {
    const size_t i = walkIndex_;
    // Fetching happens in two stages: the component is requested eight places ahead, and four
    // steps later, when it has likely arrived, its gameObject_ pointer is read to request the
    // object. Near the end of the list the bounds checks simply skip this.
    if (i + 2 * kAhead < list.size()) __builtin_prefetch(list[i + 2 * kAhead].component);
    if (i + kAhead < list.size()) {
      if (const Component* ahead = list[i + kAhead].component) __builtin_prefetch(ahead->gameObject_);
    }
    Component* c = list[i].component;
    // Tested at the component's own turn, since an earlier hook in the same pass may have called
    // Destroy, which sets the flags but leaves the list entry in place until the flush.
    if (c && (c->frameHooks_ & bit) && c->enabled_ && c->started_ && !c->destroyPending_ &&
        c->gameObject_->activeInHierarchy_ && !c->gameObject_->destroyPending_) {
      hook(c);
    }
  }
  walked_ = outerList;
  walkIndex_ = outerIndex;
  if (--walking_ == 0 && holes_) SweepHoles();
}

void Scene::FixedUpdateAll() {
  RunList(fixedList_, Component::kRunsFixedUpdate, [](Component* c) { c->FixedUpdate(); });
}

void Scene::StepModules(float dt) {
  // A module made during the step (by a component it steps) joins it.
  for (size_t i = 0; i < modules_.size(); ++i) modules_[i].second->FixedStep(dt);
}

void Scene::UpdateAll() {
  RunList(updateList_, Component::kRunsUpdate, [](Component* c) { c->Update(); });
}

void Scene::LateUpdateAll() {
  RunList(lateList_, Component::kRunsLateUpdate, [](Component* c) { c->LateUpdate(); });
}

// ---- destruction --------------------------------------------------------------

void Scene::Destroy(GameObject* go) {
  if (!go || go->IsDestroyPending()) return;
  if (go->scene() != this) {
    go->scene()->Destroy(go);
    return;
  }
  std::vector<GameObject*> tree;
  CollectTree(*go, tree);
  // The whole tree is marked at once, so Wake and the hook passes skip it from now on although
  // nothing is freed yet. Only the top object is queued; the flush collects its tree again.
  for (GameObject* g : tree) g->destroyPending_ = true;
  destroyObjects_.push_back(Ref<GameObject>(go));
}

void Scene::Destroy(Component* c) {
  if (!c || c->IsDestroyPending()) return;
  c->destroyPending_ = true;
  destroyComponents_.push_back(Ref<Component>(c));
}

void Scene::CollectTree(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  for (Transform* t : go.transform().children()) CollectTree(t->gameObject(), out);
}

void Scene::TearDown(GameObject& go) {
  Scheduler* sched = Engine::TryGet() ? &Engine::Get().scheduler() : nullptr;
  std::vector<GameObject*> tree;
  CollectTree(go, tree);
  for (GameObject* g : tree) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (sched) {
        sched->StopAll(c);
        sched->CancelAllInvokes(c);
      }
      // Flags are cleared before each hook runs. A child destroyed on its own and then again with
      // its parent is torn down twice in one flush, and the second time finds nothing left to
      // call.
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
      if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
      }
    }
  }
}

void Scene::FlushDestroyed() {
  // OnDisable and OnDestroy may call Destroy themselves. Each round takes the current queues away,
  // so such requests land in the emptied members and are handled by another round of the same
  // flush.
  while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& ref : comps) {
      Component* c = ref.get();
      if (!c) continue;
      if (auto* sched = Engine::TryGet() ? &Engine::Get().scheduler() : nullptr) {
        sched->StopAll(c);
        sched->CancelAllInvokes(c);
      }
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
      if (c->awoken_) c->OnDestroy();
      // The hook lists must let go of the component before the erase below frees it.
      Unregister({c});
      auto& list = c->gameObject().components_;
      std::erase_if(list, [c](const auto& p) { return p.get() == c; });
    }
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();
    std::unordered_set<GameObject*> doomed;
    for (auto& ref : objs) {
      GameObject* g = ref.get();
      if (!g) continue;
      TearDown(*g);
      std::vector<GameObject*> tree;
      CollectTree(*g, tree);
      doomed.insert(tree.begin(), tree.end());
    }
    for (auto& ref : objs) {
      GameObject* g = ref.get();
      if (!g) continue;
      Transform& t = g->transform();
      // Only a tree whose parent survives is detached, so that the parent's child list keeps no
      // pointer to a freed object. If the parent is doomed as well, both go together.
      if (t.parent() && !doomed.count(&t.parent()->gameObject())) {
        t.DetachFromParent();
      }
    }
    std::unordered_set<const Component*> goneComponents;
    for (GameObject* g : doomed) {
      for (const auto& c : g->components_) goneComponents.insert(c.get());
    }
    Unregister(goneComponents);
    std::erase_if(roots_, [&](GameObject* r) { return doomed.count(r) > 0; });
    std::erase_if(objects_, [&](const auto& o) { return doomed.count(o.get()) > 0; });
  }
}

void Scene::Unload() {
  // Closing hooks may change the root list, so a copy is walked. All of them run before any object
  // is freed, which lets an OnDestroy still reach other objects of the scene.
  const auto roots = roots_;
  for (GameObject* r : roots) TearDown(*r);
  roots_.clear();
  pendingStart_.clear();
  idleActivity_ = kUnknownActivity;
  fixedList_.clear();
  updateList_.clear();
  lateList_.clear();
  destroyObjects_.clear();
  destroyComponents_.clear();
  // Children before parents is not needed: no destructor touches its neighbours.
  objects_.clear();
  modules_.clear();
  live_ = false;
}

// ---- moving between scenes ------------------------------------------------------

std::vector<std::unique_ptr<GameObject>> Scene::Release(GameObject* root) {
  std::vector<std::unique_ptr<GameObject>> out;
  if (!root || root->transform().parent()) return out;
  std::vector<GameObject*> tree;
  CollectTree(*root, tree);
  std::unordered_set<GameObject*> set(tree.begin(), tree.end());
  // Walking objects_ rather than the tree hands the objects over in creation order. The moved-out
  // slots are left null and erased afterwards.
  for (auto& o : objects_) {
    if (set.count(o.get())) out.push_back(std::move(o));
  }
  std::erase_if(objects_, [](const auto& o) { return !o; });
  std::erase(roots_, root);
  std::unordered_set<const Component*> moving;
  for (const auto& o : out) {
    for (const auto& c : o->components_) moving.insert(c.get());
  }
  Unregister(moving);
  return out;
}

void Scene::Adopt(std::unique_ptr<GameObject> go) {
  GameObject* raw = go.get();
  raw->scene_ = this;
  ++adoptions_;
  if (!raw->transform().parent()) roots_.push_back(raw);
  for (auto& c : raw->components_) {
    Register(c.get());
    // A component that woke in its old scene but has not started needs a place in this queue, as
    // the old scene's queue is cleared when it unloads.
    if (c->awoken_ && !c->started_) QueueStart(c.get());
  }
  objects_.push_back(std::move(go));
}

void Scene::OnReparent(GameObject& go, bool wasRoot) {
  // Expects the new parent to be set already; wasRoot carries the state before the change. An
  // object that becomes a root goes to the end of the root order.
  const bool isRoot = go.transform().parent() == nullptr;
  if (wasRoot && !isRoot) std::erase(roots_, &go);
  if (!wasRoot && isRoot) roots_.push_back(&go);
  if (!isRoot && go.transform().parent()->gameObject().scene() != this) {
    Log::Error("object '", go.name, "' parented to an object of another scene; it stays in scene ", name_);
  }
}

int Scene::RootIndex(const GameObject& go) const {
  auto it = std::find(roots_.begin(), roots_.end(), &go);
  return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

}  // namespace engine
