#include "platform/storage/Prefs.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include <pwd.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/storage/detail/SqliteStore.h"
#include "platform/storage/detail/StoreLock.h"

// Prefs is used from the main thread only. The in-memory copy is the truth
// for reads; `dirty` lists the keys whose row must be written (or deleted) at
// the next Commit. While no store is open, values still live in memory, so a
// game that could not open its settings plays on without saving (the app
// shows saveProblem() to the player).

namespace engine {

namespace {

using detail::PrefValue;
using detail::SqliteStore;
using detail::StoreLock;

struct State {
  bool open = false;
  std::string path;
  std::string lastError;
  std::unordered_map<std::string, PrefValue> values;
  std::unordered_set<std::string> dirty;
  // DeleteAll ran since the last commit: every row goes before the dirty ones are written.
  bool deleteAllPending = false;
  // The last commit failed and was logged; the next failures stay quiet until one succeeds.
  bool commitFailing = false;
  // While commits fail, the next attempt waits until this moment (a full disk
  // is not retried every frame).
  std::chrono::steady_clock::time_point nextAttempt{};
  // Why the settings do not reach the disk ("" while they do), and how often
  // saving has stopped working this run.
  std::string saveProblem;
  int saveProblemCount = 0;
  SqliteStore store;
  StoreLock lock;

  // A game that exits without Close still saves its last frame's writes.
  // Nothing is logged here: the logger may already be gone at exit.
  ~State() {
    if (store.isOpen()) {
      std::string ignored;
      WritePending(ignored);
    }
  }

  // Writes every pending change in one transaction; when that fails, each
  // change on its own, so that one the store refuses holds back no other.
  // The changes written leave `dirty`; true when none is left.
  bool WritePending(std::string& error) {
    std::vector<SqliteStore::Change> changes;
    changes.reserve(dirty.size());
    for (const std::string& key : dirty) {
      auto it = values.find(key);
      changes.push_back({&key, it == values.end() ? nullptr : &it->second});
    }
    if (store.Write(deleteAllPending, changes, error)) {
      dirty.clear();
      deleteAllPending = false;
      return true;
    }
    // Deleting every row must come first and whole: it is not split.
    if (deleteAllPending || changes.size() < 2) return false;
    std::unordered_set<std::string> left;
    for (const SqliteStore::Change& c : store.WriteEach(changes, error)) left.insert(*c.key);
    dirty = std::move(left);
    return dirty.empty();
  }

  void SavingFailed(const std::string& why) {
    if (saveProblem.empty()) ++saveProblemCount;
    saveProblem = why;
  }
};

State& S() {
  static State state;
  return state;
}

// Forgets the values kept while no store was open.
void ResetMemory() {
  State& s = S();
  s.values.clear();
  s.dirty.clear();
  s.deleteAllPending = false;
  s.commitFailing = false;
  s.nextAttempt = {};
}

void Put(const std::string& key, PrefValue value) {
  State& s = S();
  auto it = s.values.find(key);
  if (it == s.values.end()) {
    s.values.emplace(key, std::move(value));
  } else {
    // Rewriting the same value each frame costs no disk write.
    if (it->second == value) return;
    it->second = std::move(value);
  }
  s.dirty.insert(key);
}

const PrefValue* Find(const std::string& key) {
  auto& values = S().values;
  auto it = values.find(key);
  return it == values.end() ? nullptr : &it->second;
}

std::string SettingsPath(const std::string& dir, const char* file) {
  std::string d = dir;
  while (d.size() > 1 && d.back() == '/') d.pop_back();
  return d + "/" + file;
}

PrefsOpenResult Fail(PrefsOpenResult result, const std::string& message) {
  State& s = S();
  s.lock.Release();
  ResetMemory();
  s.lastError = message;
  // Values still live in memory: the game plays on, but nothing is saved.
  if (result == PrefsOpenResult::Failed) s.SavingFailed(message);
  if (result == PrefsOpenResult::Locked)
    Log::Warn("settings: ", message);
  else
    Log::Error("settings: ", message);
  return result;
}

}  // namespace

PrefsOpenResult Prefs::Open(const std::string& dataDir) {
  Close();
  ResetMemory();
  State& s = S();
  s.lastError.clear();
  if (dataDir.empty()) return Fail(PrefsOpenResult::Failed, "no data folder was given");

  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) return Fail(PrefsOpenResult::Failed, "cannot create the data folder " + dataDir + ": " + ec.message());

  std::string error;
  switch (s.lock.Acquire(SettingsPath(dataDir, "settings.lock"), error)) {
    case StoreLock::Result::Acquired: break;
    case StoreLock::Result::HeldByOther: return Fail(PrefsOpenResult::Locked, error);
    case StoreLock::Result::Failed: return Fail(PrefsOpenResult::Failed, error);
  }

  std::string path = SettingsPath(dataDir, "settings.db");
  PrefsOpenResult result = PrefsOpenResult::Ok;
  auto r = s.store.Open(path, s.values, error);
  if (r != SqliteStore::OpenResult::Ok) {
    // The write-ahead log may be what fails: unreadable, or left by a killed
    // run beside a backup of the file put back since. Set the log aside and
    // try the file on its own before giving the file up.
    std::string moveError;
    const std::string journal = SqliteStore::MoveJournalAside(path, moveError);
    if (!journal.empty()) {
      std::string alone;
      r = s.store.Open(path, s.values, alone);
      if (r == SqliteStore::OpenResult::Ok) {
        Log::Warn("settings: the write-ahead log could not be used (", error, "); it was moved to ", journal,
                  " and the settings file was opened on its own");
      } else {
        error = alone;
      }
    }
  }
  if (r == SqliteStore::OpenResult::Damaged) {
    std::string moveError;
    std::string movedTo = SqliteStore::MoveAside(path, moveError);
    if (movedTo.empty())
      return Fail(PrefsOpenResult::Failed, "the saved settings are damaged (" + error + ") and " + moveError);
    s.lastError = "the saved settings were damaged (" + error + "); they were moved to " + movedTo +
                  " and the game starts with fresh settings";
    Log::Warn("settings: ", s.lastError);
    result = PrefsOpenResult::RecoveredFromDamage;
    r = s.store.Open(path, s.values, error);
  }
  if (r != SqliteStore::OpenResult::Ok) return Fail(PrefsOpenResult::Failed, error);

  s.open = true;
  s.path = path;
  s.saveProblem.clear();
  return result;
}

void Prefs::OpenInMemory() {
  Close();
  ResetMemory();
  State& s = S();
  s.lastError.clear();
  s.open = true;
}

void Prefs::Close() {
  State& s = S();
  if (!s.open) return;
  CommitNow(true);
  if (s.commitFailing && !s.dirty.empty())
    Log::Error("settings: ", s.dirty.size(), " change(s) could not be saved before closing: ", s.saveProblem);
  s.store.Close();
  s.lock.Release();
  ResetMemory();
  s.open = false;
  s.path.clear();
}

bool Prefs::isOpen() { return S().open; }
const std::string& Prefs::lastError() { return S().lastError; }
const std::string& Prefs::path() { return S().path; }

int Prefs::GetInt(const std::string& key, int defaultValue) {
  const PrefValue* v = Find(key);
  return v && v->index() == 0 ? std::get<0>(*v) : defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
  const PrefValue* v = Find(key);
  return v && v->index() == 1 ? std::get<1>(*v) : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  const PrefValue* v = Find(key);
  return v && v->index() == 2 ? std::get<2>(*v) : defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) { Put(key, PrefValue(std::in_place_index<0>, value)); }
void Prefs::SetFloat(const std::string& key, float value) { Put(key, PrefValue(std::in_place_index<1>, value)); }
void Prefs::SetString(const std::string& key, const std::string& value) {
  Put(key, PrefValue(std::in_place_index<2>, value));
}

bool Prefs::HasKey(const std::string& key) { return Find(key) != nullptr; }

void Prefs::DeleteKey(const std::string& key) {
  State& s = S();
  if (s.values.erase(key) > 0) s.dirty.insert(key);
}

void Prefs::DeleteAll() {
  State& s = S();
  s.values.clear();
  s.dirty.clear();
  s.deleteAllPending = true;
}

std::vector<std::string> Prefs::Keys() {
  std::vector<std::string> keys;
  keys.reserve(S().values.size());
  for (const auto& [key, value] : S().values) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::string Prefs::KindOf(const std::string& key) {
  const PrefValue* v = Find(key);
  return v ? detail::KindName(*v) : "";
}

void Prefs::Commit() { CommitNow(false); }

void Prefs::CommitNow(bool evenWhileFailing) {
  State& s = S();
  if (s.dirty.empty() && !s.deleteAllPending) return;
  if (!s.store.isOpen()) {
    // No store (in memory, or the open failed): nothing reaches a disk.
    s.dirty.clear();
    s.deleteAllPending = false;
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  if (s.commitFailing && !evenWhileFailing && now < s.nextAttempt) return;
  std::string error;
  if (!s.WritePending(error)) {
    // What is left stays pending and a later commit tries again.
    if (!s.commitFailing) Log::Error("settings: could not save to ", s.path, ": ", error);
    s.commitFailing = true;
    s.nextAttempt = now + kRetryWhileFailing;
    s.SavingFailed(error);
    return;
  }
  if (s.commitFailing) Log::Info("settings: saving works again");
  s.commitFailing = false;
  s.saveProblem.clear();
}

const std::string& Prefs::saveProblem() { return S().saveProblem; }
int Prefs::saveProblemCount() { return S().saveProblemCount; }

size_t Prefs::pendingChanges() {
  const State& s = S();
  return s.dirty.size() + (s.deleteAllPending ? 1 : 0);
}

std::string ResolveDataDir(const std::string& commandLineDir) {
  auto env = [](const char* name) {
    const char* v = std::getenv(name);
    return std::string(v ? v : "");
  };
  std::string dir = commandLineDir;
  if (dir.empty()) dir = env("COASTER_DATA_DIR");
  if (dir.empty()) {
    // A relative XDG_DATA_HOME is invalid and is ignored.
    std::string xdg = env("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') dir = xdg + "/coaster";
  }
  if (dir.empty()) {
    std::string home = env("HOME");
    if (home.empty()) {
      if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    dir = (home.empty() ? std::string(".") : home) + "/.local/share/coaster";
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) Log::Warn("settings: cannot create the data folder ", dir, ": ", ec.message());
  return dir;
}

}  // namespace engine
