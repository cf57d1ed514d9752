// A run of track pieces falling one after another, paced by the player's
// coaster's base speed.
#include "CarFixture.h"

#include "platform/physics/Rigidbody.h"
#include "race/TrackFallHandler.h"

namespace race_test {
namespace {

// Stands in for the head car that starts the sequence at a camera trigger.
struct Starter : Component {};

struct FallCase {
  const char* label;
  // GoogleTest finds this by argument-dependent lookup and prints the label instead of the
  // struct's raw bytes.
  friend void PrintTo(const FallCase& c, std::ostream* os) { *os << c.label; }
  bool raceLive;
  float baseSpeed;  // units per second
  float delay;      // seconds
  std::vector<float> releases;  // seconds after the start at which each piece falls; empty: none falls
};

class TrackFall : public CarTest, public ::testing::WithParamInterface<FallCase> {};

// Pieces fall 6 / base speed seconds apart, the first one right after the delay: at speed 12 with
// a 0.5 s delay that is 0.5, 1.0 and 1.5 s. The pieces' own spacing of 2 units plays no part in
// it.
TEST_P(TrackFall, ReleasesOnePiecePerSixUnitsAtBaseSpeed) {
  const FallCase& c = GetParam();
  TrackFallHandler* handler = nullptr;
  Starter* starter = nullptr;
  std::vector<Rigidbody*> pieces;
  Load([&](Scene& s) {
    handler = s.CreateObject("Fall")->AddComponent<TrackFallHandler>();
    for (int i = 0; i < 3; ++i) {
      GameObject* piece = s.CreateObject("Piece_" + std::to_string(i));
      piece->transform().SetPosition({0, 0, i * 2.0f});
      auto* body = piece->AddComponent<Rigidbody>();
      // Kinematic and without gravity, a piece hangs in place until the handler releases it; the
      // test takes the loss of the kinematic flag as the moment of release.
      body->isKinematic = true;
      body->useGravity = false;
      handler->TrackPieces.push_back(body);
      pieces.push_back(body);
    }
    starter = s.CreateObject("HeadCar")->AddComponent<Starter>();
  });
  // Without a live race there is no base speed to pace the run, and no piece may fall.
  if (c.raceLive) Race(true).Setspeed(c.baseSpeed);
  Frames(1);
  const double start = Time::time();
  starter->StartRoutine(handler->Fall_Track(c.delay));

  // -1 marks a piece that has not been released, which is what the check for staying pieces relies
  // on.
  std::vector<float> released(pieces.size(), -1);
  auto note = [&] {
    for (size_t i = 0; i < pieces.size(); ++i) {
      if (released[i] < 0 && !pieces[i]->isKinematic) released[i] = static_cast<float>(Time::time() - start);
    }
  };
  // With no delay the first piece is released as the routine starts. Looking only after the next
  // frame would record it a frame late, outside the half-frame tolerance.
  note();
  // The frames must outlast the latest release, 2 s at speed 6, and leave that piece time to drop
  // more than one unit.
  for (int f = 0; f < 300; ++f) {
    Frames(1);
    note();
  }
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i < c.releases.size()) {
      EXPECT_NEAR(released[i], c.releases[i], kFrame * 0.5f) << "piece " << i;
      EXPECT_TRUE(pieces[i]->useGravity) << "piece " << i;
      EXPECT_LT(pieces[i]->transform().position().y, -1.0f) << "piece " << i << " fell";
    } else {
      EXPECT_LT(released[i], 0) << "piece " << i << " should stay";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Track, TrackFall,
                         ::testing::Values(FallCase{"Speed6", true, 6, 0, {0, 1, 2}},
                                           FallCase{"Speed12Delayed", true, 12, 0.5f, {0.5f, 1.0f, 1.5f}},
                                           FallCase{"NoRace", false, 0, 0, {}}),
                         [](const auto& info) { return std::string(info.param.label); });

// A run without pieces ends right after its delay.
TEST_F(CarTest, EmptyFallRunEndsAfterItsDelay) {
  TrackFallHandler* handler = nullptr;
  Starter* starter = nullptr;
  Load([&](Scene& s) {
    handler = s.CreateObject("Fall")->AddComponent<TrackFallHandler>();
    starter = s.CreateObject("HeadCar")->AddComponent<Starter>();
  });
  Race(true).Setspeed(6);
  // The two checks bracket the delay, at 0.45 s and 0.55 s. At speed 6 a wait for even one piece
  // would add a full second, so the second check also shows that no such wait happens.
  const RoutineHandle run = starter->StartRoutine(handler->Fall_Track(0.5f));
  Seconds(0.45f);
  EXPECT_TRUE(engine_.scheduler().IsRunning(run));
  Seconds(0.1f);
  EXPECT_FALSE(engine_.scheduler().IsRunning(run));
}

}  // namespace
}  // namespace race_test
