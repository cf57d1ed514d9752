#pragma once
// Full-screen mode of the game's window. Headless and offscreen runs have no
// window: the calls only remember the wish.
namespace engine {

class Screen {
 public:
  static void SetFullScreen(bool on);
  static bool fullScreen();
};

}  // namespace engine
