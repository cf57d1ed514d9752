#pragma once
// The game without its window: engine, saved settings, service settings and
// the build list. The headless, window and offscreen runners all drive it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace engine {
class Engine;
class InputDriver;
}

namespace app {

class ReplayRecorder;

class Game {
 public:
  explicit Game(const AppOptions& options);
  // The names of the outside services' settings, as their defaults files
  // give them (data/services.json, and data/ads/ad_network.json with "ads_"
  // before each key): the only names --set accepts.
  static std::vector<std::string> ServiceSettingNames();
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Opens the settings store, loads the service settings, registers the
  // scenes and loads the first one (--scene, else the launch scene).
  // False with a message for the player when the game cannot start.
  bool Init(std::string& error);
  engine::Engine& engine();
  // Plays scripted taps, drags and keys through the real input path.
  engine::InputDriver& input();
  const AppOptions& options() const { return options_; }

  // One frame of dt seconds of real time.
  void Frame(float dt);
  // Window lost focus or was minimised: the settings reach the disk now.
  void OnFocusLost();
  void RequestQuit(int exitCode = 0);
  bool quitRequested() const { return quit_; }
  // Forgets a quit request so that another script can run on the same game
  // (the script fuzz target runs every input on one game).
  void ResumeAfterQuit() {
    quit_ = false;
    exitCode_ = 0;
  }
  int exitCode() const { return exitCode_; }
  // Commits and closes the settings; unloads the scenes.
  void Shutdown();

  // Runs after every frame (the autoplay bot's turn).
  std::function<void()> afterFrame;
  // Runs in Init once the saved settings and the service settings are
  // loaded and the input is installed, before the first scene is built.
  std::function<void()> beforeFirstScene;
  // Runs in Shutdown after the scenes are unloaded, before the saved
  // settings are closed: they are final then.
  std::function<void()> beforeSettingsClose;
  // The recorder of this run (--record), or null.
  ReplayRecorder* recorder() { return recorder_.get(); }
  // Set by runners that can render: writes a PNG of the current frame.
  std::function<bool(const std::string& path)> screenshotHandler;

 private:
  AppOptions options_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::InputDriver> input_;
  std::unique_ptr<ReplayRecorder> recorder_;
  bool quit_ = false;
  int exitCode_ = 0;
  bool shutDown_ = false;
};

}  // namespace app
