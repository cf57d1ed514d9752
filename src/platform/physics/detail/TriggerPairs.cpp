#include "platform/physics/detail/TriggerPairs.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/detail/LayerMatrix.h"

namespace engine::detail {

// Physics steps between two reviews of the sweep axis (two seconds).
static constexpr int kReviewSteps = 100;
// Another axis takes over only when it gives clearly fewer candidates, so
// the choice does not flip back and forth.
static constexpr float kSwitchRatio = 0.7f;

static bool PairLess(const ColliderPair& a, const ColliderPair& b) {
  return a.lo != b.lo ? a.lo < b.lo : a.hi < b.hi;
}

void TriggerPairs::Add(int slot, std::uint64_t id) {
  if (static_cast<size_t>(slot) >= proxies_.size()) {
    proxies_.resize(static_cast<size_t>(slot) + 1);
    touched_.resize(proxies_.size(), 0);
  }
  Touch(slot);
  proxies_[static_cast<size_t>(slot)] = TriggerProxy{};
  proxies_[static_cast<size_t>(slot)].id = id;
  Interval entry;
  entry.slot = slot;
  sweep_.push_back(entry);
  positionsStale_ = true;
}

void TriggerPairs::Remove(int slot) {
  Touch(slot);
  proxies_[static_cast<size_t>(slot)].id = 0;
  std::erase_if(sweep_, [slot](const Interval& e) { return e.slot == slot; });
  positionsStale_ = true;
  std::erase_if(previous_, [slot](const ColliderPair& p) { return p.slotLo == slot || p.slotHi == slot; });
}

static int LayerOf(const TriggerProxy& p) { return p.layer ? *p.layer : 0; }

bool TriggerPairs::Reports(const TriggerProxy& a, const TriggerProxy& b) {
  if (a.id == 0 || b.id == 0) return false;
  if (!a.trigger && !b.trigger) return false;
  if (a.body < 0 && b.body < 0) return false;
  return a.body != b.body && !LayerMatrix::Ignored(LayerOf(a), LayerOf(b));
}

// Pairs whose extents overlap along axis, counting stops at cap. The sweep
// axis is counted on the sweep as the last update left it.
long TriggerPairs::CountCandidates(int axis, long cap) {
  const std::vector<Interval>* sorted = &sweep_;
  if (axis != axis_ || fullSort_) {
    scratch_.clear();
    for (const Interval& e : sweep_) {
      const Aabb& b = proxies_[static_cast<size_t>(e.slot)].bounds;
      Interval x = e;
      x.min = b.min[axis];
      x.max = b.max[axis];
      scratch_.push_back(x);
    }
    std::sort(scratch_.begin(), scratch_.end(), [](const Interval& a, const Interval& b) { return a.min < b.min; });
    sorted = &scratch_;
  }
  const std::vector<Interval>& v = *sorted;
  long count = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    for (size_t j = i + 1; j < v.size() && v[j].min < v[i].max; ++j) {
      if (++count >= cap) return count;
    }
  }
  return count;
}

void TriggerPairs::ReviewAxis() {
  if (stepsSinceReview_-- > 0) return;
  stepsSinceReview_ = kReviewSteps;
  long best = CountCandidates(axis_, 1L << 62);
  lastCandidates_ = best;
  if (best == 0) return;
  int bestAxis = axis_;
  for (int axis = 0; axis < 3; ++axis) {
    if (axis == axis_) continue;
    const long cap = static_cast<long>(static_cast<float>(best) * kSwitchRatio);
    const long count = CountCandidates(axis, cap + 1);
    if (count <= cap) {
      best = count;
      bestAxis = axis;
    }
  }
  if (bestAxis != axis_) {
    axis_ = bestAxis;
    lastCandidates_ = best;
    fullSort_ = true;
  }
}

// Only touched proxies can have new extents or flags; the rest keep theirs.
void TriggerPairs::RefreshIntervals() {
  const size_t n = sweep_.size();
  if (fullSort_) {
    for (Interval& e : sweep_) {
      const TriggerProxy& p = proxies_[static_cast<size_t>(e.slot)];
      e = {p.bounds.min[axis_], p.bounds.max[axis_], e.slot, p.body, p.trigger, true};
    }
    std::sort(sweep_.begin(), sweep_.end(), [](const Interval& a, const Interval& b) { return a.min < b.min; });
    RebuildPositions();
    touchedAt_.resize(n);
    for (size_t i = 0; i < n; ++i) touchedAt_[i] = i;
    return;
  }
  if (positionsStale_) {
    RebuildPositions();
    for (Interval& e : sweep_) e.touched = false;
  } else {
    for (const size_t i : touchedAt_) sweep_[i].touched = false;
  }
  // Nearly sorted: only touched entries can be out of place. Before the
  // first of them all is in order; past the last, the run is in order again
  // from the first place where an entry is not below the one before it.
  size_t first = n;
  size_t last = 0;
  for (const int slot : touchedList_) {
    const int at = positions_[static_cast<size_t>(slot)];
    if (at < 0) continue;
    Interval& e = sweep_[static_cast<size_t>(at)];
    const TriggerProxy& p = proxies_[static_cast<size_t>(slot)];
    e = {p.bounds.min[axis_], p.bounds.max[axis_], slot, p.body, p.trigger, true};
    first = std::min(first, static_cast<size_t>(at));
    last = std::max(last, static_cast<size_t>(at));
  }
  for (size_t i = std::max<size_t>(first, 1); i < n; ++i) {
    if (!(sweep_[i - 1].min > sweep_[i].min)) {
      if (i > last) break;
      continue;
    }
    const Interval e = sweep_[i];
    size_t j = i;
    for (; j > 0 && sweep_[j - 1].min > e.min; --j) {
      sweep_[j] = sweep_[j - 1];
      positions_[static_cast<size_t>(sweep_[j].slot)] = static_cast<int>(j);
    }
    sweep_[j] = e;
    positions_[static_cast<size_t>(e.slot)] = static_cast<int>(j);
  }
  touchedAt_.clear();
  for (const int slot : touchedList_) {
    const int at = positions_[static_cast<size_t>(slot)];
    if (at >= 0) touchedAt_.push_back(static_cast<size_t>(at));
  }
}

void TriggerPairs::RebuildPositions() {
  positions_.assign(proxies_.size(), -1);
  for (size_t i = 0; i < sweep_.size(); ++i) positions_[static_cast<size_t>(sweep_[i].slot)] = static_cast<int>(i);
  positionsStale_ = false;
}

// The pair of a and b (a before b in the sweep) if it overlaps under the rule.
void TriggerPairs::Test(const Interval& a, const Interval& b) {
  if (!a.trigger && !b.trigger) return;
  if (a.body == b.body) return;  // the same body, or both static
  const TriggerProxy& pa = proxies_[static_cast<size_t>(a.slot)];
  const TriggerProxy& pb = proxies_[static_cast<size_t>(b.slot)];
  if (!Overlaps(pa.bounds, pb.bounds)) return;
  if (LayerMatrix::Ignored(LayerOf(pa), LayerOf(pb)) || !Overlaps(pa.box, pb.box)) return;
  const bool aFirst = pa.id < pb.id;
  found_.push_back({aFirst ? pa.id : pb.id, aFirst ? pb.id : pa.id, aFirst ? a.slot : b.slot,
                    aFirst ? b.slot : a.slot});
}

// A pair of two untouched proxies overlaps exactly as it did at the last
// update: it is carried over from there. Only the pairs with a touched side
// are looked for, from each touched interval: forward to every later one it
// reaches, and back to the untouched earlier ones that reach it (the look
// back ends where no interval so far reaches that far). A pair of two
// touched intervals is met by the forward look of the earlier one.
void TriggerPairs::Sweep() {
  found_.clear();
  const size_t n = sweep_.size();
  reach_.resize(n);
  float furthest = -INFINITY;
  for (size_t j = 0; j < n; ++j) reach_[j] = furthest = std::max(furthest, sweep_[j].max);
  for (const size_t i : touchedAt_) {
    const Interval& a = sweep_[i];
    for (size_t j = i + 1; j < n && sweep_[j].min < a.max; ++j) Test(a, sweep_[j]);
    for (size_t j = i; j-- > 0 && reach_[j] > a.min;) {
      const Interval& b = sweep_[j];
      if (!b.touched && b.max > a.min) Test(b, a);
    }
  }
  std::sort(found_.begin(), found_.end(), PairLess);
  current_.clear();
  const auto untouched = [this](const ColliderPair& p) {
    return !fullSort_ && !touched_[static_cast<size_t>(p.slotLo)] && !touched_[static_cast<size_t>(p.slotHi)];
  };
  auto kept = previous_.begin();
  auto fresh = found_.begin();
  while (kept != previous_.end() || fresh != found_.end()) {
    if (kept != previous_.end() && !untouched(*kept)) {
      ++kept;
    } else if (fresh == found_.end() || (kept != previous_.end() && PairLess(*kept, *fresh))) {
      current_.push_back(*kept++);
    } else {
      current_.push_back(*fresh++);
    }
  }
  fullSort_ = false;
}

void TriggerPairs::Update(std::vector<ColliderPair>& entered, std::vector<ColliderPair>& exited) {
  entered.clear();
  exited.clear();
  // A new layer table can change any pair: all are tested again.
  if (LayerMatrix::version() != layersSeen_) {
    layersSeen_ = LayerMatrix::version();
    fullSort_ = true;
  }
  ReviewAxis();
  RefreshIntervals();
  Sweep();
  // Both lists are sorted: one merge finds what began and what ended.
  size_t i = 0;
  size_t j = 0;
  while (i < current_.size() || j < previous_.size()) {
    if (j == previous_.size() || (i < current_.size() && PairLess(current_[i], previous_[j]))) {
      entered.push_back(current_[i++]);
    } else if (i == current_.size() || PairLess(previous_[j], current_[i])) {
      const ColliderPair& gone = previous_[j++];
      if (Reports(proxies_[static_cast<size_t>(gone.slotLo)], proxies_[static_cast<size_t>(gone.slotHi)])) {
        exited.push_back(gone);
      }
    } else {
      ++i;
      ++j;
    }
  }
  previous_.swap(current_);
  for (int slot : touchedList_) touched_[static_cast<size_t>(slot)] = 0;
  touchedList_.clear();
}

}  // namespace engine::detail
