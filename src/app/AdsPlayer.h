#pragma once
// What a player does with the consent form and the full-screen ads: accept
// the form, wait out an ad's countdown and close it, through the real input
// path. The career and the scripted bot run it every frame.
//
//   AdsPlayer ads(game.input());
//   if (ads.Step()) continue;  // a form or an ad is in the way: only run frames
namespace engine {
class InputDriver;
}

namespace app {

class AdsPlayer {
 public:
  explicit AdsPlayer(engine::InputDriver& driver) : driver_(driver) {}
  // Taps what is due; true while the consent form or a full-screen ad is up.
  bool Step();
  // The consent form or a full-screen ad is up.
  static bool InTheWay();

 private:
  engine::InputDriver& driver_;
  int frames_ = 0;
};

}  // namespace app
