#pragma once
// The reminder notifications, rebuilt each time the handler is created (the
// launch scene holds it): every pending reminder is cancelled and reminder j
// is scheduled (j + 1) days ahead, from the saved first index
// "Notificationtimerindex" on (reset to 0 when "Stopnotification" is 1), as
// far as both the texts and the 14 delays reach. So a player who comes back
// every day never sees one. Before that, a reminder that came due while the
// game was closed is shown once, as a toast.
//
// The texts come from data/popups/reminders.json.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class NotificationHandler : public engine::Component {
 public:
  static inline engine::Ref<NotificationHandler> Instance;

  std::string title, content;
  std::vector<std::string> Allnotificaiontexts;
  std::array<int, 14> AllTimervalueinhrs{24, 48, 72, 96, 120, 144, 168, 192, 216, 240, 264, 288, 312, 336};
  int Timervalueinhrs = 10;
  int Notificationindexvalue = 0;

  void Awake() override;
  void OnDestroy() override;

  void SetNotifications(const std::string& NotificationType);
  void OpenRewardPage() {}

  // The reminder texts of a data file; empty (and a warning) when unreadable.
  static std::vector<std::string> LoadTexts(const std::string& path);
  // The clock the reminders are counted from (Unix seconds); a test may set another.
  static inline long long (*now)() = nullptr;

 private:
  void ShowDueReminder();
};
