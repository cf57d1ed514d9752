/*
 * Keeps a list of reminders in memory and mirrors it to a JSON file when a folder is given. Open
 * replaces the list with what the file holds; Schedule, CancelAll and a TakeDue that finds
 * something change the list and then rewrite the whole file. The calls that work on the list open
 * an empty in-memory schedule if nobody has called Open.
 */
#include "platform/services/Notifications.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

struct ScheduleState {
  bool open = false;
  std::string file;
  std::vector<Notification> pending;
};

ScheduleState& State() {
  static ScheduleState state;
  return state;
}

// Pairs that start with a string become a JSON object; the four colour floats have no such pairs
// and become an array.
json ToJson(const Notification& n) {
  return json{{"id", n.id},           {"due", n.due},
              {"title", n.title},     {"message", n.message},
              {"ticker", n.ticker},   {"sound", n.sound},
              {"vibration", n.vibration}, {"light", n.light},
              {"smallIcon", n.smallIcon}, {"largeIcon", n.largeIcon},
              {"smallIconColor", {n.smallIconColor[0], n.smallIconColor[1], n.smallIconColor[2], n.smallIconColor[3]}}};
}

// Only id and due are required, both as integers: an entry with id 7 and due 100 loads with empty
// texts and with sound, vibration and light on, while a due of "soon" is refused.
bool FromJson(const json& j, Notification& n) {
  if (!j.is_object() || !j.contains("id") || !j["id"].is_number_integer() || !j.contains("due") ||
      !j["due"].is_number_integer()) {
    return false;
  }
  n.id = j["id"].get<int>();
  n.due = j["due"].get<std::int64_t>();
  n.title = j.value("title", "");
  n.message = j.value("message", "");
  n.ticker = j.value("ticker", "");
  n.sound = j.value("sound", true);
  n.vibration = j.value("vibration", true);
  n.light = j.value("light", true);
  n.smallIcon = j.value("smallIcon", "");
  n.largeIcon = j.value("largeIcon", "");
  return true;
}

void Save() {
  ScheduleState& s = State();
  // Without a file the schedule lives in memory only, so there is nothing to write.
  if (s.file.empty()) return;
  json all = json::array();
  for (const Notification& n : s.pending) all.push_back(ToJson(n));
  // Written beside and renamed over, so a crash never leaves half a schedule.
  const std::string temp = s.file + ".tmp";
  {
    // The inner block closes the stream, which flushes it, before the rename below moves the file
    // into place.
    std::ofstream out(temp, std::ios::trunc);
    if (!out) {
      Log::Warn("notifications: cannot write ", temp);
      return;
    }
    out << all.dump(1) << "\n";
  }
  std::error_code ec;
  std::filesystem::rename(temp, s.file, ec);
  if (ec) Log::Warn("notifications: cannot replace ", s.file, ": ", ec.message());
}

void EnsureOpen() {
  if (!State().open) Notifications::Open("");
}

}  // namespace

void Notifications::Open(const std::string& folder) {
  ScheduleState& s = State();
  // Drops everything held so far, including reminders scheduled in memory before the folder was
  // known.
  s = ScheduleState{};
  s.open = true;
  if (folder.empty()) return;
  s.file = (std::filesystem::path(folder) / "notifications.json").string();
  std::ifstream in(s.file);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, broken text yields a discarded value, which is not an array either, so
  // the single check below covers both cases.
  json all = json::parse(text.str(), nullptr, false);
  if (!all.is_array()) {
    Log::Warn("notifications: ", s.file, " is not a list of reminders; starting with none");
    return;
  }
  for (const json& j : all) {
    Notification n;
    if (FromJson(j, n)) s.pending.push_back(n);
    else Log::Warn("notifications: a reminder in ", s.file, " has no id or due time; dropped");
  }
}

bool Notifications::IsOpen() { return State().open; }

std::vector<Notification> Notifications::Pending() {
  EnsureOpen();
  std::vector<Notification> all = State().pending;
  // Sorts the copy, so the stored list stays in scheduling order; reminders with equal times keep
  // that order too.
  std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.due < b.due; });
  return all;
}

void Notifications::CancelAll() {
  EnsureOpen();
  State().pending.clear();
  Save();
}

void Notifications::Schedule(const Notification& n) {
  EnsureOpen();
  auto& pending = State().pending;
  // One reminder per id: scheduling an id again replaces it.
  std::erase_if(pending, [&](const Notification& p) { return p.id == n.id; });
  pending.push_back(n);
  Save();
}

// With now = 100 and due times 120, 100 and 40 it returns 40 and 100 and keeps 120. The shortened
// list is saved before returning, so a restart does not hand the same reminders out again.
std::vector<Notification> Notifications::TakeDue(std::int64_t now) {
  EnsureOpen();
  auto& pending = State().pending;
  std::vector<Notification> due;
  for (const Notification& n : pending) {
    if (n.due <= now) due.push_back(n);
  }
  // Leaves before Save, so asking often costs no file write while nothing is due.
  if (due.empty()) return due;
  std::erase_if(pending, [&](const Notification& p) { return p.due <= now; });
  Save();
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.due < b.due; });
  return due;
}

const std::string& Notifications::file() { return State().file; }

}  // namespace engine
