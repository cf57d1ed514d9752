// The pair finder on its own: proxies placed by hand, no engine.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/physics/detail/TriggerPairs.h"

namespace physics_test {
namespace {

using namespace engine;
using namespace engine::detail;

class Pairs : public ::testing::Test {
 protected:
  // A unit-sized proxy at slot (id = slot + 1).
  void Place(int slot, const Vec3& at, int body, bool trigger, const Vec3& size = Vec3(1)) {
    if (!added_.count(slot)) {
      pairs_.Add(slot, static_cast<std::uint64_t>(slot) + 1);
      added_.insert(slot);
    }
    TriggerProxy& p = pairs_.proxy(slot);
    p.box = MakeObb(glm::translate(Mat4(1), at), Vec3(0), size);
    p.bounds = BoundsOf(p.box);
    p.body = body;
    p.trigger = trigger;
  }
  void Update() { pairs_.Update(entered_, exited_); }

  TriggerPairs pairs_;
  std::set<int> added_;
  std::vector<ColliderPair> entered_;
  std::vector<ColliderPair> exited_;
};

// Released track pieces fall far below the track: the sweep must stay on the
// axis the track runs along instead of the one with the widest spread.
TEST_F(Pairs, SweepFollowsTheTrackNotTheFallingPieces) {
  int slot = 0;
  // The track runs along x, lateral offsets in z.
  for (int i = 0; i < 200; ++i) Place(slot++, {2.0f * static_cast<float>(i), 0, static_cast<float>(i % 3)}, -1, true);
  for (int i = 0; i < 40; ++i) Place(slot++, {10, -500.0f * static_cast<float>(i + 1), 0}, 1000 + i, false);
  for (int i = 0; i < 3; ++i) Update();
  EXPECT_EQ(pairs_.sweepAxis(), 0);
  EXPECT_LT(pairs_.candidates(), 1000) << "a sweep along y would meet about 200 * 200 / 2";
}

TEST_F(Pairs, SwitchingTheSweepAxisKeepsThePairsWithoutNewEvents) {
  // Ten cars each inside their own trigger along x; then the scene turns to run along z.
  for (int i = 0; i < 10; ++i) {
    Place(2 * i, {3.0f * static_cast<float>(i), 0, 0}, -1, true);
    Place(2 * i + 1, {3.0f * static_cast<float>(i), 0, 0}, i, false, Vec3(0.5f));
  }
  Update();
  EXPECT_EQ(entered_.size(), 10u);
  // The axis is reviewed every two seconds of steps.
  for (int step = 0; step < 120; ++step) {
    for (int i = 0; i < 10; ++i) {
      Place(2 * i, {0, 0, 3.0f * static_cast<float>(i)}, -1, true);
      Place(2 * i + 1, {0, 0, 3.0f * static_cast<float>(i)}, i, false, Vec3(0.5f));
    }
    Update();
    EXPECT_TRUE(entered_.empty() && exited_.empty()) << "step " << step;
  }
  EXPECT_EQ(pairs_.sweepAxis(), 2);
  EXPECT_EQ(pairs_.overlapping().size(), 10u);
}

TEST_F(Pairs, RemovedColliderLeavesWithoutExitAndItsSlotStartsClean) {
  Place(0, {0, 0, 0}, -1, true);
  Place(1, {0, 0, 0}, 7, false);
  Update();
  ASSERT_EQ(entered_.size(), 1u);
  pairs_.Remove(1);
  added_.erase(1);
  Place(1, {0, 0, 0}, 8, false);  // another collider takes the slot, same place
  Update();
  EXPECT_TRUE(exited_.empty());
  ASSERT_EQ(entered_.size(), 1u) << "the newcomer enters";
  EXPECT_EQ(entered_[0].hi, 2u);
}

TEST_F(Pairs, PairThatStopsReportingIsDroppedSilently) {
  Place(0, {0, 0, 0}, -1, true);
  Place(1, {0, 0, 0}, 3, false);
  Update();
  ASSERT_EQ(entered_.size(), 1u);
  pairs_.proxy(0).trigger = false;  // the volume turned solid while touching
  Update();
  EXPECT_TRUE(exited_.empty());
  EXPECT_TRUE(entered_.empty());
}

// A pair of proxies nobody wrote since the last update keeps its answer
// without a new test; every kind of write must make it count again.
TEST_F(Pairs, UntouchedPairsKeepTheirStateAndAnyWriteIsSeenAtTheNextUpdate) {
  enum class Change { Nothing, CarOut, GateAway, GateSolid, CarStatic, CarTurned };
  struct Case {
    const char* label;
    Change change;  // applied to the overlapping pair (slots 0 and 1)
    bool stillOverlapping;
  };
  const Case cases[] = {
      {"nothing written", Change::Nothing, true},
      {"car moved out", Change::CarOut, false},
      {"gate moved away", Change::GateAway, false},
      {"gate no longer a trigger", Change::GateSolid, false},
      {"car made static", Change::CarStatic, false},
      {"car turned in place", Change::CarTurned, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    pairs_ = TriggerPairs{};
    added_.clear();
    Place(0, {0, 0, 0}, -1, true);
    Place(1, {0.2f, 0, 0}, 7, false);
    Place(2, {20, 0, 0}, -1, true);  // far away, never meets anything
    Update();
    ASSERT_EQ(entered_.size(), 1u);
    for (int i = 0; i < 3; ++i) {
      Update();
      EXPECT_TRUE(entered_.empty());
      EXPECT_TRUE(exited_.empty());
    }
    switch (k.change) {
      case Change::Nothing: break;
      case Change::CarOut: Place(1, {5, 0, 0}, 7, false); break;
      case Change::GateAway: Place(0, {0, 9, 0}, -1, true); break;
      case Change::GateSolid: Place(0, {0, 0, 0}, -1, false); break;
      case Change::CarStatic: Place(1, {0.2f, 0, 0}, -1, false); break;
      case Change::CarTurned: {
        TriggerProxy& p = pairs_.proxy(1);
        p.box = MakeObb(glm::rotate(glm::translate(Mat4(1), Vec3(0.2f, 0, 0)), 0.3f, Vec3(0, 1, 0)), Vec3(0),
                        Vec3(1));
        p.bounds = BoundsOf(p.box);
        break;
      }
    }
    Update();
    EXPECT_EQ(pairs_.overlapping().size(), k.stillOverlapping ? 1u : 0u);
    Update();  // and untouched again afterwards
    EXPECT_EQ(pairs_.overlapping().size(), k.stillOverlapping ? 1u : 0u);
    EXPECT_TRUE(entered_.empty());
    EXPECT_TRUE(exited_.empty());
  }
}

// Against every pair tested by hand: a few proxies move each update (some
// long, some moving far, some changing flags) while the rest stand still,
// as trains run past the track's volumes. The carried-over and looked-for
// pairs together must be exactly the overlapping ones.
TEST_F(Pairs, OverlapsMatchEveryPairTestedByHandWhileSomeMove) {
  std::mt19937 rng(7);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  constexpr int kCount = 120;
  auto placeRandom = [&](int slot) {
    const bool longBox = slot % 17 == 0;
    const Vec3 size = longBox ? Vec3(uniform(5, 30), 1, 1) : Vec3(uniform(0.2f, 3), uniform(0.2f, 3), uniform(0.2f, 3));
    const int body = slot % 3 == 0 ? -1 : slot % 5;
    Place(slot, {uniform(0, 60), uniform(0, 6), uniform(0, 6)}, body, slot % 2 == 0, size);
  };
  for (int slot = 0; slot < kCount; ++slot) placeRandom(slot);
  std::set<std::pair<std::uint64_t, std::uint64_t>> before;
  int gone = -1;
  for (int step = 0; step < 300; ++step) {
    // A collider leaves; a step later another takes its slot.
    if (step % 37 == 5) {
      gone = std::uniform_int_distribution<int>(0, kCount - 2)(rng);
      pairs_.Remove(gone);
      added_.erase(gone);
      // Its pairs end silently; the newcomer (same id here) enters afresh.
      const auto id = static_cast<std::uint64_t>(gone) + 1;
      std::erase_if(before, [id](const auto& p) { return p.first == id || p.second == id; });
    } else if (gone >= 0) {
      placeRandom(gone);
      gone = -1;
    }
    const int moving = step % 50 == 0 ? kCount : 6;
    for (int k = 0; k < moving; ++k) {
      const int slot = std::uniform_int_distribution<int>(0, kCount - 1)(rng);
      if (slot == gone) continue;
      if (k % 2 == 0) {
        placeRandom(slot);
      } else {  // a short slide, as a car moves from step to step
        TriggerProxy& p = pairs_.proxy(slot);
        p.box.center += Vec3(uniform(-0.5f, 0.5f), 0, 0);
        p.bounds = BoundsOf(p.box);
      }
    }
    Update();
    std::set<std::pair<std::uint64_t, std::uint64_t>> expected;
    const TriggerPairs& view = pairs_;  // reading must not count as a change
    for (int a = 0; a < kCount; ++a) {
      for (int b = a + 1; b < kCount; ++b) {
        const TriggerProxy& pa = view.proxy(a);
        const TriggerProxy& pb = view.proxy(b);
        if (TriggerPairs::Reports(pa, pb) && Overlaps(pa.bounds, pb.bounds) && Overlaps(pa.box, pb.box)) {
          expected.insert({pa.id, pb.id});
        }
      }
    }
    std::set<std::pair<std::uint64_t, std::uint64_t>> got;
    for (const ColliderPair& p : pairs_.overlapping()) got.insert({p.lo, p.hi});
    ASSERT_EQ(got, expected) << "step " << step;
    std::set<std::pair<std::uint64_t, std::uint64_t>> began, ended;
    for (const ColliderPair& p : entered_) began.insert({p.lo, p.hi});
    for (const ColliderPair& p : exited_) ended.insert({p.lo, p.hi});
    for (const auto& p : began) EXPECT_TRUE(expected.count(p) && !before.count(p)) << "step " << step;
    for (const auto& p : ended) EXPECT_TRUE(!expected.count(p) && before.count(p)) << "step " << step;
    before = expected;
  }
}

}  // namespace
}  // namespace physics_test
