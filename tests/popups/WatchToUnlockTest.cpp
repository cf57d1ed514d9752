// The watch-to-unlock offer: its rotation over the locked coasters, the
// unlock by video and what it writes, and a decline.
#include <gtest/gtest.h>

#include "PopUpsFixture.h"
#include "popups/WatchToUnlockPopUp.h"

namespace popups_test {

class WatchToUnlock : public PopUpsFixture {
 protected:
  void SetUp() override {
    PopUpsFixture::SetUp();
    LaunchPopUps();
  }
  static WatchToUnlockPopUp& offer() { return *WatchToUnlockPopUp::instance; }
  // Takes the parents into account, so a model or panel that is switched on inside a hidden page
  // counts as off.
  static bool On(const engine::Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
};

TEST_F(WatchToUnlock, TheOffersRotateOverTheLockedItems) {
  struct Case {
    const char* name;
    std::vector<int> unlocked;
    int stored;  // -2: absent
    std::vector<int> offers;
  };
  // The search starts one past the stored index, or at 0 when none is stored, and skips unlocked
  // coasters. Stored 3 wraps to 0, passes 0 and 1 and offers 2, then 3. Stored 2 offers 3, wraps
  // to 0, and then skips 1 to reach 2.
  const Case cases[] = {{"none unlocked, nothing stored", {}, -2, {0, 1}},
                        {"0 and 1 unlocked, stored 3", {0, 1}, 3, {2, 3}},
                        {"wraps past the end", {1}, 2, {3, 0, 2}},
                        {"an owned coaster is no offer", {-1}, -2, {0, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    offer().UnlockUpgradeIndexs = {0, 1, 2, 3};
    // The unlock keys and the owned status of coaster 1 are separate records, so both are cleared
    // before each case.
    for (int i = 0; i < 4; ++i) engine::Prefs::DeleteKey("Sportbike_" + std::to_string(i));
    S_PreferenceHandler::set_Upgrade_Status(1, 0);
    for (int i : c.unlocked) {
      // -1 is a marker and not an index. Sportbike_1 stays absent in this case, so coaster 1 is
      // skipped on its owned status alone.
      if (i == -1) S_PreferenceHandler::set_Upgrade_Status(1, 1);  // coaster 1 bought in the coaster list
      else engine::Prefs::SetInt("Sportbike_" + std::to_string(i), 1);
    }
    if (c.stored == -2) engine::Prefs::DeleteKey("CurrentUpgradeIndex");
    else engine::Prefs::SetInt("CurrentUpgradeIndex", c.stored);
    for (int expected : c.offers) {
      offer().Open();
      ASSERT_TRUE(offer().IsShown());
      EXPECT_EQ(offer().SelectedUpgradeIndex, expected);
      // The index is stored on opening, so the rotation moves on even when the offer is declined.
      EXPECT_EQ(engine::Prefs::GetInt("CurrentUpgradeIndex"), expected);
      EXPECT_TRUE(On(offer().AllUpgrades[static_cast<size_t>(expected)])) << "its model shows";
      offer().Close();  // the decline button
      EXPECT_EQ(engine::Prefs::GetInt("UpgradeSingleItemWatch", 0), 0) << "a decline keeps the offer possible";
    }
  }
}

TEST_F(WatchToUnlock, AWatchedVideoUnlocksTheCoasterAndShowsTheCongratulations) {
  // With coaster 0 unlocked the search from the start lands on 1, the coaster the rest of the test
  // follows.
  engine::Prefs::SetInt("Sportbike_0", 1);
  offer().Open();
  ASSERT_EQ(offer().SelectedUpgradeIndex, 1);
  GameObject* camera = manager().Upgrades_N_Camera.get();
  ASSERT_TRUE(camera);
  EXPECT_TRUE(camera->activeSelf()) << "the display camera shows the model";
  EXPECT_TRUE(On(offer().WatchTounlockPop));
  // The fake video pays within the call, so the unlock, the owned status and the mark that stops
  // further offers are all written before the next line.
  offer().WatchToUnlockBtnClick();
  EXPECT_EQ(engine::Prefs::GetInt("Sportbike_1"), 1);
  EXPECT_EQ(S_PreferenceHandler::get_Upgrade_Status(1), 1) << "an owned coaster of the coaster list";
  EXPECT_EQ(engine::Prefs::GetInt("UpgradeSingleItemWatch"), 1);
  EXPECT_TRUE(On(offer().CongratulationsPop));
  EXPECT_FALSE(On(offer().WatchTounlockPop));
  EXPECT_TRUE(On(offer().AllUpgrades[1]));
  offer().ContinueBtnClick();
  EXPECT_FALSE(offer().IsShown());
  EXPECT_FALSE(camera->activeSelf());

  // The policy does not offer it again.
  configs().WatchToUnlockPopDesign = 1;
  configs().WatchToUnlockPopList_LC = {1};
  // The settings ask for the offer on level 1, so it is the unlock already made that keeps it
  // shut.
  manager().RunActions(AdManager::PageType::LCPage, 1);
  EXPECT_FALSE(offer().IsShown());
}

TEST_F(WatchToUnlock, AVideoClosedEarlyUnlocksNothingAndAllUnlockedOpensNothing) {
  InstantRewards::pays = false;
  offer().Open();
  offer().WatchToUnlockBtnClick();
  EXPECT_EQ(engine::Prefs::GetInt("Sportbike_0"), 0);
  EXPECT_TRUE(On(offer().WatchTounlockPop));
  // Closed first, so the last check shows that Open refused and not that an old page was still up.
  offer().Close();
  for (int n : offer().UnlockUpgradeIndexs) engine::Prefs::SetInt("Sportbike_" + std::to_string(n), 1);
  EXPECT_TRUE(offer().IsAllUpgradesUnLocked());
  offer().Open();
  EXPECT_FALSE(offer().IsShown());
}

TEST_F(WatchToUnlock, TheDeclineTextFadesInAfterTwoSeconds) {
  offer().Open();
  auto* label = offer().NoThanksBtn->transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->color.w, 0.0f);
  Seconds(1.9f);
  EXPECT_EQ(label->color.w, 0.0f);
  // The label is still fully clear at 1.9 s and must be exactly opaque by 4.1 s, so the fade
  // starts after two seconds and ends on 1 itself.
  Seconds(2.2f);
  EXPECT_EQ(label->color.w, 1.0f);
}

}  // namespace popups_test
