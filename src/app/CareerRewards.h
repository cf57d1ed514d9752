#pragma once
// What the career's player does with the hub's rewards before each race,
// through the real screens (taps on tagged buttons): starts the timer of
// every chest that has arrived in a gift slot, opens every ready chest and
// reveals its cards, claims the daily reward when it is ready, and opens the
// theme page's chest when its bar is full. One JSON line per action on
// standard output:
//   {"action": "gift_timer", "slot", "type", "seconds"}
//   {"action": "gift_opened", "slot", "type", "coins", "gems", "item", "coaster", "cards"}
//   {"action": "daily_reward", "coins"}
//   {"action": "theme_chest", "type", "coins", "gems", "item", "coaster", "cards"}
// ("item": the reward category's name, "coaster" -1 for boosters and shields).
#include <functional>
#include <string>

namespace engine {
class InputDriver;
}

namespace app {

class CareerRewards {
 public:
  // Runs frames until the condition holds or `seconds` of game time passed; false then.
  using RunUntil = std::function<bool(const std::function<bool()>&, float)>;

  CareerRewards(engine::InputDriver& driver, RunUntil runUntil) : driver_(driver), runUntil_(std::move(runUntil)) {}

  // Everything due while the hub is up; false when a page did not answer a tap.
  bool DoChores();

 private:
  bool Tap(const std::string& address);
  bool TapWhenShown(const std::string& address, float seconds);
  bool StartTimer(int slot);
  bool OpenChest(int slot);
  bool ClaimDaily();
  bool OpenThemeChest();
  // Reveals the gift page's cards and closes it with OK.
  bool RevealAndClose();
  void Report(const std::string& action, int slot, int type);

  engine::InputDriver& driver_;
  RunUntil runUntil_;
};

}  // namespace app
