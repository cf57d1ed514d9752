#pragma once
// What a player does with the engagement pop-ups: claims the coin pop-ups
// (single), rates with five stars, declines the gift box and the
// watch-to-unlock offer, closes the share, follow and update prompts - all
// through the real input path, a tap every few frames. The ads player runs it
// once no form or ad is in the way.
namespace engine {
class InputDriver;
}

namespace app {

class PopUpsPlayer {
 public:
  explicit PopUpsPlayer(engine::InputDriver& driver) : driver_(driver) {}
  // Taps what is due; true while a pop-up is up.
  bool Step();
  // Some engagement pop-up is showing.
  static bool InTheWay();

 private:
  engine::InputDriver& driver_;
  int frames_ = 0;
};

}  // namespace app
