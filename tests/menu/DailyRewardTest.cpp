// The daily reward: ready on the first visit, then 24 hours by the time
// keeper's clock across restarts, whatever the device clock says.
#include <gtest/gtest.h>

#include "menu/RewardPagesFixture.h"
#include "menu/S_DailyReward.h"
#include "menu/S_GiftPage.h"
#include "platform/net/FakeNtpServer.h"
#include "ui_anim/PingPong.h"

namespace menu_test {
namespace {

class DailyReward : public RewardPagesFixture {
 protected:
  std::string Caption() { return TextOf0("S_DailyReward.t_MainTxt"); }
  std::string Left() { return TextOf0("S_DailyReward.t_DailyReward_Left_Time"); }
  // Claims and closes the one-card gift page.
  void Claim() {
    Tap("@S_DailyReward.DailyRewardBtnClick", 0);
    ASSERT_TRUE(S_GiftPage::Instance->isOpen());
  }
};

TEST_F(DailyReward, ReadyAtOnceThenEveryTwentyFourHours) {
  LoadHubAt(At(25, 18, 0, 0));
  Frames(1);
  EXPECT_EQ(Caption(), S_DailyReward::kClaim);
  EXPECT_TRUE(S_DailyReward::Instance->m_Pulse->enabled());
  const int coins = Prefs::Coins();
  SetClock(At(25, 18, 0, 0));
  Claim();
  EXPECT_GT(Prefs::Coins(), coins);
  EXPECT_FALSE(S_DailyReward::Instance->b_DailyRewardAvailable);  // no second claim, not even this frame
  Seconds(0.95f);
  EXPECT_EQ(Caption(), S_DailyReward::kNext);
  EXPECT_EQ(Left(), "23:59:59");
  EXPECT_FALSE(S_DailyReward::Instance->m_Pulse->enabled());

  const int afterClaim = Prefs::Coins();
  Tap("@S_DailyReward.DailyRewardBtnClick");  // not ready: nothing but the click
  EXPECT_EQ(Prefs::Coins(), afterClaim);

  LoadHubAt(At(26, 17, 59, 58));
  Frames(1);
  EXPECT_EQ(Caption(), S_DailyReward::kNext);
  EXPECT_EQ(Left(), "00:00:01");
  LoadHubAt(At(26, 18, 0, 0));
  Frames(1);
  EXPECT_EQ(Caption(), S_DailyReward::kClaim);
  EXPECT_EQ(Left(), "");
}

// The device clock here runs two days ahead of the network time the fake
// server gives; the claim's countdown is measured on network time alone.
TEST_F(DailyReward, DeviceClockAheadOfNetworkTimeShortensNothing) {
  FakeNtpServer server([](const NtpRequest& r) { return std::vector<NtpPacket>{ntp_test::GoodReply(r)}; });
  engine::ServiceSettings::Clear();
  engine::ServiceSettings::Set(engine::ServiceSettings::kTimeServer, server.address());
  engine::ServiceSettings::Set(engine::ServiceSettings::kTimeTimeout, "1");
  OpenHub();
  ASSERT_EQ(S_DateHandler::Instance->timeSource(), S_DateHandler::kSourceNetwork);
  ASSERT_GT((DateTime::Now() - Now()).TotalHours(), 24);
  Claim();
  Seconds(2);
  OpenHub();  // a restart: the server answers the same time again
  EXPECT_EQ(Caption(), S_DailyReward::kNext);
  EXPECT_EQ(Left().substr(0, 5), "23:59");
}

TEST_F(DailyReward, DamagedClaimTimeCountsAsNone) {
  engine::Prefs::SetString("DailyReward_SavedTime", "yesterday");
  LoadHubAt(At(25, 9, 0, 0));
  Frames(1);
  EXPECT_EQ(Caption(), S_DailyReward::kClaim);
}

}  // namespace
}  // namespace menu_test
