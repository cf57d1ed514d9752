/*
 * Produces repeatable random numbers from one shared 64-bit Mersenne Twister. Every draw advances
 * that engine, so a run repeats only while the order of calls stays the same. Stream seeds are
 * computed from the remembered seed alone and leave the engine's state untouched.
 */
#include "platform/core/Random.h"

#include <random>

namespace engine {

namespace {
constexpr std::uint64_t kBuiltInSeed = 20261223;
std::uint64_t gSeed = kBuiltInSeed;
}  // namespace

static std::mt19937_64& Engine() {
  static std::mt19937_64 e{kBuiltInSeed};
  return e;
}

void Random::InitState(std::uint64_t seed) {
  gSeed = seed;
  Engine().seed(seed);
}

std::uint64_t Random::seed() { return gSeed; }

std::uint64_t Random::SeedFor(std::string_view stream) {
  // FNV-1a over the name, then one splitmix64 round over seed ^ name.
  std::uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : stream) h = (h ^ c) * 1099511628211ULL;
  std::uint64_t z = gSeed ^ h;
  z += 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  // The distribution includes both ends, so hi - 1 keeps hi out: Range(0, 3) gives 0, 1 or 2. An
  // empty range has already returned without drawing.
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
