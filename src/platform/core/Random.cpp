#include "platform/core/Random.h"

#include <random>

namespace engine {

static std::mt19937_64& Engine() {
  static std::mt19937_64 e{20261223};
  return e;
}

void Random::InitState(std::uint64_t seed) { Engine().seed(seed); }

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  std::uniform_int_distribution<int> d(lo, hi - 1);
  return d(Engine());
}

float Random::Range(float lo, float hi) {
  // 2^24 + 1 evenly spaced values, so both ends come up.
  constexpr std::uint32_t kSteps = 1u << 24;
  std::uniform_int_distribution<std::uint32_t> d(0, kSteps);
  const float t = static_cast<float>(d(Engine())) / static_cast<float>(kSteps);
  return lo + (hi - lo) * t;
}

float Random::value() { return Range(0.0f, 1.0f); }

}  // namespace engine
