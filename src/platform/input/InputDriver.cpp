#include "platform/input/InputDriver.h"

#include <algorithm>
#include <atomic>
#include <cctype>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/CanvasScaling.h"

namespace engine {

namespace {
// Float sums of frame times fall a hair short of the drag's length.
constexpr float kTimeEpsilon = 1e-5f;
std::atomic<int> nextDriverId{1};
}  // namespace

InputDriver::~InputDriver() { Detach(); }

void InputDriver::Attach(Engine& engine) {
  Detach();
  engine_ = &engine;
  handlerName_ = "InputDriver#" + std::to_string(nextDriverId++);
  engine.AddPhaseHandler(Phase::EndOfFrame, handlerName_, [this] { Pump(); });
}

void InputDriver::Detach() {
  // The engine may be gone already; only the current one holds our handler.
  if (engine_ && Engine::TryGet() == engine_) engine_->RemovePhaseHandler(Phase::EndOfFrame, handlerName_);
  engine_ = nullptr;
}

void InputDriver::Tap(Vec2 canvasPoint, int fingerId) {
  Gesture g;
  g.kind = Kind::Tap;
  g.fingerId = fingerId;
  g.from = g.to = canvasPoint;
  Enqueue(ChannelFor(false, fingerId, {}), g);
}

void InputDriver::Drag(Vec2 fromCanvas, Vec2 toCanvas, float seconds, int fingerId) {
  Gesture g;
  g.kind = Kind::Drag;
  g.fingerId = fingerId;
  g.from = fromCanvas;
  g.to = toCanvas;
  g.seconds = std::max(0.0f, seconds);
  Enqueue(ChannelFor(false, fingerId, {}), g);
}

void InputDriver::KeyPress(std::string_view key) {
  Gesture g;
  g.kind = Kind::Key;
  g.key = std::string(key);
  Enqueue(ChannelFor(true, 0, key), g);
}

bool InputDriver::idle() const {
  return std::all_of(channels_.begin(), channels_.end(), [](const Channel& c) { return c.gestures.empty(); });
}

bool InputDriver::IsBusy(int fingerId) const {
  return std::any_of(channels_.begin(), channels_.end(), [&](const Channel& c) {
    return !c.isKey && c.fingerId == fingerId && !c.gestures.empty();
  });
}

void InputDriver::Clear() {
  for (Channel& c : channels_) {
    if (c.gestures.empty()) continue;
    // Only the front gesture can have pressed anything; a release that was
    // already injected makes the extra one a no-op.
    if (c.gestures.front().steps > 0) {
      if (c.isKey) Input::InjectKeyUp(c.key);
      else Input::InjectPointerCancel(c.fingerId);
    }
    c.gestures.clear();
  }
}

void InputDriver::Pump() {
  // A finished gesture hands its step to the next one of the same finger, so
  // gestures follow each other without an idle frame.
  for (Channel& c : channels_) {
    while (!c.gestures.empty() && c.gestures.front().lastStepFrame != Time::frameCount()) {
      if (!Step(c.gestures.front())) break;
      c.gestures.pop_front();
    }
  }
}

InputDriver::Channel& InputDriver::ChannelFor(bool isKey, int fingerId, std::string_view keyName) {
  // Key names match without regard to case, as in Input.
  std::string key(keyName);
  for (char& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (Channel& c : channels_) {
    if (c.isKey == isKey && (isKey ? c.key == key : c.fingerId == fingerId)) return c;
  }
  Channel c;
  c.isKey = isKey;
  c.fingerId = fingerId;
  c.key = key;
  channels_.push_back(std::move(c));
  return channels_.back();
}

void InputDriver::Enqueue(Channel& channel, Gesture g) {
  channel.gestures.push_back(std::move(g));
  // An idle finger presses at once, so the gesture shows in the next frame.
  // No gesture ends on its first step, so the front stays queued.
  if (channel.gestures.size() == 1) Step(channel.gestures.front());
}

bool InputDriver::Step(Gesture& g) {
  g.lastStepFrame = Time::frameCount();
  bool done = false;
  switch (g.kind) {
    case Kind::Tap: done = StepTap(g); break;
    case Kind::Drag: done = StepDrag(g); break;
    case Kind::Key: done = StepKey(g); break;
  }
  ++g.steps;
  return done;
}

// Each gesture takes one step more than it has events: the step after the
// release, when the release has shown, is the one that finishes it.
bool InputDriver::StepTap(Gesture& g) {
  if (g.steps == 0) Input::InjectPointerDown(g.fingerId, CanvasToScreen(g.from));
  if (g.steps == 1) Input::InjectPointerUp(g.fingerId, CanvasToScreen(g.to));
  return g.steps == 2;
}

bool InputDriver::StepDrag(Gesture& g) {
  if (g.steps == 0) {
    Input::InjectPointerDown(g.fingerId, CanvasToScreen(g.from));
    return false;
  }
  if (g.released) return true;
  if (g.arrived) {
    Input::InjectPointerUp(g.fingerId, CanvasToScreen(g.to));
    g.released = true;
    return false;
  }
  g.elapsed += Time::unscaledDeltaTime();
  g.arrived = g.elapsed + kTimeEpsilon >= g.seconds;
  const Vec2 at = g.arrived ? g.to : g.from + (g.to - g.from) * (g.elapsed / g.seconds);
  Input::InjectPointerMove(g.fingerId, CanvasToScreen(at));
  return false;
}

bool InputDriver::StepKey(Gesture& g) {
  if (g.steps == 0) Input::InjectKeyDown(g.key);
  if (g.steps == 1) Input::InjectKeyUp(g.key);
  return g.steps == 2;
}

}  // namespace engine
