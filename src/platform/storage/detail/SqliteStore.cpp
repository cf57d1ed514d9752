#include "platform/storage/detail/SqliteStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <string_view>

#include "platform/core/Log.h"

namespace engine::detail {

namespace {

constexpr int kSchemaVersion = 1;

// One row per key. `kind` says how `value` reads back; a float NaN is stored
// as NULL because SQLite turns a bound NaN into NULL anyway.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL,"
    " value"
    ") WITHOUT ROWID";

// A result code that says the file's content cannot be read as a database.
bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

std::string Message(sqlite3* db, int rc) {
  std::string m = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return m + " (code " + std::to_string(rc) + ")";
}

bool FileExists(const std::string& p) { return access(p.c_str(), F_OK) == 0; }

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Reads one row into a value; false when the row does not hold a value of
// its stated kind (then it is skipped rather than guessed).
bool ReadValue(sqlite3_stmt* row, std::string_view kind, PrefValue& out) {
  int type = sqlite3_column_type(row, 2);
  if (kind == "int") {
    if (type != SQLITE_INTEGER) return false;
    sqlite3_int64 v = sqlite3_column_int64(row, 2);
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
      return false;
    out = static_cast<std::int32_t>(v);
    return true;
  }
  if (kind == "float") {
    if (type == SQLITE_NULL) {
      out = std::numeric_limits<float>::quiet_NaN();
      return true;
    }
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
    out = static_cast<float>(sqlite3_column_double(row, 2));
    return true;
  }
  if (kind == "string") {
    if (type != SQLITE_TEXT && type != SQLITE_BLOB) return false;
    const void* p = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(row, 2))
                                        : sqlite3_column_blob(row, 2);
    int n = sqlite3_column_bytes(row, 2);
    out = std::string(p ? static_cast<const char*>(p) : "", static_cast<size_t>(n));
    return true;
  }
  return false;
}

// The result of the bind: a value over the store's length limit is refused
// here (SQLITE_TOOBIG), never written as something else.
int BindValue(sqlite3_stmt* st, int index, const PrefValue& value) {
  switch (value.index()) {
    case 0: return sqlite3_bind_int(st, index, std::get<0>(value));
    case 1: {
      float f = std::get<1>(value);
      return std::isnan(f) ? sqlite3_bind_null(st, index) : sqlite3_bind_double(st, index, f);
    }
    default: {
      const std::string& s = std::get<2>(value);
      if (s.size() > static_cast<size_t>(SqliteStore::kMostValueBytes)) return SQLITE_TOOBIG;
      return sqlite3_bind_text(st, index, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
  }
}

}  // namespace

SqliteStore::OpenResult SqliteStore::Open(const std::string& path,
                                          std::unordered_map<std::string, PrefValue>& values,
                                          std::string& error) {
  Close();
  values.clear();
  int rc = sqlite3_open_v2(path.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    error = "cannot open " + path + ": " + Message(db_, rc);
    Close();
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
  }
  sqlite3_extended_result_codes(db_, 1);
  // This process holds the store's lock, so waiting only covers our own
  // checkpoints; keep it short.
  sqlite3_busy_timeout(db_, 250);

  OpenResult r = Prepare(error);
  if (r == OpenResult::Ok) r = Load(values, error);
  if (r != OpenResult::Ok) {
    error = path + ": " + error;
    values.clear();
    Close();
  }
  return r;
}

// Journal, integrity check, schema and the statements used by Write.
SqliteStore::OpenResult SqliteStore::Prepare(std::string& error) {
  auto fail = [&](int rc) {
    error = Message(db_, rc);
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
  };

  // Reading the journal mode is the first read of the file: a file that is
  // not a database fails here with "file is not a database".
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(st);
  std::string mode;
  if (rc == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(st, 0);
    mode = t ? reinterpret_cast<const char*>(t) : "";
    rc = SQLITE_OK;
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_OK) return fail(rc);
  if (mode != "wal")
    Log::Warn("settings: the file system refused the WAL journal (mode '", mode,
              "'); settings still save, but more slowly");

  // In WAL mode, synchronous=NORMAL makes every commit durable against a
  // crash of the game itself (kill -9 included): the commit's frames are in
  // the WAL file, held by the operating system, before Commit returns, and
  // a torn WAL tail is discarded by its checksums on the next open, so the
  // store is never damaged. Only an operating-system crash or power cut can
  // lose the last commits (still without damage). FULL would add an fsync
  // to every frame's commit, milliseconds on slow disks, for no gain
  // against the crashes a game sees. Checkpoints (and the final one at
  // Close) still sync the main file.
  std::string ignored;
  if (!Exec("PRAGMA synchronous=NORMAL", ignored)) return fail(sqlite3_extended_errcode(db_));

  // A quick structural check of every page: a settings store is small, and
  // a malformed one is better moved aside now than failing mid-game.
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  std::string verdict;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(st, 0);
    if (!verdict.empty()) verdict += "; ";
    verdict += t ? reinterpret_cast<const char*>(t) : "";
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return fail(rc);
  if (verdict != "ok") {
    error = "integrity check failed: " + verdict.substr(0, 300);
    return OpenResult::Damaged;
  }

  if (!Exec(kCreateTable, error)) return fail(sqlite3_extended_errcode(db_));
  if (!Exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str(), error))
    return fail(sqlite3_extended_errcode(db_));

  struct {
    const char* sql;
    sqlite3_stmt** slot;
  } statements[] = {
      {"INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", &upsert_},
      {"DELETE FROM prefs WHERE key = ?1", &erase_},
      {"DELETE FROM prefs", &eraseAll_},
      {"BEGIN IMMEDIATE", &begin_},
      {"COMMIT", &commit_},
  };
  for (auto& s : statements) {
    rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr);
    // The table exists but has another shape: not a store this game can read.
    if (rc != SQLITE_OK) {
      error = Message(db_, rc);
      return (rc & 0xff) == SQLITE_ERROR || IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
  }
  return OpenResult::Ok;
}

SqliteStore::OpenResult SqliteStore::Load(std::unordered_map<std::string, PrefValue>& values,
                                          std::string& error) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    error = Message(db_, rc);
    return (rc & 0xff) == SQLITE_ERROR || IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
  }
  int skipped = 0;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const unsigned char* key = sqlite3_column_text(st, 0);
    const unsigned char* kind = sqlite3_column_text(st, 1);
    PrefValue v;
    if (!key || !kind || !ReadValue(st, reinterpret_cast<const char*>(kind), v)) {
      ++skipped;
      continue;
    }
    values.insert_or_assign(
        std::string(reinterpret_cast<const char*>(key), static_cast<size_t>(sqlite3_column_bytes(st, 0))),
        std::move(v));
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    error = Message(db_, rc);
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
  }
  if (skipped > 0)
    Log::Warn("settings: skipped ", skipped, " stored value(s) that do not match their kind");
  return OpenResult::Ok;
}

bool SqliteStore::Step(sqlite3_stmt* st, std::string& error) {
  int rc = sqlite3_step(st);
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  if (rc == SQLITE_DONE) return true;
  error = Message(db_, rc);
  return false;
}

bool SqliteStore::Apply(const Change& c, std::string& error) {
  sqlite3_stmt* st = c.value ? upsert_ : erase_;
  int rc = sqlite3_bind_text(st, 1, c.key->data(), static_cast<int>(c.key->size()), SQLITE_STATIC);
  if (rc == SQLITE_OK && c.value) rc = sqlite3_bind_text(st, 2, KindName(*c.value), -1, SQLITE_STATIC);
  if (rc == SQLITE_OK && c.value) rc = BindValue(st, 3, *c.value);
  if (rc != SQLITE_OK) {
    sqlite3_clear_bindings(st);
    error = "the value of \"" + c.key->substr(0, 80) + "\" cannot be stored: " +
            (rc == SQLITE_TOOBIG ? "it is longer than " + std::to_string(kMostValueBytes / (1024 * 1024)) + " MB"
                                 : std::string(sqlite3_errstr(rc)));
    return false;
  }
  return Step(st, error);
}

bool SqliteStore::Write(bool deleteAllFirst, const std::vector<Change>& changes, std::string& error) {
  if (!db_) {
    error = "no settings file is open";
    return false;
  }
  bool ok = Step(begin_, error);
  if (ok && deleteAllFirst) ok = Step(eraseAll_, error);
  for (size_t i = 0; ok && i < changes.size(); ++i) ok = Apply(changes[i], error);
  if (ok) ok = Step(commit_, error);
  if (!ok && !sqlite3_get_autocommit(db_)) {
    std::string ignored;
    Exec("ROLLBACK", ignored);
  }
  return ok;
}

std::vector<SqliteStore::Change> SqliteStore::WriteEach(const std::vector<Change>& changes, std::string& error) {
  std::vector<Change> failed;
  for (const Change& c : changes) {
    std::string why;
    if (!Write(false, {c}, why)) {
      if (failed.empty()) error = why;
      failed.push_back(c);
    }
  }
  return failed;
}

bool SqliteStore::Exec(const char* sql, std::string& error) {
  char* msg = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
  if (rc == SQLITE_OK) return true;
  error = (msg ? std::string(msg) : std::string(sqlite3_errstr(rc))) + " (code " + std::to_string(rc) + ")";
  sqlite3_free(msg);
  return false;
}

void SqliteStore::FinalizeStatements() {
  for (sqlite3_stmt** st : {&upsert_, &erase_, &eraseAll_, &begin_, &commit_}) {
    sqlite3_finalize(*st);
    *st = nullptr;
  }
}

void SqliteStore::Close() {
  if (!db_) return;
  FinalizeStatements();
  // The last connection to close checkpoints the WAL into the main file and
  // removes it.
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::string SqliteStore::MoveAside(const std::string& path, std::string& error) {
  std::string base = path + ".damaged-" + Timestamp();
  std::string dest = base;
  for (int n = 2; FileExists(dest) && n < 1000; ++n) dest = base + "-" + std::to_string(n);
  if (FileExists(path) && std::rename(path.c_str(), dest.c_str()) != 0) {
    error = "cannot move " + path + " aside: " + std::strerror(errno);
    return "";
  }
  // The journal belongs to the damaged file: keep it beside it, never let it
  // replay into the fresh store.
  std::string wal = path + "-wal";
  if (FileExists(wal) && std::rename(wal.c_str(), (dest + "-wal").c_str()) != 0) {
    error = "cannot move " + wal + " aside: " + std::strerror(errno);
    return "";
  }
  unlink((path + "-shm").c_str());
  return dest;
}

std::string SqliteStore::MoveJournalAside(const std::string& path, std::string& error) {
  const std::string wal = path + "-wal";
  if (!FileExists(wal)) return "";
  std::string base = wal + ".set-aside-" + Timestamp();
  std::string dest = base;
  for (int n = 2; FileExists(dest) && n < 1000; ++n) dest = base + "-" + std::to_string(n);
  if (std::rename(wal.c_str(), dest.c_str()) != 0) {
    error = "cannot move " + wal + " aside: " + std::strerror(errno);
    return "";
  }
  unlink((path + "-shm").c_str());
  return dest;
}

}  // namespace engine::detail
