/*
 * Stores the clock's reading as text under two keys and measures the time elapsed since each. Both
 * getters go through Measure, which also records the present moment in the matching currentDate
 * field.
 */
#include "popups/DateController.h"

#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"

using engine::Prefs;

void DateController::Awake() {
  if (!Instance) Instance = this;
}

void DateController::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void DateController::Start() {
  // Only the offline key is tested, yet both moments are written, so losing that key also restarts
  // the daily gift's wait.
  if (!Prefs::HasKey(kOfflineKey)) {
    SetOfflineEarningLastTime();
    SetDailyGiftLastTime();
  }
}

std::optional<TimeSpan> DateController::Measure(const char* key, DateTime& current) {
  current = clock();
  if (!Prefs::HasKey(key)) return TimeSpan(0);
  const auto saved = DateTime::ParseBinaryText(Prefs::GetString(key));
  if (!saved) {
    engine::Log::Warn("pop-ups: the saved moment ", key, " is not a date-time; no pop-up for it");
    return std::nullopt;
  }
  // Negative when the clock was set back: saved at 15:00 and read at 14:00 gives minus one hour.
  return current - *saved;
}

TimeSpan DateController::GetTimeSpanDifference_OfflineEarnings() {
  // An unreadable moment and a missing key both read as zero here; only Measure tells them apart.
  return Measure(kOfflineKey, currentDate_OfflineEarnings).value_or(TimeSpan(0));
}

TimeSpan DateController::GetTimeSpanDifference_DailyGift() {
  return Measure(kDailyGiftKey, currentDate_DailyGift).value_or(TimeSpan(0));
}

void DateController::SetOfflineEarningLastTime() { Prefs::SetString(kOfflineKey, clock().ToBinaryText()); }
void DateController::SetDailyGiftLastTime() { Prefs::SetString(kDailyGiftKey, clock().ToBinaryText()); }
