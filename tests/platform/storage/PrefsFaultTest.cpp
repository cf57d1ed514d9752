// The settings under faults of the world around them: a full disk, a value
// the store refuses, a backup put back beside the log of a killed run, an
// unreadable log, a data folder that cannot be written. Progress that can be
// saved is saved, and the reason for what cannot is there to tell the player.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/storage/Prefs.h"
#include "platform/storage/PrefsTestSupport.h"

using namespace engine;
using prefs_test::TempDir;

namespace {

namespace fs = std::filesystem;

struct ClosePrefs {
  ~ClosePrefs() { Prefs::Close(); }
};

std::vector<std::string> FilesStartingWith(const TempDir& dir, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    const std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) == 0) out.push_back(name);
  }
  return out;
}

// Runs `body` in a child process and returns its exit status (-1 when it
// did not exit normally). The child leaves with _exit: nothing of the
// parent's state is closed or committed by it.
template <typename Body>
int InChild(Body body) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(PrefsFault, OneValueTooLargeHoldsBackNoOtherChange) {
  ClosePrefs guard;
  TempDir dir;
  ASSERT_EQ(Prefs::Open(dir.path()), PrefsOpenResult::Ok);
  const int outagesBefore = Prefs::saveProblemCount();
  Prefs::SetInt("Coins", 120);
  Prefs::SetString("Huge", std::string(9 * 1024 * 1024, 'x'));
  Prefs::SetInt("Gems", 7);
  Prefs::Commit();
  EXPECT_EQ(Prefs::pendingChanges(), 1u);
  EXPECT_NE(Prefs::saveProblem().find("\"Huge\""), std::string::npos) << Prefs::saveProblem();
  EXPECT_NE(Prefs::saveProblem().find("longer than 8 MB"), std::string::npos) << Prefs::saveProblem();
  EXPECT_EQ(Prefs::saveProblemCount(), outagesBefore + 1);
  // The value stays readable in this run; dropping it lets saving work again.
  EXPECT_EQ(Prefs::GetString("Huge").size(), 9u * 1024 * 1024);
  Prefs::DeleteKey("Huge");
  Prefs::Close();
  EXPECT_TRUE(Prefs::saveProblem().empty()) << Prefs::saveProblem();

  ASSERT_EQ(Prefs::Open(dir.path()), PrefsOpenResult::Ok);
  EXPECT_EQ(Prefs::GetInt("Coins"), 120);
  EXPECT_EQ(Prefs::GetInt("Gems"), 7);
  EXPECT_FALSE(Prefs::HasKey("Huge"));
}

// The file size limit makes the disk full for this process: writes fail with
// EFBIG (SIGXFSZ ignored) until the limit is lifted again.
TEST(PrefsFault, AFullDiskKeepsTheChangesAndTellsOnceUntilSavingWorksAgain) {
  TempDir dir;
  {
    ClosePrefs guard;
    ASSERT_EQ(Prefs::Open(dir.path()), PrefsOpenResult::Ok);
    Prefs::SetInt("Coins", 1);
  }
  const int status = InChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    if (Prefs::Open(dir.path()) != PrefsOpenResult::Ok) return 10;
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit full{static_cast<rlim_t>(fs::file_size(dir / "settings.db")), limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
    const int outages = Prefs::saveProblemCount();
    for (int frame = 0; frame < 30; ++frame) {
      Prefs::SetString("Frame" + std::to_string(frame), std::string(3000, 'f'));
      Prefs::SetInt("Coins", 100 + frame);
      Prefs::Commit();
    }
    if (Prefs::saveProblem().empty()) return 11;                 // the failure is there to tell
    if (Prefs::saveProblemCount() != outages + 1) return 12;      // once, not once a frame
    if (Prefs::pendingChanges() != 31) return 13;                 // nothing dropped
    if (Prefs::GetInt("Coins") != 129) return 14;                 // the game plays on
    setrlimit(RLIMIT_FSIZE, &limit);
    Prefs::Close();  // always tries, and now it works
    return Prefs::saveProblem().empty() ? 0 : 15;
  });
  ASSERT_EQ(status, 0);
  ClosePrefs guard;
  ASSERT_EQ(Prefs::Open(dir.path()), PrefsOpenResult::Ok);
  EXPECT_EQ(Prefs::GetInt("Coins"), 129);
  EXPECT_EQ(Prefs::GetString("Frame29").size(), 3000u);
}

TEST(PrefsFault, ABackupPutBackBesideTheLogOfAKilledRunOpensAsTheBackup) {
  TempDir dir;
  {
    ClosePrefs guard;
    ASSERT_EQ(Prefs::Open(dir.path()), PrefsOpenResult::Ok);
    for (int i = 0; i < 300; ++i) Prefs::SetString("old" + std::to_string(i), std::string(100, 'o'));
    Prefs::SetInt("Coins", 500);
  }
  fs::copy_file(dir / "settings.db", dir / "backup.db");
  // Later runs grow the store; the last one is killed after a commit that
  // touched a few of its pages: its log stays behind, made for that store.
  {
    ClosePrefs guard;
    ASSERT_EQ(Prefs::Open(dir.path()), PrefsOpenResult::Ok);
    for (int i = 0; i < 2000; ++i) Prefs::SetString("grown" + std::to_string(i), std::string(120, 'g'));
  }
  ASSERT_EQ(InChild([&] {
              if (Prefs::Open(dir.path()) != PrefsOpenResult::Ok) return 1;
              for (int i = 0; i < 2000; i += 97) Prefs::SetString("grown" + std::to_string(i), "changed");
              Prefs::SetInt("Coins", 9);
              Prefs::Commit();
              return 0;
            }),
            0);
  ASSERT_TRUE(fs::exists(dir / "settings.db-wal"));
  fs::copy_file(dir / "backup.db", dir / "settings.db", fs::copy_options::overwrite_existing);

  ClosePrefs guard;
  prefs_test::StderrCapture log;
  const PrefsOpenResult result = Prefs::Open(dir.path());
  const std::string logged = log.text();
  EXPECT_EQ(result, PrefsOpenResult::Ok) << logged;
  EXPECT_EQ(Prefs::GetInt("Coins"), 500) << logged;
  EXPECT_TRUE(FilesStartingWith(dir, "settings.db.damaged-").empty()) << logged;
  EXPECT_EQ(FilesStartingWith(dir, "settings.db-wal.set-aside-").size(), 1u) << logged;
}

TEST(PrefsFault, AnUnreadableLogIsSetAsideBeforeTheStoreIsGivenUp) {
  TempDir dir;
  {
    ClosePrefs guard;
    ASSERT_EQ(Prefs::Open(dir.path()), PrefsOpenResult::Ok);
    Prefs::SetInt("Coins", 42);
  }
  // A log that cannot be read at all (the test runs as root, so permissions
  // would not stop it: a folder in its place does).
  fs::create_directory(dir / "settings.db-wal");
  ClosePrefs guard;
  EXPECT_EQ(Prefs::Open(dir.path()), PrefsOpenResult::Ok) << Prefs::lastError();
  EXPECT_EQ(Prefs::GetInt("Coins"), 42);
  EXPECT_TRUE(FilesStartingWith(dir, "settings.db.damaged-").empty());
  EXPECT_EQ(FilesStartingWith(dir, "settings.db-wal.set-aside-").size(), 1u);
}

TEST(PrefsFault, AFolderThatCannotHoldTheStorePlaysOnInMemoryAndSaysWhy) {
  ClosePrefs guard;
  EXPECT_EQ(Prefs::Open("/proc/self/coaster-settings"), PrefsOpenResult::Failed);
  EXPECT_NE(Prefs::saveProblem().find("/proc/self/coaster-settings"), std::string::npos) << Prefs::saveProblem();
  Prefs::SetInt("Coins", 3);
  Prefs::Commit();
  EXPECT_EQ(Prefs::GetInt("Coins"), 3);
}
