#pragma once
// Finds which collider pairs overlap under the trigger rule and what changed
// since the last physics step. A sweep along the axis where the colliders
// spread most finds candidates; the exact test is box against box.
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
  TriggerProxy& proxy(int slot) { return proxies_[static_cast<size_t>(slot)]; }
  const TriggerProxy& proxy(int slot) const { return proxies_[static_cast<size_t>(slot)]; }

  // A collider joins at slot (its proxy is then filled in by the caller).
  void Add(int slot, std::uint64_t id);
  // A collider leaves: its pairs are forgotten without an exit.
  void Remove(int slot);
  // The pairs that began and stopped overlapping since the last update, each
  // sorted by (lo, hi). A pair that stopped reporting because a flag or a body
  // changed is dropped silently.
  void Update(std::vector<ColliderPair>& entered, std::vector<ColliderPair>& exited);

  // Whether two proxies form a pair that reports under the trigger rule.
  static bool Reports(const TriggerProxy& a, const TriggerProxy& b);
  const std::vector<ColliderPair>& overlapping() const { return previous_; }

 private:
  void ChooseAxis();
  void SortOrder();
  void Sweep();

  std::vector<TriggerProxy> proxies_;
  // Live slots sorted by bounds.min on axis_, kept from step to step so the
  // insertion sort does little work.
  std::vector<int> order_;
  int axis_ = 2;
  bool fullSort_ = true;
  std::vector<ColliderPair> current_;
  std::vector<ColliderPair> previous_;
};

}  // namespace engine::detail
