#pragma once
// The build list and scene switching. One scene is loaded at a time, beside
// the persistent scene that holds the objects kept across loads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace engine {

struct AsyncOperation {
  // 0 .. 0.9 while loading; 1 once the scene is active.
  float progress = 0;
  bool isDone = false;
  // While false the load holds at 0.9 and the scene is not switched to.
  bool allowSceneActivation = true;
  // Called on the main thread right after the new scene went live.
  std::function<void(AsyncOperation&)> completed;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  SceneManager();
  ~SceneManager();

  // Appends a scene to the build list; returns its build index.
  int Register(const std::string& name, Builder build);
  int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
  // -1 when the name is not in the build list.
  int BuildIndexOf(const std::string& name) const;
  // "" when the index is out of range.
  std::string NameOf(int buildIndex) const;
  bool Has(const std::string& name) const { return BuildIndexOf(name) >= 0; }

  // Switches at the end of the current frame. False when the scene is unknown.
  bool LoadScene(const std::string& name);
  bool LoadScene(int buildIndex);
  // Loads over a few frames (progress rising to 0.9), then switches at the end
  // of a frame once activation is allowed. nullptr when the scene is unknown.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Seconds of real time an asynchronous load takes to reach 0.9.
  float asyncLoadSeconds = 0.25f;

  // A switch happens at the end of this frame (a LoadScene, or an
  // asynchronous load ready and allowed to activate): what this frame shows
  // is replaced at once.
  bool switchPending() const;

  // Switches now, outside the frame (start-up and tests).
  void LoadImmediately(const std::string& name);

  Scene& GetActiveScene();
  Scene& persistent() { return *persistent_; }
  bool hasActiveScene() const { return static_cast<bool>(active_); }
  void DontDestroyOnLoad(GameObject* go);

  // Called after each new scene went live, with that scene.
  void AddSceneLoadedListener(std::function<void(Scene&)> fn) { loaded_.push_back(std::move(fn)); }

  // ---- engine side ------------------------------------------------------
  void AdvanceAsync(float unscaledDt);
  void ApplyPendingSwitch();
  void UnloadAll();

 private:
  void SwitchTo(int buildIndex);

  std::vector<std::pair<std::string, Builder>> buildList_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  int pending_ = -1;
  struct AsyncLoad {
    int buildIndex;
    float elapsed = 0;
    std::shared_ptr<AsyncOperation> op;
  };
  std::vector<AsyncLoad> async_;
  std::vector<std::function<void(Scene&)>> loaded_;
};

}  // namespace engine
