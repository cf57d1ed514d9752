// The consent step at launch: when the ads start, and what is stored.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "platform/services/ConsentService.h"
#include "platform/ui/Toggle.h"

namespace ads_test {
namespace {

// Records when the ads would start instead of starting them.
class CountingConsent : public GDPRAndATT {
 public:
  // Counts every call, so a second start would show up as 2.
  int starts = 0;
  // Game time of the first start; stays -1 until there is one.
  double startedAt = -1;
  void InitializeAdvertiser() override {
    // The old count is compared before it goes up, so later calls leave startedAt alone.
    if (starts++ == 0) startedAt = engine::Time::time();
  }
};

class Consent : public AdsFixture {
 protected:
  // Launches a scene with the form and the counting flow. The cast holds because this scene's only
  // consent object is a CountingConsent. The reference belongs to the current engine, so a test
  // calls Flow again after NewEngine.
  CountingConsent& Flow(bool flowControl) {
    engine_->scenes().Register("Launch", [flowControl](engine::Scene& s) {
      ConsentForm::Build(s);
      auto* flow = s.CreateObject("Consent")->AddComponent<CountingConsent>();
      flow->use_AdsFlowControl = flowControl;
    });
    engine_->scenes().LoadImmediately("Launch");
    return static_cast<CountingConsent&>(*GDPRAndATT::Instance);
  }
  static bool FormUp() { return ConsentForm::Instance && ConsentForm::Instance->showing(); }
};

}  // namespace

TEST_F(Consent, AFreshInstallWaitsForTheFormThenStartsTheAdsOneSecondLater) {
  CountingConsent& flow = Flow(true);
  ASSERT_TRUE(Until(FormUp, 1));
  // Far beyond the 1 s delay, so the zero count means that the flow really waits for the form.
  Seconds(10);
  EXPECT_EQ(flow.starts, 0) << "no ad start while the form is open";
  const double closedAt = engine::Time::time();
  ConsentForm::Instance->Accept();
  Seconds(2);
  EXPECT_EQ(flow.starts, 1);
  EXPECT_NEAR(flow.startedAt - closedAt, 1.0, 0.1);
  EXPECT_EQ(engine::Prefs::GetInt(GDPRAndATT::kConsentKey), 1);
  EXPECT_EQ(engine::Prefs::GetInt(engine::ConsentService::kAdsKey), 1);

  // The second launch skips the form: the ads start 1 s (and a frame) after the first frame.
  NewEngine();
  CountingConsent& second = Flow(true);
  Seconds(2);
  EXPECT_FALSE(FormUp());
  EXPECT_EQ(second.starts, 1);
  // The new engine's clock starts again at 0, so startedAt can be compared directly: 1 s plus two
  // frames.
  EXPECT_NEAR(second.startedAt, 1.0 + 2 * kDt, 0.05);
}

TEST_F(Consent, ManagedChoicesAreStoredAndCountAsConsentGiven) {
  CountingConsent& flow = Flow(true);
  ASSERT_TRUE(Until(FormUp, 1));
  ConsentForm::Instance->Manage();
  // Only analytics is switched on. The ads choice is stored as 0, yet the consent key becomes 1,
  // because it records that the player has answered, not what was chosen.
  ConsentForm::Instance->AnalyticsToggle->SetIsOn(true);
  ConsentForm::Instance->Confirm();
  Seconds(1.5f);
  EXPECT_EQ(flow.starts, 1);
  EXPECT_EQ(engine::Prefs::GetInt(GDPRAndATT::kConsentKey), 1);
  EXPECT_EQ(engine::Prefs::GetInt(engine::ConsentService::kAdsKey), 0);
  EXPECT_EQ(engine::Prefs::GetInt(engine::ConsentService::kAnalyticsKey), 1);
}

TEST_F(Consent, WithoutFlowControlTheAdsStartAtThreeSecondsAndOnlyOnce) {
  CountingConsent& flow = Flow(false);
  ASSERT_TRUE(Until(FormUp, 1));
  // The form is still open during these 10 s; without flow control the start does not depend on
  // it.
  Seconds(10);
  EXPECT_EQ(flow.starts, 1);
  EXPECT_NEAR(flow.startedAt, 3.0, 0.05);
  ConsentForm::Instance->Accept();
  Seconds(3);
  EXPECT_EQ(flow.starts, 1) << "closing the form later starts nothing more";
}

TEST_F(Consent, AFailedUpdateLeavesTheConsentUnsetAndTheNextLaunchAsksAgain) {
  engine::ServiceSettings::Set("consent_update", "fail");
  CountingConsent& flow = Flow(true);
  // Longer than both the 1 s and the 3 s start delays, so a start by either route would have been
  // counted.
  Seconds(5);
  EXPECT_FALSE(FormUp());
  EXPECT_EQ(flow.starts, 0);
  EXPECT_EQ(engine::Prefs::GetInt(GDPRAndATT::kConsentKey, 0), 0);

  engine::ServiceSettings::Set("consent_update", "ok");
  NewEngine();
  // The consent key was never set to 1, so this launch has to ask again.
  Flow(true);
  EXPECT_TRUE(Until(FormUp, 1));
}

}  // namespace ads_test
