#pragma once
// Finds which collider pairs overlap under the trigger rule and what changed
// since the last physics step. A sweep along one world axis finds candidate
// pairs; the exact test is box against box. The axis is the one along which
// the fewest boxes overlap, checked every few steps: spread alone would pick
// the vertical once released track pieces have fallen far.
// Internal to the physics module; slots are the world's collider slots.
#include <cstdint>
#include <vector>

#include "platform/physics/detail/Obb.h"

namespace engine::detail {

struct TriggerProxy {
  Obb box;
  Aabb bounds;
  // Creation id of the collider; 0 while the slot is free.
  std::uint64_t id = 0;
  // Body slot of the collider's Rigidbody, -1 for a static collider.
  int body = -1;
  bool trigger = false;
  // The layer of the collider's object, read where it lives (nullptr: layer 0).
  const int* layer = nullptr;
};

// Two colliders by creation id, lo < hi, and their slots.
struct ColliderPair {
  std::uint64_t lo = 0;
  std::uint64_t hi = 0;
  int slotLo = -1;
  int slotHi = -1;
};

class TriggerPairs {
 public:
  // Writable access counts as a change of the proxy: a pair of two proxies
  // left untouched since the last update keeps its last overlap result
  // instead of being tested again.
  TriggerProxy& proxy(int slot) {
    Touch(slot);
    return proxies_[static_cast<size_t>(slot)];
  }
  const TriggerProxy& proxy(int slot) const { return proxies_[static_cast<size_t>(slot)]; }

  // A collider joins at slot (its proxy is then filled in by the caller).
  void Add(int slot, std::uint64_t id);
  // A collider leaves: its pairs are forgotten without an exit.
  void Remove(int slot);
  // The pairs that began and stopped overlapping since the last update, each
  // sorted by (lo, hi). A pair that stopped reporting because a flag or a body
  // changed is dropped silently.
  void Update(std::vector<ColliderPair>& entered, std::vector<ColliderPair>& exited);

  // Whether two proxies form a pair that reports under the trigger rule and
  // the layer table.
  static bool Reports(const TriggerProxy& a, const TriggerProxy& b);
  const std::vector<ColliderPair>& overlapping() const { return previous_; }
  // The world axis the sweep runs along, and the pairs overlapping along it
  // when the axis was last reviewed.
  int sweepAxis() const { return axis_; }
  long candidates() const { return lastCandidates_; }

 private:
  // A live collider's extent along the sweep axis, with what Reports needs,
  // kept in one compact array so the sweep's inner loop stays in cache.
  struct Interval {
    float min = 0;
    float max = 0;
    int slot = -1;
    int body = -1;
    bool trigger = false;
    bool touched = false;  // the proxy changed since the last update
  };
  void Touch(int slot) {
    std::uint8_t& t = touched_[static_cast<size_t>(slot)];
    if (!t) {
      t = 1;
      touchedList_.push_back(slot);
    }
  }
  void ReviewAxis();
  long CountCandidates(int axis, long cap);
  void RefreshIntervals();
  void RebuildPositions();
  void Test(const Interval& a, const Interval& b);
  void Sweep();

  std::vector<TriggerProxy> proxies_;
  // Per slot: written since the last update (or new); the list holds those slots.
  std::vector<std::uint8_t> touched_;
  std::vector<int> touchedList_;
  // Live colliders sorted by min on axis_, kept from step to step so the
  // insertion sort does little work.
  std::vector<Interval> sweep_;
  std::vector<Interval> scratch_;
  int axis_ = 2;
  std::uint64_t layersSeen_ = 0;  // LayerMatrix::version() at the last update
  bool fullSort_ = true;
  int stepsSinceReview_ = 0;
  // Positions of the touched intervals in sweep_.
  std::vector<size_t> touchedAt_;
  // Per position in sweep_: the largest max of the intervals up to it.
  std::vector<float> reach_;
  // Per slot: its interval's position in sweep_, -1 if it has none; stale
  // after a collider came or went.
  std::vector<int> positions_;
  bool positionsStale_ = true;
  long lastCandidates_ = 0;
  std::vector<ColliderPair> current_;
  std::vector<ColliderPair> previous_;
  std::vector<ColliderPair> found_;  // pairs with a touched side, as the sweep met them
};

}  // namespace engine::detail
