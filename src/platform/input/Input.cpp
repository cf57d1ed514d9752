/*
 * Turns injected events into one stable picture of touches, keys and text per frame. The Inject*
 * calls tell the listener and append to a queue; BeginFrame then retires what ended last frame,
 * applies the queue in order and works out the movement. An event that can't show yet goes back
 * into the queue for the next frame. The queries read the resulting state, which lives in a single
 * static State, and the game's touch and button queries skip claimed touches.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cmath>
#include <set>
#include <unordered_set>
#include <variant>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace engine {

namespace {

// A press counts toward the previous tap's series when it starts this soon
// (real seconds) after that tap ended, this close to it (a fraction of the
// window's shorter side, so the rule holds at any window size).
constexpr double kMultiTapSeconds = 0.3;
constexpr float kMultiTapRadiusFraction = 0.06f;
const Vec2 kDefaultScreen{1080, 1920};

enum class PointerAction { Down, Move, Up, Cancel };
enum class KeyAction { Down, Up };

struct PointerEvent {
  PointerAction action;
  int fingerId;
  Vec2 pixels;
};
struct KeyEvent {
  KeyAction action;
  std::string key;  // lower case
};
struct TextEvent {
  std::string utf8;
};
struct FocusLostEvent {};
using Event = std::variant<PointerEvent, KeyEvent, TextEvent, FocusLostEvent>;

struct TouchState {
  Touch touch;
  Vec2 lastFramePosition{0, 0};
  // Lives with the touch entry, so the frame that shows the release is hidden from the game as
  // well, and the finger's next press starts unclaimed.
  bool claimed = false;
  bool live() const { return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled; }
};

// NextFrame means the event changed nothing and has to be queued again.
enum class Applied { Done, NextFrame };

struct State {
  std::vector<Event> queue;
  std::vector<TouchState> touches;
  std::unordered_set<std::string> keysHeld, keysDown, keysUp;
  std::string text;
  Vec2 screen = kDefaultScreen;
  Vec2 hoverPosition{0, 0};
  // The series the next press may join.
  Vec2 lastTapPosition{0, 0};
  // Far enough in the past that the first press can't join a series.
  double lastTapEnd = -1e9;
  int lastTapCount = 0;
  std::function<void(const InputEvent&)> listener;
};

State& S() {
  static State s;
  return s;
}

std::string Lower(std::string_view key) {
  std::string out(key);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The result points into the touches vector, so it is good only until a touch is added or erased.
TouchState* FindTouch(int fingerId) {
  for (auto& t : S().touches) {
    if (t.touch.fingerId == fingerId) return &t;
  }
  return nullptr;
}

bool Visible(const TouchState& t) { return !t.claimed; }

// Counts only the touches the caller may see, so claiming one finger shifts the game's indices of
// the fingers after it. An index past the end gives null.
const TouchState* VisibleAt(int index, bool includeClaimed) {
  int i = 0;
  for (const auto& t : S().touches) {
    if (!includeClaimed && !Visible(t)) continue;
    if (i++ == index) return &t;
  }
  return nullptr;
}

// In a 1080 x 1920 window the radius is 0.06 * 1080 = 64.8 pixels. A press 0.2 s after a single
// tap and 50 pixels away gets count 2; one 80 pixels away starts again at 1.
int TapCountFor(Vec2 pixels) {
  State& s = S();
  const float radius = kMultiTapRadiusFraction * std::min(s.screen.x, s.screen.y);
  const bool inSeries = Time::unscaledTime() - s.lastTapEnd <= kMultiTapSeconds &&
                        glm::length(pixels - s.lastTapPosition) <= radius;
  return inSeries ? s.lastTapCount + 1 : 1;
}

// Runs when a release is applied, so the next press is measured from where and when the finger
// lifted. Cancelled touches don't come here and leave the series as it was.
void RememberTap(const Touch& t) {
  State& s = S();
  s.lastTapPosition = t.position;
  s.lastTapEnd = Time::unscaledTime();
  s.lastTapCount = t.tapCount;
}

// ---- applying one event to this frame's state ---------------------------

Applied ApplyDown(int fingerId, Vec2 pixels) {
  TouchState* t = FindTouch(fingerId);
  // An ended touch stays listed until the next RetireLastFrame, so that its end can be read; a new
  // press of that finger has to wait for the entry to go.
  if (t && !t->live()) return Applied::NextFrame;
  if (t) {  // a second press of a finger already down reads as a move
    t->touch.position = pixels;
    if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
    return Applied::Done;
  }
  TouchState fresh;
  fresh.touch.fingerId = fingerId;
  fresh.touch.position = pixels;
  fresh.touch.phase = TouchPhase::Began;
  fresh.touch.tapCount = TapCountFor(pixels);
  fresh.lastFramePosition = pixels;
  S().touches.push_back(fresh);
  return Applied::Done;
}

Applied ApplyMove(int fingerId, Vec2 pixels) {
  TouchState* t = FindTouch(fingerId);
  if (!t) {
    // The mouse moves without a button held, and then only the hover position follows. Moves of
    // other fingers that aren't down are dropped.
    if (fingerId == kMouseFinger) S().hoverPosition = pixels;
    return Applied::Done;
  }
  if (!t->live()) return Applied::NextFrame;
  // A press keeps reading Began for its first frame however far it moves; a
  // move back to where the frame started reads Stationary (ComputeDeltas).
  if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
  t->touch.position = pixels;
  return Applied::Done;
}

Applied ApplyRelease(int fingerId, Vec2 pixels, TouchPhase endPhase, bool hasPosition) {
  TouchState* t = FindTouch(fingerId);
  if (!t) return Applied::Done;
  // A touch still in Began hasn't been seen by the game yet. The next RetireLastFrame turns it
  // Stationary, and the waiting release then goes through.
  if (!t->live() || t->touch.phase == TouchPhase::Began) return Applied::NextFrame;
  // A cancel carries no position, so the touch ends where it was last seen.
  if (hasPosition) t->touch.position = pixels;
  t->touch.phase = endPhase;
  if (endPhase == TouchPhase::Ended) RememberTap(t->touch);
  return Applied::Done;
}

Applied ApplyPointer(const PointerEvent& e) {
  switch (e.action) {
    case PointerAction::Down: return ApplyDown(e.fingerId, e.pixels);
    case PointerAction::Move: return ApplyMove(e.fingerId, e.pixels);
    case PointerAction::Up: return ApplyRelease(e.fingerId, e.pixels, TouchPhase::Ended, true);
    case PointerAction::Cancel: return ApplyRelease(e.fingerId, e.pixels, TouchPhase::Canceled, false);
  }
  return Applied::Done;
}

Applied ApplyKey(const KeyEvent& e) {
  State& s = S();
  if (e.action == KeyAction::Down) {
    if (s.keysUp.count(e.key)) return Applied::NextFrame;
    // Only a key that wasn't held counts as newly down, so repeated down events for a held key
    // don't show as further presses.
    if (s.keysHeld.insert(e.key).second) s.keysDown.insert(e.key);
    return Applied::Done;
  }
  if (s.keysDown.count(e.key)) return Applied::NextFrame;
  // A release of a key that isn't held is ignored.
  if (s.keysHeld.erase(e.key)) s.keysUp.insert(e.key);
  return Applied::Done;
}

// Focus loss expands into one cancel per live pointer and one release per
// held key, so each follows the queue rule like any other event.
void ExpandFocusLost(std::vector<Event>& out) {
  State& s = S();
  for (const auto& t : s.touches) {
    if (t.live()) out.push_back(PointerEvent{PointerAction::Cancel, t.touch.fingerId, {}});
  }
  std::set<std::string> held(s.keysHeld.begin(), s.keysHeld.end());  // sorted: repeatable order
  for (const auto& k : held) out.push_back(KeyEvent{KeyAction::Up, k});
}

// ---- frame steps ---------------------------------------------------------

void RetireLastFrame() {
  State& s = S();
  std::erase_if(s.touches, [](const TouchState& t) { return !t.live(); });
  for (auto& t : s.touches) {
    t.touch.phase = TouchPhase::Stationary;
    t.lastFramePosition = t.touch.position;
  }
  s.keysDown.clear();
  s.keysUp.clear();
  s.text.clear();
}

// Applies the queue in order; an event that must wait blocks every later
// event of the same pointer or key, which keeps their order.
void ApplyQueue() {
  State& s = S();
  std::vector<Event> events;
  // The swap empties the live queue, so events that must wait can be pushed there for the next
  // frame while this loop walks its own list.
  events.swap(s.queue);
  std::set<int> blockedFingers;
  std::set<std::string> blockedKeys;
  for (size_t i = 0; i < events.size(); ++i) {
    Event& ev = events[i];
    if (std::holds_alternative<FocusLostEvent>(ev)) {
      std::vector<Event> expanded;
      ExpandFocusLost(expanded);
      // Inserted right behind the focus event, so the loop takes the cancels and key releases
      // next, ahead of anything injected later. The insert may move the elements, so ev must not
      // be used after it.
      events.insert(events.begin() + static_cast<long>(i) + 1, expanded.begin(), expanded.end());
      continue;
    }
    if (auto* text = std::get_if<TextEvent>(&ev)) {
      s.text += text->utf8;
    } else if (auto* p = std::get_if<PointerEvent>(&ev)) {
      // Down, Up, Down, Up of one finger queued together take four frames: the first Up waits and
      // blocks the two events behind it, and each later frame lets one more through. Other fingers
      // and keys carry on meanwhile.
      if (blockedFingers.count(p->fingerId) || ApplyPointer(*p) == Applied::NextFrame) {
        blockedFingers.insert(p->fingerId);
        s.queue.push_back(*p);
      }
    } else if (auto* k = std::get_if<KeyEvent>(&ev)) {
      if (blockedKeys.count(k->key) || ApplyKey(*k) == Applied::NextFrame) {
        blockedKeys.insert(k->key);
        s.queue.push_back(*k);
      }
    }
  }
}

// Runs after the whole queue, so several moves in one frame add up to one delta. A finger that
// went from 100 to 130 and back to 100 has delta zero and reads Stationary.
void ComputeDeltas() {
  for (auto& t : S().touches) {
    t.touch.deltaPosition = t.touch.phase == TouchPhase::Began ? Vec2{0, 0}
                                                               : t.touch.position - t.lastFramePosition;
    if (t.touch.phase == TouchPhase::Moved && t.touch.deltaPosition == Vec2{0, 0}) {
      t.touch.phase = TouchPhase::Stationary;
    }
  }
  // The hover position follows a pressed mouse even when its touch is claimed, so mousePosition
  // stays current during UI presses.
  if (const TouchState* mouse = FindTouch(kMouseFinger)) S().hoverPosition = mouse->touch.position;
}

const TouchState* VisibleMouse() {
  const TouchState* t = FindTouch(kMouseFinger);
  return t && Visible(*t) ? t : nullptr;
}

}  // namespace

// ---- game queries ----------------------------------------------------------

int Input::touchCount() {
  return static_cast<int>(std::count_if(S().touches.begin(), S().touches.end(), Visible));
}

Touch Input::GetTouch(int index) {
  const TouchState* t = VisibleAt(index, false);
  assert(t && "GetTouch: index must be below touchCount()");
  // With asserts compiled out, a bad index yields a default Touch, whose phase is Began.
  return t ? t->touch : Touch{};
}

bool Input::GetMouseButtonDown(int button) {
  const TouchState* t = button == 0 ? VisibleMouse() : nullptr;
  return t && t->touch.phase == TouchPhase::Began;
}

bool Input::GetMouseButton(int button) {
  const TouchState* t = button == 0 ? VisibleMouse() : nullptr;
  // True from the Began frame on, and false in the frame that shows the release.
  return t && t->live();
}

bool Input::GetMouseButtonUp(int button) {
  const TouchState* t = button == 0 ? VisibleMouse() : nullptr;
  // A cancelled press also reads as button up, so code that waits for the release isn't left
  // hanging.
  return t && !t->live();
}

Vec2 Input::mousePosition() { return S().hoverPosition; }

// Most frames have no key at all: that answer needs no lower-cased copy.
static bool HasKey(const std::unordered_set<std::string>& keys, std::string_view key) {
  // The sets hold lower-case names only, because the Inject* calls lower them before queueing.
  return !keys.empty() && keys.count(Lower(key)) > 0;
}

// The names the window gives its keys; letters, digits and F1..F12 are formed.
static const char* const kNamedKeys[] = {"Space",       "Escape",     "Return",       "KeypadEnter", "Backspace",
                                         "Tab",         "Delete",     "LeftShift",    "RightShift",  "LeftControl",
                                         "RightControl", "LeftAlt",   "RightAlt",     "UpArrow",     "DownArrow",
                                         "LeftArrow",   "RightArrow", "Home",         "End"};

bool Input::IsKeyName(std::string_view key) {
  const std::string k = Lower(key);
  if (k.size() == 1) return (k[0] >= 'a' && k[0] <= 'z') || (k[0] >= '0' && k[0] <= '9');
  // The length and digit checks keep std::stoi to one or two digits, so it can't throw. "F12"
  // passes, while "F0" and "F13" fail the range test below.
  if (k.size() >= 2 && k.size() <= 3 && k[0] == 'f' && k.find_first_not_of("0123456789", 1) == std::string::npos) {
    const int n = std::stoi(k.substr(1));
    return n >= 1 && n <= 12;
  }
  for (const char* name : kNamedKeys) {
    if (Lower(name) == k) return true;
  }
  return false;
}

std::string Input::KeyNamesText() {
  std::string out = "A..Z, 0..9, F1..F12";
  for (const char* name : kNamedKeys) out += std::string(", ") + name;
  return out;
}

bool Input::GetKeyDown(std::string_view key) { return HasKey(S().keysDown, key); }
bool Input::GetKey(std::string_view key) { return HasKey(S().keysHeld, key); }
bool Input::GetKeyUp(std::string_view key) { return HasKey(S().keysUp, key); }

const std::string& Input::inputString() { return S().text; }

// ---- UI queries --------------------------------------------------------------

int Input::rawTouchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetRawTouch(int index) {
  const TouchState* t = VisibleAt(index, true);
  assert(t && "GetRawTouch: index must be below rawTouchCount()");
  return t ? t->touch : Touch{};
}

void Input::ClaimPointer(int fingerId) {
  // A finger that isn't listed is ignored, so a claim can't be made ahead of the press.
  if (TouchState* t = FindTouch(fingerId)) t->claimed = true;
}

bool Input::IsClaimed(int fingerId) {
  const TouchState* t = FindTouch(fingerId);
  return t && t->claimed;
}

Vec2 Input::screenSize() { return S().screen; }

void Input::SetScreenSize(Vec2 pixels) {
  assert(pixels.x > 0 && pixels.y > 0 && "SetScreenSize: pass the drawable size in pixels");
  // A size that isn't positive leaves the previous one in place; the tap radius is computed from
  // it.
  if (pixels.x > 0 && pixels.y > 0) S().screen = pixels;
}

// ---- feeding -------------------------------------------------------------------

namespace {
void Tell(InputEvent::Kind kind, int fingerId, Vec2 pixels, std::string text = {}) {
  if (!S().listener) return;
  InputEvent e;
  e.kind = kind;
  e.fingerId = fingerId;
  e.pixels = pixels;
  e.text = std::move(text);
  S().listener(e);
}
}  // namespace

void Input::InjectPointerDown(int fingerId, Vec2 pixels) {
  Tell(InputEvent::Kind::PointerDown, fingerId, pixels);
  S().queue.push_back(PointerEvent{PointerAction::Down, fingerId, pixels});
}
void Input::InjectPointerMove(int fingerId, Vec2 pixels) {
  Tell(InputEvent::Kind::PointerMove, fingerId, pixels);
  S().queue.push_back(PointerEvent{PointerAction::Move, fingerId, pixels});
}
void Input::InjectPointerUp(int fingerId, Vec2 pixels) {
  Tell(InputEvent::Kind::PointerUp, fingerId, pixels);
  S().queue.push_back(PointerEvent{PointerAction::Up, fingerId, pixels});
}
void Input::InjectPointerCancel(int fingerId) {
  Tell(InputEvent::Kind::PointerCancel, fingerId, {});
  S().queue.push_back(PointerEvent{PointerAction::Cancel, fingerId, {}});
}
void Input::InjectKeyDown(std::string_view key) {
  Tell(InputEvent::Kind::KeyDown, 0, {}, Lower(key));
  S().queue.push_back(KeyEvent{KeyAction::Down, Lower(key)});
}
void Input::InjectKeyUp(std::string_view key) {
  Tell(InputEvent::Kind::KeyUp, 0, {}, Lower(key));
  S().queue.push_back(KeyEvent{KeyAction::Up, Lower(key)});
}
void Input::InjectText(std::string_view utf8) {
  Tell(InputEvent::Kind::Text, 0, {}, std::string(utf8));
  S().queue.push_back(TextEvent{std::string(utf8)});
}
void Input::InjectFocusLost() {
  Tell(InputEvent::Kind::FocusLost, 0, {});
  S().queue.push_back(FocusLostEvent{});
}

void Input::SetListener(std::function<void(const InputEvent&)> listener) { S().listener = std::move(listener); }

// The order matters: retiring first frees fingers and keys for events held over from last frame,
// and deltas need the final positions.
void Input::BeginFrame() {
  RetireLastFrame();
  ApplyQueue();
  ComputeDeltas();
}

// The screen size goes back to its default too, so it has to be set again afterwards.
void Input::Reset() { S() = State{}; }

void Input::Install(Engine& engine) {
  engine.AddPhaseHandler(Phase::Input, "Input", [] { BeginFrame(); });
}

}  // namespace engine
