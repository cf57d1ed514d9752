/*
 * Checks an address, remembers it and, when system opening is on, hands it to SDL. Open calls
 * IsAllowed first, so a refused address leaves the remembered one unchanged; an accepted one is
 * stored as given, before DesktopAddress rewrites store links. The switch and the last address
 * share one static state, which Reset returns to off and empty.
 */
#include "platform/services/UrlOpener.h"

#include <SDL.h>

#include <cctype>

#include "platform/core/Log.h"
#include "platform/net/ServiceSettings.h"

namespace engine {
namespace {

struct OpenerState {
  bool system = false;
  std::string last;
};

OpenerState& State() {
  static OpenerState state;
  return state;
}

bool StartsWith(std::string_view url, std::string_view prefix) {
  if (url.size() <= prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string UrlOpener::DesktopAddress(std::string_view url) {
  // The desktop has no store app: a store link opens the store's web page
  // for the same query ("market://details?id=X" -> "<store_web_link>?id=X").
  constexpr std::string_view kStore = "market://details";
  if (url.size() >= kStore.size() && StartsWith(url, "market://") && url.substr(0, kStore.size()) == kStore) {
    return ServiceSettings::Get("store_web_link", "https://play.google.com/store/apps/details") +
           std::string(url.substr(kStore.size()));
  }
  if (StartsWith(url, "market://")) return ServiceSettings::Get("store_web_link", "https://play.google.com/store/apps/details");
  return std::string(url);
}

void UrlOpener::SetSystemOpening(bool on) { State().system = on; }

bool UrlOpener::IsAllowed(std::string_view url) {
  for (char c : url) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and be refused
    // as control characters.
    if (static_cast<unsigned char>(c) < 0x21 || c == 0x7f) return false;  // no spaces or control characters
  }
  return StartsWith(url, "http://") || StartsWith(url, "https://") || StartsWith(url, "market://");
}

bool UrlOpener::Open(std::string_view url) {
  if (!IsAllowed(url)) {
    Log::Warn("open address: refused \"", url, "\" (only http, https and market addresses are opened)");
    return false;
  }
  OpenerState& s = State();
  s.last = std::string(url);
  if (!s.system) {
    Log::Info("open address: ", url, " (not opened in this run)");
    return true;
  }
  const std::string target = DesktopAddress(s.last);
  if (SDL_OpenURL(target.c_str()) != 0) {
    Log::Warn("open address: ", url, " could not be opened: ", SDL_GetError());
    return false;
  }
  return true;
}

const std::string& UrlOpener::lastOpened() { return State().last; }

void UrlOpener::Reset() { State() = OpenerState{}; }

}  // namespace engine
