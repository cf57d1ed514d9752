#pragma once
// The hub with its reward pages, on a time keeper whose clock a test sets:
// LoadHubAt(t) is a restart of the game at local time t (the keeper reads t
// instead of the network). The network is off, so nothing else reads a clock.
#include <optional>
#include <string>

#include "menu/MenuFixture.h"
#include "menu/S_GiftSlot.h"
#include "menu/S_StorePage.h"
#include "platform/net/ServiceSettings.h"
#include "platform/storage/Prefs.h"
#include "profile/DateTime.h"
#include "profile/S_DateHandler.h"
#include "profile/S_PreferenceHandler.h"

namespace menu_test {

class RewardPagesFixture : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    engine::ServiceSettings::Clear();
    engine::ServiceSettings::Set(engine::ServiceSettings::kNetwork, "off");
  }
  void TearDown() override {
    MenuFixture::TearDown();
    engine::ServiceSettings::Clear();
  }

  static DateTime At(int day, int hour, int minute, int second) {
    return DateTime::FromCivil(2026, 12, day, hour, minute, second, DateTimeKind::Local);
  }
  // A restart at local time t; the slots show their saved state 1.5 s later.
  void LoadHubAt(const DateTime& t) {
    engine_->scenes().LoadImmediately("Hub");
    SetClock(t);
  }
  // The keeper's clock reads t from now on.
  static void SetClock(const DateTime& t) {
    S_DateHandler& keeper = *S_DateHandler::Instance;
    keeper._StartTime = t;
    keeper.PlayTime = 0;
  }
  static DateTime Now() { return S_DateHandler::Instance->GetCurrentTime(); }

  static void PutChest(int slot, int status, int type, int anim = 2) {
    Prefs::set_GiftSlot_Status(slot, status);
    Prefs::set_GiftSlot_Type(slot, type);
    Prefs::set_GiftSlot_AnimStatus(slot, anim);
  }
  static std::string SlotTimer(int slot) { return TextOf0("S_GiftSlot[" + std::to_string(slot) + "].t_GiftSlotTimer"); }
  static bool SlotOpenable(int slot) {
    return CanTap("@S_GiftSlot[" + std::to_string(slot) + "].GiftBtnClick");
  }
  static bool SlotShowsEmpty(int slot) {
    const std::string s = std::to_string(slot);
    return FieldVisible("S_GiftSlot[" + s + "].t_GiftSlotTxt") && !FieldVisible("S_GiftSlot[" + s + "].m_TapToUnlock") &&
           !FieldVisible("S_GiftSlot[" + s + "].t_GiftSlotTimer") && !SlotOpenable(slot);
  }
};

}  // namespace menu_test
