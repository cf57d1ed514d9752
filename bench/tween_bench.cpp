// Cost of easing and of one tween-phase update with many UI tweens running.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/tween/Tweener.h"

using namespace engine;

namespace {

// Each iteration evaluates the whole set of curves at one t. Summing the results keeps every Ease
// call in use, and the item rate counts single Ease calls, not iterations.
void BM_EaseEveryType(benchmark::State& state) {
  float t = 0;
  for (auto _ : state) {
    float sum = 0;
    for (int i = 0; i < kEaseTypeCount; ++i) sum += Ease(static_cast<EaseType>(i), t);
    benchmark::DoNotOptimize(sum);
    // Sweeps t from 0 to about 1 in some 1,000 iterations and starts again, so the timing covers
    // the whole curve and not one point.
    t = t >= 1 ? 0 : t + 0.001f;
  }
  state.SetItemsProcessed(state.iterations() * kEaseTypeCount);
}
BENCHMARK(BM_EaseEveryType);

// A busy menu: every element pulsing (ping-pong scale) or sliding (value tween).
void BM_AdvanceLoopingTweens(benchmark::State& state) {
  Engine e;
  e.scenes().Register("Bench", [](Scene&) {});
  e.scenes().LoadImmediately("Bench");
  Tweener::Install(e);
  const int n = static_cast<int>(state.range(0));
  Scene& scene = e.scenes().GetActiveScene();
  float sink = 0;
  for (int i = 0; i < n; ++i) {
    GameObject* go = scene.CreateObject("Element");
    TweenDef d;
    d.duration = 0.5f;
    d.loop = LoopType::PingPong;
    d.ease = EaseType::OutBack;
    if (i % 2) Tweener::ScaleTo(go, Axes::XY(1.1f, 1.1f), d);
    else Tweener::ValueTo(go, Vec2(-1500, 0), Vec2(0, 0), d, {"MoveToObj", [&sink](Vec2 v) { sink += v.x; }});
  }
  // One full frame runs untimed first; the loop then times Advance alone.
  e.Frame(1.0f / 60);
  for (auto _ : state) {
    Tweener::Advance();
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * n);
  // The value tweens hold a reference to sink, so they are dropped while it still exists.
  Tweener::Clear();
}
BENCHMARK(BM_AdvanceLoopingTweens)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
