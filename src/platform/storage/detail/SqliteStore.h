#pragma once
// The settings file on SQLite: loads every row at open and writes batches of
// changes in one transaction. Internal to Prefs; game code never includes it.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/storage/detail/PrefValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine::detail {

class SqliteStore {
 public:
  enum class OpenResult {
    Ok,
    // The file is not a readable settings store (garbage, malformed pages,
    // a foreign schema). Nothing is open; the caller may move it aside.
    Damaged,
    // The file could not be opened at all (permissions, disk, memory).
    Failed,
  };

  // One change of a batch: `value` null means the key is deleted.
  struct Change {
    const std::string* key;
    const PrefValue* value;
  };

  SqliteStore() = default;
  ~SqliteStore() { Close(); }
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  // Opens or creates the file and reads every value into `values`.
  OpenResult Open(const std::string& path, std::unordered_map<std::string, PrefValue>& values,
                  std::string& error);
  // Writes the batch in one transaction (the delete of every row first when
  // `deleteAllFirst`). On failure nothing of the batch is written.
  bool Write(bool deleteAllFirst, const std::vector<Change>& changes, std::string& error);
  void Close();
  bool isOpen() const { return db_ != nullptr; }

  // Writes each change in a transaction of its own, so a change the store
  // refuses (a value too large, a full disk) does not hold back the others.
  // Returns the changes that could not be written; `error` holds the first
  // reason.
  std::vector<Change> WriteEach(const std::vector<Change>& changes, std::string& error);

  // Renames PATH (and its -wal journal) to PATH.damaged-YYYYMMDD-HHMMSS and
  // drops its -shm index. Returns the new name, or "" with `error` set.
  static std::string MoveAside(const std::string& path, std::string& error);
  // Renames only PATH-wal to PATH-wal.set-aside-YYYYMMDD-HHMMSS (the file
  // itself stays) and drops the -shm index. Returns the new name of the
  // journal, "" when there is none or it cannot be moved (`error` set then).
  static std::string MoveJournalAside(const std::string& path, std::string& error);

  // Longest value, in bytes, a settings row may hold; longer values are
  // refused when written.
  static constexpr int kMostValueBytes = 8 * 1024 * 1024;

 private:
  OpenResult Prepare(std::string& error);
  OpenResult Load(std::unordered_map<std::string, PrefValue>& values, std::string& error);
  bool Exec(const char* sql, std::string& error);
  // One change inside an open transaction; false with `error` set.
  bool Apply(const Change& change, std::string& error);
  bool Step(sqlite3_stmt* statement, std::string& error);
  void FinalizeStatements();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
};

}  // namespace engine::detail
