#pragma once
// The system share sheet on the desktop: the shared text goes to the
// clipboard (when a window system is up; headless runs only keep it), and the
// caller tells the player so. The last share is kept for tests and scripts.
#include <string>

namespace engine {

class ShareSheet {
 public:
  // Hands title and text to the share sheet; true when it was taken.
  static bool Share(const std::string& title, const std::string& text);
  static const std::string& lastTitle();
  static const std::string& lastText();
  static void Reset();
};

}  // namespace engine
