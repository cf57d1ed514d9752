/*
 * Keeps one list of tweens for the whole process and moves it along in Advance. The making
 * functions fill a heap record with a target, a copy of the TweenDef and two steps: an optional
 * `begin`, run once when the delay ends, and `apply`, which turns an eased fraction into a
 * property write or a callback. Advance hands live records to Step, which uses up the delay, adds
 * to the elapsed time and sends it through PassFraction and Ease to `apply`. Stopping a tween only
 * marks its record; the sweep that ends Advance frees it.
 */
#include "platform/tween/Tweener.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace engine {

namespace {

// Frame-time sums fall a hair short of the seconds they add up to.
constexpr float kTimeEpsilon = 1e-5f;

struct Tween {
  std::uint64_t id = 0;
  Ref<GameObject> target;
  TweenDef def;
  std::string kind;
  std::string onUpdateName;
  // Reads the start values when the delay ends (may be empty).
  std::function<void()> begin;
  // Writes the value for an eased fraction.
  std::function<void(float)> apply;
  // Advance skips a tween while this equals the current frame, so the tween is not charged for
  // frame time that passed before it was made.
  std::int64_t createdFrame = 0;
  // May end below zero; that part is time already owed to the first pass.
  float delayLeft = 0;
  // Runs on across all passes and is not wrapped for loops; PassFraction works out the pass from
  // it.
  float elapsed = 0;
  bool started = false;
  bool finished = false;  // its last update ran
  bool stopped = false;   // Stop, StopAll, Clear or a gone target
  bool dead() const { return finished || stopped; }
};

struct State {
  std::vector<std::unique_ptr<Tween>> tweens;
  // Starts at 1 because id 0 is the empty handle. Ids only count up, also across Clear, so an old
  // handle cannot match a later tween.
  std::uint64_t nextId = 1;
  // True while Advance walks the list; Clear then marks records instead of freeing them.
  bool advancing = false;
};

State& S() {
  static State s;
  return s;
}

// `e` is not clamped, so overshooting curves work: from 0 to 10 with e = 1.1 gives 11.
template <class T>
T LerpUnclamped(const T& a, const T& b, float e) {
  return a + (b - a) * e;
}

// ---- reading and writing the tweened property ------------------------------

enum class Property { Position, Scale };

Vec3 Read(const Transform& t, Property p, Space space) {
  if (p == Property::Scale) return t.localScale();
  return space == Space::World ? t.position() : t.localPosition();
}

void Write(Transform& t, Property p, Space space, const Vec3& v) {
  if (p == Property::Scale) t.SetLocalScale(v);
  else if (space == Space::World) t.SetPosition(v);
  else t.SetLocalPosition(v);
}

// The named axes of `value` written over the live property.
void WriteAxes(Transform& t, Property p, Space space, const Axes& mask, const Vec3& value) {
  // The mask decides only which axes count; the numbers come from `value`. Mask {x}, value (5, 0,
  // 0) over a live (1, 2, 3) writes (5, 2, 3). Reading the live property at each write is what
  // lets tweens on different axes share one object.
  const Axes named{mask.x ? std::optional(value.x) : std::nullopt, mask.y ? std::optional(value.y) : std::nullopt,
                   mask.z ? std::optional(value.z) : std::nullopt};
  Write(t, p, space, named.Over(Read(t, p, space)));
}

// ---- making tweens ------------------------------------------------------------

Tween* Make(GameObject* target, const TweenDef& def, std::string kind) {
  // Where assert is compiled out, a null target falls through to the next line and ends up as an
  // empty handle.
  assert(target && "tweens need a target object: pass the object the tween belongs to");
  if (!target) return nullptr;
  auto tw = std::make_unique<Tween>();
  tw->id = S().nextId++;
  tw->target = Ref<GameObject>(target);
  tw->def = def;
  tw->kind = std::move(kind);
  tw->createdFrame = Time::frameCount();
  // A negative delay must become 0, or Step would count it as time already run.
  tw->delayLeft = std::max(0.0f, def.delay);
  // The list owns the record. This pointer lets the caller fill in `begin` and `apply` and stays
  // valid until the record is swept or cleared.
  Tween* raw = tw.get();
  S().tweens.push_back(std::move(tw));
  return raw;
}

TweenHandle HandleOf(const Tween* tw) { return tw ? TweenHandle{tw->id} : TweenHandle{}; }

// Both ends are known at creation, so `begin` stays empty and the two values are captured
// directly.
template <class T>
TweenHandle MakeValue(GameObject* target, T from, T to, const TweenDef& def, TweenCallback<T> onUpdate) {
  Tween* tw = Make(target, def, "ValueTo");
  if (!tw) return {};
  // Copied before the next line moves the callback away.
  tw->onUpdateName = onUpdate.name;
  tw->apply = [from, to, cb = std::move(onUpdate)](float e) { cb(LerpUnclamped(from, to, e)); };
  return HandleOf(tw);
}

// Start and end of a property tween, shared by its begin and apply steps.
struct Span {
  Vec3 from{0, 0, 0};
  Vec3 to{0, 0, 0};
};

// `apply` reads the ends through the shared span at each update, so they may be filled in after
// this returns: MakeFrom does it at once, MakeTo and MoveBy in `begin`.
Tween* MakeProperty(GameObject* target, const TweenDef& def, std::string kind, Property p, const Axes& mask,
                    const std::shared_ptr<Span>& span) {
  Tween* tw = Make(target, def, std::move(kind));
  if (!tw) return nullptr;
  const Space space = def.space;
  Ref<GameObject> ref(target);
  tw->apply = [ref, p, space, mask, span](float e) {
    if (GameObject* go = ref.get()) WriteAxes(go->transform(), p, space, mask, LerpUnclamped(span->from, span->to, e));
  };
  return tw;
}

TweenHandle MakeTo(GameObject* target, const Axes& to, const TweenDef& def, std::string kind, Property p) {
  auto span = std::make_shared<Span>();
  Tween* tw = MakeProperty(target, def, std::move(kind), p, to, span);
  if (!tw) return {};
  Ref<GameObject> ref(target);
  const Space space = def.space;
  tw->begin = [ref, p, space, to, span] {
    if (GameObject* go = ref.get()) {
      span->from = Read(go->transform(), p, space);
      // Axes without a target end where they start: at (1, 2, 3) with {x = 5} the span runs from
      // (1, 2, 3) to (5, 2, 3).
      span->to = to.Over(span->from);
    }
  };
  return HandleOf(tw);
}

// Needs no `begin`, since both ends are fixed here. The end must be read before the write below,
// or the object would tween back to `from` itself.
TweenHandle MakeFrom(GameObject* target, const Axes& from, const TweenDef& def, std::string kind, Property p) {
  auto span = std::make_shared<Span>();
  Tween* tw = MakeProperty(target, def, std::move(kind), p, from, span);
  if (!tw) return {};
  // Where it was is where it goes back to; it jumps to `from` now.
  span->to = Read(target->transform(), p, def.space);
  span->from = from.Over(span->to);
  Write(target->transform(), p, def.space, span->from);
  return HandleOf(tw);
}

// ---- advancing -------------------------------------------------------------------

// The pass fraction for the tween's elapsed time, and whether it has finished.
float PassFraction(const Tween& tw, bool& finished) {
  const float d = tw.def.duration;
  // A duration of 0 or less finishes any loop type, which also protects the division below. The
  // epsilon ends a 0.25 s pass at 0.249995 s instead of one frame later.
  finished = d <= 0 || (tw.def.loop == LoopType::None && tw.elapsed + kTimeEpsilon >= d);
  if (finished) return 1;
  const float passes = tw.elapsed / d;
  const float whole = std::floor(passes);
  // With a duration of 2 and 5 s elapsed, passes is 2.5, whole is 2 and f is 0.5.
  const float f = passes - whole;
  switch (tw.def.loop) {
    case LoopType::None: return f;
    case LoopType::Loop: return f;
    // Odd passes run backwards: with a duration of 1 and 1.25 s elapsed, whole is 1, f is 0.25 and
    // the result is 0.75.
    case LoopType::PingPong: return static_cast<long long>(whole) % 2 == 0 ? f : 1 - f;
  }
  return f;
}

// An object waiting for destruction already counts as gone, so nothing is written to it and no
// completion runs in between.
bool TargetGone(const Tween& tw) {
  const GameObject* go = tw.target.get();
  return !go || go->IsDestroyPending();
}

void Step(Tween& tw) {
  float dt = tw.def.ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (!tw.started) {
    tw.delayLeft -= dt;
    if (tw.delayLeft > kTimeEpsilon) return;
    // Carries the overshoot into the first pass: 0.01 s of delay left and a 0.03 s frame give 0.02
    // s of tweening. The max covers a remainder that is still positive but within the epsilon.
    dt = std::max(0.0f, -tw.delayLeft);
    tw.started = true;
    // Must come before `apply` below, which reads the span filled here.
    if (tw.begin) tw.begin();
  }
  tw.elapsed += dt;
  bool finished = false;
  const float f = PassFraction(tw, finished);
  tw.finished = finished;  // before the callbacks, so they see it finished
  tw.apply(Ease(tw.def.ease, f));
  // The update may have stopped this tween or destroyed its target.
  if (finished && !tw.stopped && !TargetGone(tw)) tw.def.onComplete();
}

// Skips dead records that still wait for the sweep, so a tween's handle already finds nothing
// while its own onComplete runs. An empty handle matches no record.
Tween* Find(TweenHandle h) {
  for (auto& tw : S().tweens) {
    if (tw->id == h.id && !tw->dead()) return tw.get();
  }
  return nullptr;
}

}  // namespace

void Tweener::Install(Engine& engine) {
  // Tweens left from an earlier run are dropped before the handler can advance them.
  Clear();
  engine.AddPhaseHandler(Phase::Tween, "Tweener", [] { Advance(); });
}

TweenHandle Tweener::ValueTo(GameObject* target, float from, float to, const TweenDef& def,
                             TweenCallback<float> onUpdate) {
  return MakeValue(target, from, to, def, std::move(onUpdate));
}
TweenHandle Tweener::ValueTo(GameObject* target, Vec2 from, Vec2 to, const TweenDef& def,
                             TweenCallback<Vec2> onUpdate) {
  return MakeValue(target, from, to, def, std::move(onUpdate));
}
TweenHandle Tweener::ValueTo(GameObject* target, Vec3 from, Vec3 to, const TweenDef& def,
                             TweenCallback<Vec3> onUpdate) {
  return MakeValue(target, from, to, def, std::move(onUpdate));
}

TweenHandle Tweener::MoveTo(GameObject* target, const Axes& to, const TweenDef& def) {
  return MakeTo(target, to, def, "MoveTo", Property::Position);
}

TweenHandle Tweener::MoveFrom(GameObject* target, const Axes& from, const TweenDef& def) {
  return MakeFrom(target, from, def, "MoveFrom", Property::Position);
}

TweenHandle Tweener::MoveBy(GameObject* target, const Vec3& delta, const TweenDef& def) {
  // Only the presence of an axis matters here; the 0.0f is never written, because WriteAxes takes
  // its numbers from the span. Delta (0, 3, 0) names y alone. With a zero delta the tween moves
  // nothing but still runs its time and its onComplete.
  const Axes mask{delta.x != 0 ? std::optional(0.0f) : std::nullopt, delta.y != 0 ? std::optional(0.0f) : std::nullopt,
                  delta.z != 0 ? std::optional(0.0f) : std::nullopt};
  auto span = std::make_shared<Span>();
  Tween* tw = MakeProperty(target, def, "MoveBy", Property::Position, mask, span);
  if (!tw) return {};
  Ref<GameObject> ref(target);
  const Space space = def.space;
  tw->begin = [ref, space, delta, span] {
    if (GameObject* go = ref.get()) {
      span->from = Read(go->transform(), Property::Position, space);
      span->to = span->from + delta;
    }
  };
  return HandleOf(tw);
}

TweenHandle Tweener::ScaleTo(GameObject* target, const Axes& to, const TweenDef& def) {
  return MakeTo(target, to, def, "ScaleTo", Property::Scale);
}

TweenHandle Tweener::ScaleFrom(GameObject* target, const Axes& from, const TweenDef& def) {
  return MakeFrom(target, from, def, "ScaleFrom", Property::Scale);
}

void Tweener::Stop(TweenHandle handle) {
  if (Tween* tw = Find(handle)) tw->stopped = true;
}

// Marks finished records too: called from a tween's last update, this keeps its onComplete from
// running.
void Tweener::StopAll(GameObject* target) {
  if (!target) return;
  for (auto& tw : S().tweens) {
    if (tw->target.get() == target) tw->stopped = true;
  }
}

// Tweens still in their delay count as well.
bool Tweener::IsTweening(GameObject* target) {
  if (!target) return false;
  return std::any_of(S().tweens.begin(), S().tweens.end(),
                     [&](const auto& tw) { return !tw->dead() && tw->target.get() == target; });
}

bool Tweener::IsRunning(TweenHandle handle) { return Find(handle) != nullptr; }

// Lists tweens in the order they were made, as the sweep keeps the order; a null target gives an
// empty list.
std::vector<TweenInfo> Tweener::TweensOf(GameObject* target) {
  std::vector<TweenInfo> out;
  for (const auto& tw : S().tweens) {
    if (tw->dead() || !target || tw->target.get() != target) continue;
    out.push_back({TweenHandle{tw->id}, tw->kind, tw->onUpdateName, tw->def.onComplete.name, !tw->started,
                   tw->elapsed});
  }
  return out;
}

void Tweener::Advance() {
  auto& tweens = S().tweens;
  // Tweens made by callbacks during this pass join the list but wait for the
  // next frame; entries are never erased mid-pass, only marked dead.
  const size_t count = tweens.size();
  const std::int64_t frame = Time::frameCount();
  S().advancing = true;
  // Goes by index because a callback that adds a tween may reallocate the vector, which would
  // break iterators.
  for (size_t i = 0; i < count; ++i) {
    Tween& tw = *tweens[i];  // heap object: stays put when callbacks add tweens
    if (tw.dead()) continue;
    // Tested before the creation frame, so a tween whose target died in the frame it was made is
    // dropped right away.
    if (TargetGone(tw)) {
      tw.stopped = true;
      continue;
    }
    if (tw.createdFrame == frame) continue;
    Step(tw);
  }
  S().advancing = false;
  // The only place where single records are freed; by now no callback of this pass is still
  // running inside one.
  std::erase_if(tweens, [](const auto& tw) { return tw->dead(); });
}

void Tweener::Clear() {
  // A callback inside Advance may clear: the running tween must outlive it.
  if (S().advancing) {
    // Also marks tweens added earlier in this pass; the sweep at the end of Advance frees them
    // all.
    for (auto& tw : S().tweens) tw->stopped = true;
    return;
  }
  S().tweens.clear();
}

}  // namespace engine
