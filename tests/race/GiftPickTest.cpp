/*
 * Runs the gift-pick scene in a bare engine with in-memory preferences and injected pointer taps,
 * then checks both the screen and the stored gift slots. A test seeds the slots through Profile,
 * calls Open, taps buttons by their UI path and reads the slots back. The scene goes by the name
 * S_InGame here, and an empty S_MainMenu gives the next button somewhere to lead.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiPath.h"
#include "profile/S_PreferenceHandler.h"
#include "race/S_GameHandler.h"
#include "scenes/GiftPickScene.h"

using Profile = S_PreferenceHandler;

namespace {

struct GiftPickFixture : ::testing::Test {
  std::unique_ptr<engine::Engine> engine;

  // Each Install takes the engine, so it has to exist first. Preferences open before it and close
  // after it, and TearDown clears the tweens while the engine is still alive.
  void SetUp() override {
    engine::Prefs::OpenInMemory();
    engine::Input::Reset();
    engine::Input::SetScreenSize({1080, 1920});
    engine = std::make_unique<engine::Engine>();
    engine::Input::Install(*engine);
    engine::Ui::Install(*engine);
    engine::Tweener::Install(*engine);
    engine->scenes().Register("S_InGame", scenes::BuildGiftPickScene);
    engine->scenes().Register("S_MainMenu", [](engine::Scene&) {});
  }
  void TearDown() override {
    engine::Tweener::Clear();
    engine.reset();
    engine::Input::Reset();
    engine::Prefs::Close();
  }
  void Open() {
    engine->scenes().LoadImmediately("S_InGame");
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(0.05f);
  }
  // Press and release fall in separate frames, so the UI sees both. A failed ASSERT leaves only
  // this helper; the calling test runs on.
  void Tap(const std::string& path) {
    engine::GameObject* go = engine::FindUiPath(path);
    ASSERT_NE(go, nullptr) << path;
    const engine::Vec2 at = engine::UiCenterOnScreen(go);
    engine::Input::InjectPointerDown(0, at);
    Frames(1);
    engine::Input::InjectPointerUp(0, at);
    Frames(1);
  }
  // A path that finds nothing counts as not shown, so a misspelt path also passes EXPECT_FALSE.
  static bool Shown(const std::string& path) {
    engine::GameObject* go = engine::FindUiPath(path);
    return go && go->activeInHierarchy();
  }
};

}  // namespace

TEST_F(GiftPickFixture, PickedGiftIsShownAndStoredInTheFirstFreeSlot) {
  Profile::set_GiftSlot_Status(0, 1);
  Profile::set_GiftSlot_Type(0, 3);
  Profile::HelpState(2);
  Open();
  EXPECT_FALSE(Shown("GiftPick/Result"));
  Tap("GiftPick/Gifts/Btn_Gift_2");
  // 20 frames of 0.05 s give the result one second to appear.
  Frames(20);
  EXPECT_TRUE(Shown("GiftPick/Result"));
  for (int type = 0; type < 4; ++type) {
    EXPECT_EQ(Shown("GiftPick/Result/Panel/Gift_" + std::to_string(type)), type == 2) << type;
  }
  EXPECT_EQ(Profile::get_GiftSlot_Type(0), 3) << "a taken slot keeps its gift";
  EXPECT_EQ(Profile::get_GiftSlot_Status(1), 1);
  EXPECT_EQ(Profile::get_GiftSlot_Type(1), 2);
  EXPECT_EQ(Profile::get_GiftSlot_Status(2), 0);
  EXPECT_EQ(Profile::HelpState(), 3);

  Tap("GiftPick/Result/Panel/Btn_Next");
  EXPECT_EQ(engine->scenes().GetActiveScene().name(), "S_MainMenu");
}

// The slots hold type 0 and the pick is type 3, so overwriting one would show up. The result still
// displays the gift.
TEST_F(GiftPickFixture, WithEverySlotTakenThePickIsDropped) {
  for (int slot = 0; slot < Profile::TotalGiftSlots; ++slot) {
    Profile::set_GiftSlot_Status(slot, 1);
    Profile::set_GiftSlot_Type(slot, 0);
  }
  Open();
  Tap("GiftPick/Gifts/Btn_Gift_3");
  for (int slot = 0; slot < Profile::TotalGiftSlots; ++slot) EXPECT_EQ(Profile::get_GiftSlot_Type(slot), 0);
  EXPECT_TRUE(Shown("GiftPick/Result/Panel/Gift_3"));
}

TEST_F(GiftPickFixture, ResultWithoutAPickShowsNoGiftAndStoresNothing) {
  Open();
  S_GameHandler::Instance->ShowLCClick();
  for (int type = 0; type < 4; ++type) EXPECT_FALSE(Shown("GiftPick/Result/Panel/Gift_" + std::to_string(type)));
  EXPECT_EQ(Profile::get_GiftSlot_Status(0), 0);
}
