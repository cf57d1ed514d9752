#pragma once
// Persistent key-value settings: 32-bit ints, 32-bit floats and strings.
// A missing key, or a key that holds a value of another kind, reads as the
// caller's default. Reads come from memory; writes are visible at once and
// reach the disk together at the next Commit (end of frame, focus loss, exit).
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class PrefsOpenResult {
  Ok,
  // The store was damaged; it was moved aside and a fresh one opened.
  RecoveredFromDamage,
  // Another running copy holds the store.
  Locked,
  // The folder or file could not be created or opened.
  Failed,
};

class Prefs {
 public:
  // Opens (creating if needed) DIR/settings.db. Closes a store already open.
  static PrefsOpenResult Open(const std::string& dataDir);
  // A store in memory only, for tests and tools.
  static void OpenInMemory();
  // Commits pending writes and closes. Safe to call when nothing is open.
  static void Close();
  static bool isOpen();
  // The message of the last failed Open, for the player.
  static const std::string& lastError();
  // Path of the settings file ("" in memory).
  static const std::string& path();

  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Every key, sorted; for `print prefs` and tools.
  static std::vector<std::string> Keys();
  // The stored value as text with its kind: "int", "float", "string" ("" when absent).
  static std::string KindOf(const std::string& key);

  // Writes every change since the last commit in one transaction. When that
  // fails (a full disk, a value the store refuses), each change goes in on
  // its own and the ones that fail stay pending; while saving fails, commits
  // retry at most every kRetryWhileFailing (Close always tries).
  static void Commit();
  // Changes waiting for the next commit.
  static size_t pendingChanges();
  static constexpr std::chrono::milliseconds kRetryWhileFailing{1000};

  // Why the settings are not reaching the disk ("" while they are): the store
  // could not be opened (the game plays on with its settings in memory) or
  // the last commit failed. saveProblemCount() grows by one each time saving
  // stops working, so the game can tell the player once per outage.
  static const std::string& saveProblem();
  static int saveProblemCount();

 private:
  static void CommitNow(bool evenWhileFailing);
};

// The data folder: --data-dir, else $COASTER_DATA_DIR, else
// $XDG_DATA_HOME/coaster, else ~/.local/share/coaster.
std::string ResolveDataDir(const std::string& commandLineDir);

}  // namespace engine
