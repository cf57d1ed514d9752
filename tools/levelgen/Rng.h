#pragma once
// The generator's seeded random numbers. Its own draws (not the standard
// distributions, whose results differ between libraries), so one seed gives
// the same levels everywhere.
#include <cstdint>
#include <random>

namespace levelgen {

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : engine_(seed) {}
  // Uniform in [lo, hi].
  float Range(float lo, float hi) {
    const double u = static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
    return static_cast<float>(lo + (hi - lo) * u);
  }
  // Uniform integer in [lo, hiExclusive); lo when the range is empty.
  int Int(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    return lo + static_cast<int>(engine_() % static_cast<std::uint64_t>(hiExclusive - lo));
  }
  bool Chance(float p) { return Range(0, 1) < p; }
  float Sign() { return Chance(0.5f) ? 1.0f : -1.0f; }

 private:
  std::mt19937_64 engine_;
};

}  // namespace levelgen
