/*
 * Switches between scenes built by registered functions, beside a persistent scene that outlives
 * each switch. LoadScene and LoadSceneAsync only record a request; AdvanceAsync moves the
 * asynchronous ones forward and ApplyPendingSwitch carries out at most one switch per call.
 * LoadImmediately skips that wait and replaces the scene inside the call. All routes end in
 * SwitchTo, which tears the old scene down completely before the new one is built.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace engine {

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
  persistent_->GoLive();
}

SceneManager::~SceneManager() { UnloadAll(); }

int SceneManager::Register(const std::string& name, Builder build) {
  const int existing = BuildIndexOf(name);
  if (existing >= 0) {
    // Registering a known name replaces its builder but keeps its index, so indices handed out
    // earlier still hold.
    buildList_[static_cast<size_t>(existing)].second = std::move(build);
    return existing;
  }
  buildList_.emplace_back(name, std::move(build));
  return static_cast<int>(buildList_.size()) - 1;
}

int SceneManager::BuildIndexOf(const std::string& name) const {
  for (size_t i = 0; i < buildList_.size(); ++i) {
    if (buildList_[i].first == name) return static_cast<int>(i);
  }
  return -1;
}

std::string SceneManager::NameOf(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return "";
  return buildList_[static_cast<size_t>(buildIndex)].first;
}

bool SceneManager::LoadScene(const std::string& name) {
  const int idx = BuildIndexOf(name);
  if (idx < 0) {
    Log::Error("scene '", name, "' is not in the build list");
    return false;
  }
  // There is a single slot, so the last plain request before the switch wins.
  pending_ = idx;
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Log::Error("no scene at build index ", buildIndex);
    return false;
  }
  pending_ = buildIndex;
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  const int idx = BuildIndexOf(name);
  if (idx < 0) {
    Log::Error("scene '", name, "' is not in the build list");
    return nullptr;
  }
  return LoadSceneAsync(idx);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Log::Error("no scene at build index ", buildIndex);
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  async_.push_back({buildIndex, 0, op});
  return op;
}

void SceneManager::LoadImmediately(const std::string& name) {
  const int idx = BuildIndexOf(name);
  if (idx < 0) {
    Log::Error("scene '", name, "' is not in the build list");
    return;
  }
  SwitchTo(idx);
}

Scene& SceneManager::GetActiveScene() {
  // Before any scene loads, objects go to the persistent scene.
  return active_ ? *active_ : *persistent_;
}

void SceneManager::DontDestroyOnLoad(GameObject* go) {
  if (!go || go->scene() == persistent_.get()) return;
  // The whole tree moves even when a child is passed, since Release accepts only a root.
  GameObject* root = &go->transform().root().gameObject();
  Scene* from = root->scene();
  for (auto& o : from->Release(root)) persistent_->Adopt(std::move(o));
}

void SceneManager::AdvanceAsync(float unscaledDt) {
  for (auto& a : async_) {
    a.elapsed += unscaledDt;
    // The lower bound avoids dividing by zero. With a span of 2 seconds, progress is 0.45 after
    // one second and stays at 0.9 from the second on, until the switch sets it to 1.
    const float span = std::max(asyncLoadSeconds, 1e-3f);
    a.op->progress = std::min(0.9f, 0.9f * a.elapsed / span);
  }
}

bool SceneManager::switchPending() const {
  if (pending_ >= 0) return true;
  for (const AsyncLoad& a : async_) {
    if (a.op->progress >= 0.9f && a.op->allowSceneActivation) return true;
  }
  return false;
}

void SceneManager::ApplyPendingSwitch() {
  // A finished asynchronous load that may activate wins over a plain request
  // made in the same frame only if it was made earlier; plain requests win otherwise.
  for (size_t i = 0; i < async_.size(); ++i) {
    AsyncLoad& a = async_[i];
    if (a.op->progress >= 0.9f && a.op->allowSceneActivation) {
      // A copy is needed because the erase removes the entry and SwitchTo clears the rest; its
      // shared pointer keeps the operation alive for the callback.
      AsyncLoad done = a;
      async_.erase(async_.begin() + static_cast<long>(i));
      if (pending_ < 0) {
        // Loads queued before this one are superseded by it.
        SwitchTo(done.buildIndex);
        done.op->progress = 1.0f;
        // Set before the callback, which therefore sees a finished operation and an active scene
        // that is already live.
        done.op->isDone = true;
        if (done.op->completed) done.op->completed(*done.op);
        return;
      }
      break;
    }
  }
  if (pending_ >= 0) {
    const int idx = pending_;
    pending_ = -1;
    SwitchTo(idx);
  }
}

void SceneManager::SwitchTo(int buildIndex) {
  if (active_) {
    active_->Unload();
    active_.reset();
  }
  // Requests made by the scene being left do not carry over.
  async_.clear();
  // Cleared before the build, so a load requested by the builder or by an Awake of the new scene
  // is kept for the next ApplyPendingSwitch.
  pending_ = -1;
  // Assigned before the builder runs, so GetActiveScene already returns the new scene there.
  // EndBuild without a root wakes nothing; GoLive does that once everything exists.
  active_ = std::make_unique<Scene>(buildList_[static_cast<size_t>(buildIndex)].first, buildIndex);
  active_->BeginBuild();
  if (auto& build = buildList_[static_cast<size_t>(buildIndex)].second) build(*active_);
  active_->EndBuild();
  active_->GoLive();
  Log::Info("scene '", active_->name(), "' loaded (", active_->objects().size(), " objects)");
  // Objects the builder kept across loads (DontDestroyOnLoad) left the scene
  // before it went live; they wake with it.
  for (GameObject* root : persistent_->rootObjects()) persistent_->Wake(*root);
  // A copy, so a listener may add or remove listeners while they are being called.
  const auto listeners = loaded_;
  for (auto& fn : listeners) fn(*active_);
}

void SceneManager::UnloadAll() {
  if (active_) active_->Unload();
  active_.reset();
  if (persistent_) persistent_->Unload();
  async_.clear();
  pending_ = -1;
}

}  // namespace engine
