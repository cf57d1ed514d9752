#pragma once
// A scene owns its objects. It is built first (objects created, components
// added, fields set), then goes live: Awake and OnEnable for everything in
// hierarchy order, Start before each component's first Update.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/GameObject.h"

namespace engine {

// Per-scene service stepped with physics (the physics world is one).
class SceneModule {
 public:
  virtual ~SceneModule() = default;
  // After every component's FixedUpdate of one physics step.
  virtual void FixedStep(float /*dt*/) {}
};

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  // Position in the build list, -1 for the persistent scene.
  int buildIndex() const { return buildIndex_; }

  // A new active object, a root or a child of parent (parent must be in this scene).
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // The same with a transform of a special kind (UI objects use a RectTransform).
  GameObject* CreateObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform);

  std::vector<GameObject*> rootObjects() const { return roots_; }
  // Every object, in creation order (destroyed ones until the end of the frame).
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  // First active object with this name, or along a '/' path from a root.
  GameObject* Find(std::string_view nameOrPath) const;
  std::vector<GameObject*> FindWithTag(std::string_view tag) const;
  // The first T on an object of this scene, in creation order.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (o->IsDestroyPending() || (!includeInactive && !o->activeInHierarchy())) continue;
      if (T* t = o->template GetComponent<T>()) return t;
    }
    return nullptr;
  }

  // Build scopes: components added inside wake when the outermost scope ends.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild(GameObject* root = nullptr);
  bool building() const { return buildDepth_ > 0; }
  // Wakes everything built so far; from then on new components wake at once.
  void GoLive();
  bool live() const { return live_; }

  // A scene holds a handful of modules, looked up often (every race
  // component asks for its race state): a short list searched by type.
  template <class T>
  T& Module() {
    if (T* m = FindModule<T>()) return *m;
    modules_.push_back({&typeid(T), std::make_unique<T>()});
    return static_cast<T&>(*modules_.back().second);
  }
  template <class T>
  T* FindModule() const {
    for (const auto& [type, m] : modules_) {
      if (*type == typeid(T)) return static_cast<T*>(m.get());
    }
    return nullptr;
  }

  // Deferred to the end of the frame.
  void Destroy(GameObject* go);
  void Destroy(Component* c);

  // ---- engine side ------------------------------------------------------
  void FixedUpdateAll();
  void StepModules(float dt);
  void StartPending();
  void UpdateAll();
  void LateUpdateAll();
  // Runs OnDisable / OnDestroy and frees what Destroy marked.
  void FlushDestroyed();
  // Tears everything down (scene unload).
  void Unload();
  // Moves a root object and its tree into this scene.
  void Adopt(std::unique_ptr<GameObject> go);
  std::vector<std::unique_ptr<GameObject>> Release(GameObject* root);

  // Objects moved into some scene by Adopt, counted across the process. A
  // module holding objects looks for ones that left its scene only when this
  // changed since its last look.
  static std::uint64_t adoptions() { return adoptions_; }

  void Wake(GameObject& go);
  void DeactivateTree(GameObject& go);
  void OnReparent(GameObject& go, bool wasRoot);
  int RootIndex(const GameObject& go) const;
  void QueueStart(Component* c) {
    pendingStart_.push_back(Ref<Component>(c));
    idleActivity_ = kUnknownActivity;
  }
  // Takes a new component into the scene's hook lists (it joins them once it is enabled).
  void Register(Component* c);
  // Puts a component on or takes it off each per-frame hook list, as its
  // frameHooks() and its activity (OnEnable run, OnDisable not) now say.
  void Relist(Component* c);

 private:
  // A place on a hook list: the component (null once it left during a pass)
  // and the order it registered in, which sorts the list.
  struct ListEntry {
    Component* component;
    std::uint64_t order;
  };
  void TearDown(GameObject& go);
  void Unregister(const std::unordered_set<const Component*>& gone);
  template <class Hook>
  void RunList(std::vector<ListEntry>& list, unsigned bit, Hook hook);
  std::vector<ListEntry>& ListOf(unsigned bit);
  // Whether a component belongs on the list of hook `bit` now.
  static bool Wants(const Component* c, unsigned bit);
  void Insert(std::vector<ListEntry>& list, Component* c);
  void Remove(std::vector<ListEntry>& list, const Component* c);
  void SweepHoles();
  void CollectTree(GameObject& go, std::vector<GameObject*>& out);

  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Ref<Component>> pendingStart_;
  // After a pass that left only waiting components: their number and
  // Component::activityChanges_ as the pass began. While both hold, another
  // pass would find the same list and start nothing.
  static constexpr std::uint64_t kUnknownActivity = ~std::uint64_t{0};
  size_t idlePending_ = 0;
  std::uint64_t idleActivity_ = kUnknownActivity;
  // The active components by the per-frame hook they run, in the order they
  // were added to the scene. Only those take part in the frame's passes.
  std::vector<ListEntry> fixedList_, updateList_, lateList_;
  // The list a pass walks and its place there (a pass within a pass keeps
  // the outer one's), and the passes under way: while one is, leaving entries
  // turn empty and wait for the sweep after it.
  std::vector<ListEntry>* walked_ = nullptr;
  size_t walkIndex_ = 0;
  int walking_ = 0;
  bool holes_ = false;
  static inline std::uint64_t nextListOrder_ = 0;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<std::pair<const std::type_info*, std::unique_ptr<SceneModule>>> modules_;
  int buildDepth_ = 0;
  bool live_ = false;
  static inline std::uint64_t adoptions_ = 0;
};

}  // namespace engine
