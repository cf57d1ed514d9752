#pragma once
// Opening an address in the browser or the store: only http, https and the
// store scheme (market://, mapped to the store's web page on the desktop) are opened, through SDL without a shell; anything
// else is refused and logged. Headless and offscreen runs open nothing (the
// address is only logged and remembered), so tests and automation never start
// a browser.
#include <string>
#include <string_view>

namespace engine {

class UrlOpener {
 public:
  // Whether addresses really go to the system (the windowed game); off by default.
  static void SetSystemOpening(bool on);
  // True when the address was accepted (opened, or noted in a run that opens nothing).
  static bool Open(std::string_view url);
  static bool IsAllowed(std::string_view url);
  // What the desktop opens for an allowed address: store links become the
  // store's web page (setting store_web_link), others stay as they are.
  static std::string DesktopAddress(std::string_view url);
  // The last accepted address ("" none).
  static const std::string& lastOpened();
  static void Reset();
};

}  // namespace engine
