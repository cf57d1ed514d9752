/*
 * Rebuilds the reminder schedule whenever a handler awakes. Awake opens the notification store,
 * loads texts if none are set, shows what came due, cancels the rest and schedules anew. For each
 * reminder it puts the delay and text in fields that SetNotifications reads, so those must be set
 * before the call. All times come from Now, which a test can replace.
 */
#include "popups/NotificationHandler.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/services/Notifications.h"
#include "platform/storage/Prefs.h"
#include "popups/PopUpSupport.h"
#include "profile/DateTime.h"
#include "popups/ToastHandler.h"

using engine::Notifications;
using engine::Prefs;

namespace {

long long Now() {
  if (NotificationHandler::now) return NotificationHandler::now();
  // The device clock as the game reads it (a recorded run pins it).
  return DateTime::UtcNow().ToUnixSeconds();
}

int DrawId() {
  // The generator is seeded once and keeps its state between calls. Ids run from 0 to one below
  // the largest int.
  static std::mt19937 random{static_cast<std::mt19937::result_type>(engine::Random::SeedFor("reminder-ids"))};
  return std::uniform_int_distribution<int>(0, std::numeric_limits<int>::max() - 1)(random);
}

}  // namespace

std::vector<std::string> NotificationHandler::LoadTexts(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, bad JSON gives a discarded value, which the is_object test below rejects.
  const auto j = nlohmann::json::parse(text.str(), nullptr, false);
  std::vector<std::string> texts;
  if (!in || !j.is_object() || !j.contains("Allnotificaiontexts") || !j["Allnotificaiontexts"].is_array()) {
    engine::Log::Warn("notifications: ", path, " has no list Allnotificaiontexts; no reminders");
    return texts;
  }
  for (const auto& t : j["Allnotificaiontexts"]) {
    // Entries that are not strings are dropped, so later texts move up and take earlier delays.
    if (t.is_string()) texts.push_back(t.get<std::string>());
  }
  return texts;
}

void NotificationHandler::Awake() {
  Instance = this;  // the handler of the scene just loaded
  if (!Notifications::IsOpen()) {
    const std::string settings = Prefs::path();
    // The store is opened in the folder of the settings file, or with an empty path when there is
    // no such file.
    Notifications::Open(settings.empty() ? "" : std::filesystem::path(settings).parent_path().string());
  }
  if (Allnotificaiontexts.empty()) Allnotificaiontexts = LoadTexts(engine::DataPath("popups/reminders.json"));
  // Has to run before CancelAll, so that reminders already due are taken before the schedule is
  // cleared.
  ShowDueReminder();

  if (Prefs::GetInt("Stopnotification", 0) == 1) Prefs::SetInt("Notificationtimerindex", 0);
  Notifications::CancelAll();
  const int k = Prefs::GetInt("Notificationtimerindex", 0);
  Notificationindexvalue = k;
  const int texts = static_cast<int>(Allnotificaiontexts.size());
  const int delays = static_cast<int>(AllTimervalueinhrs.size());
  for (int i = 0; i < texts; ++i) {
    const int j = k + i;
    // Nothing wraps round: with k = 2 and 5 texts, j runs from 2 to 6, and only 2, 3 and 4 are
    // scheduled, at 72, 96 and 120 hours.
    if (j < 0 || j >= texts || j >= delays) continue;
    Timervalueinhrs = AllTimervalueinhrs[static_cast<size_t>(j)];
    content = Allnotificaiontexts[static_cast<size_t>(j)];
    SetNotifications("General");
  }
}

void NotificationHandler::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void NotificationHandler::ShowDueReminder() {
  const auto due = Notifications::TakeDue(Now());
  if (due.empty()) return;
  // One toast for the latest one: the player was away, not five times away.
  const engine::Notification& last = due.back();
  if (ToastHandler::Instance) ToastHandler::Instance->ShowToast(last.title + ":" + last.message);
}

void NotificationHandler::SetNotifications(const std::string&) {
  engine::Notification n;
  n.id = DrawId();
  // Hours become seconds in 64 bits: a delay of 24 adds 86400 to the current Unix time.
  n.due = Now() + static_cast<long long>(Timervalueinhrs) * 3600;
  n.title = popup::ProductName();
  title = n.title;
  n.message = " " + content;
  n.ticker = "Ticker";
  n.sound = n.vibration = n.light = true;
  n.smallIcon = "bell";
  n.smallIconColor[0] = 0;
  n.smallIconColor[1] = 0.5f;
  n.smallIconColor[2] = 0;
  n.smallIconColor[3] = 1;
  n.largeIcon = "app_icon";
  Notifications::Schedule(n);
}
