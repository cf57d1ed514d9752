// Physics cost of a race-sized scene: two trains of 30 kinematic cars (a
// trigger box and two solid riders each) running through 60 trigger volumes,
// optionally with thrown riders falling. One iteration is one frame at 60 fps
// (five physics steps every six frames). allocs_per_frame counts heap
// allocations during the measured frames: the steady state should make none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

static std::atomic<long> gAllocations{0};

// The replacement pair below allocates with malloc and frees with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTrackLength = 600.0f;
constexpr int kCarsPerTrain = 30;
constexpr int kTriggers = 60;

// Runs along +z at race speed and starts over at the end of the track.
struct Runner : Component {
  float speed = 12.0f;
  void Update() override {
    Vec3 p = transform().position();
    p.z += speed * kFrame;
    if (p.z > kTrackLength) p.z -= kTrackLength;
    transform().SetPosition(p);
  }
};

struct Counter : Component {
  long* hits = nullptr;
  void OnTriggerEnter(Collider&) override { ++*hits; }
};

BoxCollider* AddBox(GameObject* go, const Vec3& size, bool trigger) {
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetTrigger(trigger);
  return box;
}

void BuildTrain(Scene& s, const std::string& name, float x, long* hits) {
  for (int i = 0; i < kCarsPerTrain; ++i) {
    GameObject* car = s.CreateObject(name + std::to_string(i));
    car->transform().SetPosition({x, 0, 100.0f - 1.6f * static_cast<float>(i)});
    auto* rb = car->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    car->AddComponent<Runner>();
    car->AddComponent<Counter>()->hits = hits;
    GameObject* body = s.CreateObject("body", &car->transform());
    AddBox(body, {1, 1, 1.4f}, true);
    for (int r = 0; r < 2; ++r) {
      GameObject* rider = s.CreateObject("rider", &body->transform());
      rider->transform().SetLocalPosition({r == 0 ? -0.25f : 0.25f, 0.8f, 0});
      AddBox(rider, {0.3f, 0.8f, 0.3f}, false);
    }
  }
}

void BuildTrack(Scene& s, long* hits) {
  for (int i = 0; i < kTriggers; ++i) {
    GameObject* t = s.CreateObject("trigger" + std::to_string(i));
    const float lateral = static_cast<float>(i % 3 - 1) * 1.2f;
    t->transform().SetPosition({lateral, 0.5f, 10.0f * static_cast<float>(i)});
    AddBox(t, {1, 1, 1}, true);
    t->AddComponent<Counter>()->hits = hits;
  }
}

void RaceFrames(benchmark::State& state, int thrownRiders) {
  Engine engine;
  long hits = 0;
  engine.scenes().Register("Race", [&](Scene& s) {
    BuildTrack(s, &hits);
    BuildTrain(s, "Coaster _ ", 0, &hits);
    BuildTrain(s, "AICoaster _ ", 2, &hits);
    for (int i = 0; i < thrownRiders; ++i) {
      GameObject* rider = s.CreateObject("thrown");
      rider->transform().SetPosition({-5.0f - static_cast<float>(i), 0, 50});
      AddBox(rider, {0.3f, 0.8f, 0.3f}, false);
      rider->AddComponent<Rigidbody>();
    }
  });
  engine.scenes().LoadImmediately("Race");
  engine.Run(1.0f, kFrame);
  const long allocationsBefore = gAllocations;
  for (auto _ : state) engine.Frame(kFrame);
  state.counters["allocs_per_frame"] =
      static_cast<double>(gAllocations - allocationsBefore) / static_cast<double>(state.iterations());
  state.counters["realtime_x"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
  state.counters["enters"] = static_cast<double>(hits);
}

void BM_RaceFrame(benchmark::State& state) { RaceFrames(state, 0); }
void BM_RaceFrameWithThrownRiders(benchmark::State& state) { RaceFrames(state, 12); }

BENCHMARK(BM_RaceFrame);
BENCHMARK(BM_RaceFrameWithThrownRiders);

}  // namespace
