#pragma once
// Local reminder notifications on the desktop. The schedule is kept in the
// data folder (notifications.json beside the saved settings; in memory only
// when the settings are), so it survives a restart and can be listed and
// cancelled. A reminder whose time has come while the game was closed is
// handed out once by TakeDue at the next start; the game shows it as a toast.
//
//   Notifications::CancelAll();
//   Notifications::Schedule({.id = 7, .due = now + 86400, .title = "Coaster Rush", .message = " Come back!"});
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Notification {
  int id = 0;
  std::int64_t due = 0;  // Unix seconds
  std::string title;
  std::string message;
  std::string ticker;
  bool sound = true, vibration = true, light = true;
  std::string smallIcon, largeIcon;
  float smallIconColor[4] = {1, 1, 1, 1};
};

class Notifications {
 public:
  // Reads the schedule of the data folder (or starts an empty one in memory).
  // `folder` "" keeps it in memory only.
  static void Open(const std::string& folder);
  static bool IsOpen();
  // Every pending reminder, by due time.
  static std::vector<Notification> Pending();
  static void CancelAll();
  static void Schedule(const Notification& n);
  // Removes and returns the reminders due at or before `now` (Unix seconds).
  static std::vector<Notification> TakeDue(std::int64_t now);
  // The file in use ("" in memory).
  static const std::string& file();
};

}  // namespace engine
