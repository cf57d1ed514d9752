// The AI's steering: one step a frame from the sensor flags of its head car.
#include "CarFixture.h"

#include "race/AIBehavior.h"

namespace race_test {
namespace {

struct SteerCase {
  const char* label;
  friend void PrintTo(const SteerCase& c, std::ostream* os) { *os << c.label; }
  bool front, left, right, down;
  float timer;        // seconds since the last steering step, before the frame
  float rotvalStep;   // change of _rotval per second of frame time
  float leanFactor;   // changevalue grows by leanFactor x the new _rotval
  bool steered;       // the frame counts as a steering step (Timer back to 0)
  bool straightens;   // changevalue is set to 0
};

class AISteering : public CarTest, public ::testing::WithParamInterface<SteerCase> {};

// From _rotval 1 and a lean of 3 degrees, one frame of steering.
TEST_P(AISteering, FollowsTheFirstMatchingRow) {
  const SteerCase& c = GetParam();
  Load();
  PathFollower* car = Car(true, StraightTrack(), 10);
  car->Is_AICoaster = true;
  auto* steering = car->gameObject().GetComponent<AIBehavior>();
  ASSERT_NE(steering, nullptr);
  ASSERT_EQ(steering->_parthObj.get(), car);
  steering->SetEnabled(true);
  Frames(1);  // the car starts

  car->Is_FrontHit = c.front, car->Is_LeftHit = c.left, car->Is_RightHit = c.right, car->Is_DownHit = c.down;
  steering->_rotval = 1;
  steering->Timer = c.timer;
  car->changevalue = 3;
  Frames(1);

  const float rotval = 1 + c.rotvalStep * kFrame;
  EXPECT_NEAR(steering->_rotval, rotval, 1e-5f);
  const float lean = c.straightens ? 0 : 3 + c.leanFactor * rotval;
  EXPECT_NEAR(car->changevalue, lean, 1e-5f);
  EXPECT_NEAR(steering->Timer, c.steered ? 0 : c.timer + kFrame, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    AI, AISteering,
    ::testing::Values(
        // front  left   right  down   timer  rotval lean  steered straightens
        SteerCase{"FrontOnly", true, false, false, false, 0.5f, 5, 1, true, false},
        SteerCase{"FrontAndRight", true, false, true, false, 0.5f, 5, 1, true, false},
        SteerCase{"FrontAndLeft", true, true, false, false, 0.5f, -2, 2, true, false},
        SteerCase{"FrontLeftRight", true, true, true, false, 0.5f, 0, 0, false, false},
        SteerCase{"RightOnly", false, false, true, false, 0.5f, 10, 1, true, false},
        SteerCase{"LeftAndRight", false, true, true, false, 0.5f, 10, 1, true, false},
        SteerCase{"LeftOnly", false, true, false, false, 1.5f, 0, 0, false, false},
        SteerCase{"ClearSoon", false, false, false, false, 0.5f, 0, 0, false, false},
        SteerCase{"ClearLong", false, false, false, false, 1.5f, 0, 0, false, true},
        SteerCase{"DownOnlyLong", false, false, false, true, 1.5f, 0, 0, false, false}),
    [](const auto& info) { return std::string(info.param.label); });

// The lean grows faster the longer an obstacle stays ahead, and _rotval is
// kept when the car straightens out.
TEST_F(CarTest, SteeringAccumulatesAndKeepsItsValue) {
  Load();
  PathFollower* car = Car(true, StraightTrack(), 10);
  car->Is_AICoaster = true;
  auto* steering = car->gameObject().GetComponent<AIBehavior>();
  steering->SetEnabled(true);
  Frames(1);
  car->Is_FrontHit = true;
  Frames(30);
  // _rotval after k frames is 5 k dt; the lean is the sum of those values.
  EXPECT_NEAR(steering->_rotval, 5 * 30 * kFrame, 1e-4f);
  EXPECT_NEAR(car->changevalue, 5 * kFrame * 30 * 31 / 2, 1e-3f);
  car->Is_FrontHit = false;
  Seconds(1.1f);
  EXPECT_EQ(car->changevalue, 0);
  EXPECT_NEAR(steering->_rotval, 5 * 30 * kFrame, 1e-4f);
}

}  // namespace
}  // namespace race_test
