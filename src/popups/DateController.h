#pragma once
// Keeps the two last-shown moments of the return-visit pop-ups in the saved
// settings ("OfflineEarningsLastTime", "DailyGiftLastTime": the device's
// local date-time as packed date-time text) and measures the time since
// each. On the first launch it writes both, so neither pop-up can appear
// before an hour (offline earnings) or a day (daily gift) has passed.
//
// A missing key measures as zero. A key that is not a decimal 64-bit integer
// is not repaired: the measurement fails (Measure returns empty) and the
// span reads as zero, so no pop-up opens for that report.
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "profile/DateTime.h"
#include "profile/TimeSpan.h"

class DateController : public engine::Component {
 public:
  static inline engine::Ref<DateController> Instance;
  static constexpr const char* kOfflineKey = "OfflineEarningsLastTime";
  static constexpr const char* kDailyGiftKey = "DailyGiftLastTime";

  DateTime currentDate_OfflineEarnings;
  DateTime currentDate_DailyGift;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  TimeSpan GetTimeSpanDifference_OfflineEarnings();
  TimeSpan GetTimeSpanDifference_DailyGift();
  void SetOfflineEarningLastTime();
  void SetDailyGiftLastTime();

  // Present minus the moment saved under `key`; empty when the saved text is
  // unreadable. `now` is stored into `current`.
  static std::optional<TimeSpan> Measure(const char* key, DateTime& current);
  // The device clock; a test may set another.
  static inline DateTime (*clock)() = &DateTime::Now;
};
