// Effects that switch themselves off.
#include "CarFixture.h"

#include "race/Disableit.h"

namespace race_test {
namespace {

// Switched on again before its time is up, an effect gets its full time again.
TEST_F(CarTest, EffectSwitchesOffItsTimeAfterEachSwitchOn) {
  Load();
  GameObject* burst = scene().CreateObject("Burst");
  burst->AddComponent<Disableit>()->disabletimer = 1;
  Seconds(0.6f);
  burst->SetActive(false);
  burst->SetActive(true);
  Seconds(0.6f);
  EXPECT_TRUE(burst->activeSelf());
  Seconds(0.5f);
  EXPECT_FALSE(burst->activeSelf());
}

}  // namespace
}  // namespace race_test
