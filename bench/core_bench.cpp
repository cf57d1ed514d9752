// Frame dispatch cost of the engine core.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"

using namespace engine;

namespace {

// Does next to no work, so dispatch dominates the time. The two steps settle angle near 9.99,
// since (9.99 + 0.01) * 0.999 = 9.99, and it never grows without bound.
struct Spin : Component {
  float angle = 0;
  void Update() override { angle += 0.01f; }
  void LateUpdate() override { angle *= 0.999f; }
};

void BM_FrameThousandObjectsThreeComponents(benchmark::State& state) {
  Engine e;
  e.scenes().Register("Bench", [](Scene& s) {
    for (int i = 0; i < 1000; ++i) {
      GameObject* go = s.CreateObject("obj");
      for (int c = 0; c < 3; ++c) go->AddComponent<Spin>();
    }
  });
  e.scenes().LoadImmediately("Bench");
  // Runs once untimed, so one-off first-frame work of the 3000 components stays out of the loop.
  e.Frame(1.0f / 60);
  for (auto _ : state) {
    e.Frame(1.0f / 60);
  }
}
BENCHMARK(BM_FrameThousandObjectsThreeComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
