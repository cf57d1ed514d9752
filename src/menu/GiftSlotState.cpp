/*
 * Turns a slot's saved numbers into a checked snapshot. Read copies status, type and arrival state
 * and marks impossible combinations as damaged, but writes nothing back; emptying the profile is
 * left to Clear. The two timer methods index the shared tables by the snapshot's type and slot, so
 * they need a snapshot that holds a chest.
 */
#include "menu/GiftSlotState.h"

#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"
#include "profile/DateTime.h"
#include "profile/S_DateHandler.h"
#include "profile/S_PreferenceHandler.h"

using Prefs = S_PreferenceHandler;

GiftSlotState GiftSlotState::Read(int slot) {
  GiftSlotState s;
  s.slot = slot;
  if (slot < 0 || slot >= Prefs::TotalGiftSlots) return s;
  s.status = Prefs::get_GiftSlot_Status(slot);
  s.type = Prefs::get_GiftSlot_Type(slot);
  s.anim = Prefs::get_GiftSlot_AnimStatus(slot);
  // A type of -1 is an emptied slot whatever the status says.
  if (s.type == -1) return s;
  const bool knownStatus = s.status >= kEmpty && s.status <= kReady;
  const bool knownType = s.type >= 0 && s.type < kTypes;
  // An empty slot may carry an odd type: status 0 with type 9 passes, while status 1 with type 9
  // is damaged.
  if (!knownStatus || (s.status != kEmpty && !knownType)) {
    s.damaged = true;
  } else if (s.status == kUnlocking) {
    const std::string key = Prefs::S_GiftSlot_SavedTime_List[slot];
    s.damaged = !engine::Prefs::HasKey(key) ||
                !DateTime::ParseBinaryText(engine::Prefs::GetString(key, "")).has_value();
  }
  if (s.damaged) {
    engine::Log::Warn("---- gift slot ", slot, ": saved status ", s.status, ", type ", s.type,
                      " cannot be shown; the slot is emptied");
  }
  return s;
}

int GiftSlotState::UnlockSeconds() const { return Prefs::S_GiftSlot_Time_List[type]; }

std::optional<double> GiftSlotState::SecondsLeft() const {
  S_DateHandler* keeper = S_DateHandler::Instance.get();
  if (!keeper) return std::nullopt;
  const std::string key = Prefs::S_GiftSlot_SavedTime_List[slot];
  if (!DateTime::ParseBinaryText(engine::Prefs::GetString(key, "")).has_value()) return std::nullopt;
  // With a 60 s type, a start 20 s ago leaves 40; a start 30 s ahead gives 90, cut to 60. An
  // overdue timer comes out negative.
  const double left = UnlockSeconds() - keeper->GetTimeSpanDifference(key).TotalSeconds();
  // A start in the future (a clock set back since) never makes a timer longer
  // than its type's time.
  return left > UnlockSeconds() ? UnlockSeconds() : left;
}

void GiftSlotState::Clear(int slot) {
  Prefs::set_GiftSlot_Status(slot, kEmpty);
  Prefs::set_GiftSlot_Type(slot, -1);
  Prefs::set_GiftSlot_AnimStatus(slot, 0);
}
