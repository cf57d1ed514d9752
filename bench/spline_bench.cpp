// Costs of the spline path facility on a 2,000-unit coaster-like track.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/spline/VertexPath.h"

using namespace engine;

namespace {

// About 2,000 units: winds left and right, climbs and drops, 10 units between anchors.
BezierPath TrackBezier() {
  std::vector<Vec3> anchors;
  for (int i = 0; i < 190; ++i) {
    const float s = static_cast<float>(i);
    anchors.push_back({25.0f * std::sin(s * 0.21f), 8.0f * std::sin(s * 0.13f) + 4.0f * std::sin(s * 0.57f), 10.0f * s});
  }
  BezierPath b(std::move(anchors));
  b.SetGlobalNormalsAngle(60.0f);
  return b;
}

const VertexPath& Track() {
  static const VertexPath path(TrackBezier());
  return path;
}

constexpr size_t kSamples = 4096;  // a power of two

std::vector<float> Distances(float lo, float hi) {
  std::mt19937 rng(42);
  std::uniform_real_distribution<float> u(lo, hi);
  std::vector<float> out(kSamples);
  for (float& d : out) d = u(rng);
  return out;
}

// Points at random distances, moved off the path by up to `offset` units in each axis.
std::vector<Vec3> QueryPoints(float offset) {
  const VertexPath& path = Track();
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> along(0.0f, path.length());
  std::uniform_real_distribution<float> off(-offset, offset);
  std::vector<Vec3> out(kSamples);
  for (Vec3& p : out) p = path.GetPointAtDistance(along(rng), EndOfPathInstruction::Stop) + Vec3(off(rng), off(rng), off(rng));
  return out;
}

void BM_PointAtDistance(benchmark::State& state) {
  const VertexPath& path = Track();
  const auto end = static_cast<EndOfPathInstruction>(state.range(0));
  const auto d = Distances(-100.0f, path.length() + 100.0f);
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(path.GetPointAtDistance(d[i++ & (kSamples - 1)], end));
  state.counters["length"] = path.length();
  state.counters["vertices"] = path.NumPoints();
}
BENCHMARK(BM_PointAtDistance)->Arg(0)->Arg(1)->Arg(2)->ArgName("end");

void BM_RotationAtDistance(benchmark::State& state) {
  const VertexPath& path = Track();
  const auto end = static_cast<EndOfPathInstruction>(state.range(0));
  const auto d = Distances(-100.0f, path.length() + 100.0f);
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(path.GetRotationAtDistance(d[i++ & (kSamples - 1)], end));
}
BENCHMARK(BM_RotationAtDistance)->Arg(0)->Arg(1)->Arg(2)->ArgName("end");

// What a car does each frame: point and rotation at its distance.
void BM_CarStep(benchmark::State& state) {
  const VertexPath& path = Track();
  float d = 0.0f;
  for (auto _ : state) {
    d += 0.2f;
    benchmark::DoNotOptimize(path.GetPointAtDistance(d, EndOfPathInstruction::Loop));
    benchmark::DoNotOptimize(path.GetRotationAtDistance(d, EndOfPathInstruction::Loop));
  }
}
BENCHMARK(BM_CarStep);

void BM_ClosestDistance(benchmark::State& state) {
  const VertexPath& path = Track();
  const auto points = QueryPoints(static_cast<float>(state.range(0)));
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(path.GetClosestDistanceAlongPath(points[i++ & (kSamples - 1)]));
}
// 0: points on the path; 2: beside it (a car knocked aside); 20: well away from it.
BENCHMARK(BM_ClosestDistance)->Arg(0)->Arg(2)->Arg(20)->ArgName("offset");

void BM_BuildVertexPath(benchmark::State& state) {
  const BezierPath bezier = TrackBezier();
  for (auto _ : state) benchmark::DoNotOptimize(VertexPath(bezier));
}
BENCHMARK(BM_BuildVertexPath)->Unit(benchmark::kMillisecond);

}  // namespace
