#pragma once
// What a player does with the consent form and the full-screen ads: accept
// the form, wait out an ad's countdown and close it, through the real input
// path. The career and the scripted bot run it every frame. Once neither is
// in the way it handles the engagement pop-ups (PopUpsPlayer).
//
//   AdsPlayer ads(game.input());
//   if (ads.Step()) continue;  // a form or an ad is in the way: only run frames
#include "app/PopUpsPlayer.h"

namespace engine {
class InputDriver;
}

namespace app {

class AdsPlayer {
 public:
  explicit AdsPlayer(engine::InputDriver& driver) : driver_(driver), popUps_(driver) {}
  // Taps what is due; true while the consent form, a full-screen ad or an
  // engagement pop-up is up.
  bool Step();
  // The consent form or a full-screen ad is up.
  static bool InTheWay();

 private:
  engine::InputDriver& driver_;
  PopUpsPlayer popUps_;
  int frames_ = 0;
};

}  // namespace app
