#pragma once
// Scripted gestures played over frames through Input's Inject* path, the same
// path the window uses: the script commands `tap`, `drag` and `key`, and the
// autoplay bot, steer the game exactly as a player's finger would.
//
// Positions are canvas units (see CanvasScaling.h), turned into window pixels
// when each event is injected. Gestures of one finger (or one key) play one
// after the other; different fingers and keys play side by side.
//
// Timeline, frame F being the first frame after the call:
//   Tap(p)            F: Began at p           F+1: Ended
//   Drag(a, b, s)     F: Began at a; every later frame moves on by the real
//                     time that passed, reaching b after s seconds; the frame
//                     after that: Ended at b
//   KeyPress(k)       F: key down             F+1: key up
//
// Attach(engine) makes the engine advance the gestures at the end of every
// frame; without it, call Pump() once between frames.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace engine {

class Engine;

class InputDriver {
 public:
  InputDriver() = default;
  ~InputDriver();
  InputDriver(const InputDriver&) = delete;
  InputDriver& operator=(const InputDriver&) = delete;

  void Attach(Engine& engine);
  void Detach();

  void Tap(Vec2 canvasPoint, int fingerId = kMouseFinger);
  // seconds <= 0: the finger jumps to `to` in the frame after it goes down.
  void Drag(Vec2 fromCanvas, Vec2 toCanvas, float seconds, int fingerId = kMouseFinger);
  void KeyPress(std::string_view key);

  // No gesture is playing or waiting (the last release has shown).
  bool idle() const;
  bool IsBusy(int fingerId) const;
  // Drops every gesture; a finger left down is cancelled and a key left down
  // is released, so nothing sticks.
  void Clear();

  // Advances every gesture by one step (at most one step per frame).
  void Pump();

 private:
  enum class Kind { Tap, Drag, Key };
  struct Gesture {
    Kind kind = Kind::Tap;
    int fingerId = kMouseFinger;
    std::string key;
    Vec2 from{0, 0};  // canvas units
    Vec2 to{0, 0};    // canvas units
    float seconds = 0;
    float elapsed = 0;      // real seconds since the press showed
    int steps = 0;          // steps taken
    bool arrived = false;   // a drag has reached `to`
    bool released = false;  // a drag's release is injected
    std::int64_t lastStepFrame = -1;
  };
  struct Channel {
    bool isKey = false;
    int fingerId = kMouseFinger;
    std::string key;
    std::deque<Gesture> gestures;
  };
  Channel& ChannelFor(bool isKey, int fingerId, std::string_view key);
  void Enqueue(Channel& channel, Gesture g);
  // One step of g; true when g has finished.
  bool Step(Gesture& g);
  bool StepTap(Gesture& g);
  bool StepDrag(Gesture& g);
  bool StepKey(Gesture& g);

  std::vector<Channel> channels_;
  Engine* engine_ = nullptr;
  std::string handlerName_;
};

// The name the script interpreter and the bot know the driver by.
using InputScript = InputDriver;

}  // namespace engine
