// Stores the game cannot use as they are: damaged files and a store held by
// another running copy.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>

#include "platform/storage/Prefs.h"
#include "platform/storage/PrefsTestSupport.h"

using namespace engine;
using prefs_test::ReadFile;
using prefs_test::TempDir;
using prefs_test::WriteFile;

namespace {

namespace fs = std::filesystem;

// The fixed seed gives the same bytes on every run, so a failing case can be repeated.
std::string RandomBytes(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

// A real store of several pages, closed so that it is all in the main file.
void WriteHealthyStore(const TempDir& dir) {
  ASSERT_EQ(Prefs::Open(dir.path()), PrefsOpenResult::Ok);
  // 400 values of 200 characters are 80,000 bytes of text alone, which is why the file must exceed
  // the 65,536 bytes (16 * 4096) checked below.
  for (int i = 0; i < 400; ++i) Prefs::SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
  Prefs::Close();
  // The damage cases change settings.db alone. With a log left beside it, part of the content
  // would lie outside the file they damage.
  ASSERT_FALSE(fs::exists(dir / "settings.db-wal"));
  ASSERT_GT(fs::file_size(dir / "settings.db"), 16 * 4096u);
}

// A log moved aside along with the store would carry the same prefix, so names containing "-wal"
// are left out and the count is one per damaged store.
std::vector<fs::path> DamagedCopies(const TempDir& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    std::string name = e.path().filename().string();
    if (name.rfind("settings.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos)
      out.push_back(e.path());
  }
  return out;
}

}  // namespace

// Each case leaves a bad settings.db in an empty folder. Open must then keep that file under
// another name, log a warning, and go on with an empty store that can be written and reopened.
TEST(PrefsRecovery, DamagedStoreIsMovedAsideAndAFreshOneOpens) {
  struct Case {
    const char* name;
    std::function<void(const TempDir&)> damage;
  };
  const Case cases[] = {
      {"garbage bytes", [](const TempDir& d) { WriteFile(d / "settings.db", RandomBytes(10000, 1)); }},
      {"text file", [](const TempDir& d) { WriteFile(d / "settings.db", "coins=100\nlevel=3\n"); }},
      {"cut in half",
       [](const TempDir& d) {
         WriteHealthyStore(d);
         // The front half stays as it was, so the file still begins like a real store but lacks
         // the pages that its contents refer to.
         fs::resize_file(d / "settings.db", fs::file_size(d / "settings.db") / 2);
       }},
      {"pages overwritten",
       [](const TempDir& d) {
         WriteHealthyStore(d);
         std::string bytes = ReadFile(d / "settings.db");
         std::string noise = RandomBytes(3 * 4096, 2);
         // Replaces bytes 4096 to 16383 with noise of the same length, so the file size does not
         // change. The range fits because the healthy store is larger than 65,536 bytes.
         bytes.replace(4096, noise.size(), noise);  // the header page stays valid
         WriteFile(d / "settings.db", bytes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.damage(dir);
    // Read before Open, because Open moves this file away and puts a fresh one in its place.
    std::string damagedBytes = ReadFile(dir / "settings.db");

    prefs_test::StderrCapture log;
    PrefsOpenResult result = Prefs::Open(dir.path());
    std::string logged = log.text();
    EXPECT_EQ(result, PrefsOpenResult::RecoveredFromDamage) << logged;
    EXPECT_TRUE(Prefs::isOpen());
    EXPECT_TRUE(Prefs::Keys().empty());

    auto copies = DamagedCopies(dir);
    ASSERT_EQ(copies.size(), 1u);
    // The copy has to match byte for byte: moving a store aside must not alter what might still be
    // rescued from it.
    EXPECT_EQ(ReadFile(copies[0].string()), damagedBytes);
    EXPECT_NE(logged.find("warn"), std::string::npos) << logged;
    EXPECT_NE(logged.find(copies[0].filename().string()), std::string::npos) << logged;
    EXPECT_NE(Prefs::lastError().find("damaged"), std::string::npos);

    // The fresh store is a working store.
    Prefs::SetInt("coins", 5);
    Prefs::Close();
    // Ok rather than RecoveredFromDamage shows that the fresh file is itself sound and that the
    // recovery is not reported a second time.
    EXPECT_EQ(Prefs::Open(dir.path()), PrefsOpenResult::Ok) << Prefs::lastError();
    EXPECT_EQ(Prefs::GetInt("coins"), 5);
    Prefs::Close();
  }
}

TEST(PrefsRecovery, DamagedTwiceKeepsBothCopies) {
  TempDir dir;
  for (unsigned i = 0; i < 2; ++i) {
    // In the second round this overwrites the store that the first recovery created. The two
    // recoveries follow each other closely, so the names of the copies must differ even then, or
    // one copy would replace the other.
    WriteFile(dir / "settings.db", RandomBytes(5000, 10 + i));
    EXPECT_EQ(Prefs::Open(dir.path()), PrefsOpenResult::RecoveredFromDamage);
    Prefs::Close();
  }
  EXPECT_EQ(DamagedCopies(dir).size(), 2u);
}

// Two pipes fix the order: the child waits on go until the parent holds the store, then sends its
// Open result and error text back through reply.
TEST(PrefsRecovery, SecondProcessOnTheSameStoreIsLocked) {
  TempDir dir;
  // The child is forked before this process opens anything, so it shares no
  // open store with it.
  int go[2], reply[2];
  ASSERT_EQ(pipe(go), 0);
  ASSERT_EQ(pipe(reply), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    char c;
    if (read(go[0], &c, 1) != 1) _exit(3);
    std::int32_t result = static_cast<std::int32_t>(Prefs::Open(dir.path()));
    std::string message = Prefs::lastError();
    // Written while locked out and followed by Close, so a copy that saved in spite of the lock
    // would leave this key for the parent to find at the end.
    Prefs::SetInt("fromChild", 1);
    Prefs::Close();
    if (write(reply[1], &result, sizeof result) != sizeof result) _exit(4);
    if (write(reply[1], message.data(), message.size()) < 0) _exit(4);
    _exit(0);
  }
  close(go[0]);
  // The parent must drop its own write end, or the read loop below would never see the end of the
  // child's message.
  close(reply[1]);

  ASSERT_EQ(Prefs::Open(dir.path()), PrefsOpenResult::Ok);
  Prefs::SetInt("fromParent", 1);
  // Committed before the child is let in, so the child meets a store that is open and already in
  // use.
  Prefs::Commit();
  ASSERT_EQ(write(go[1], "g", 1), 1);
  std::int32_t result = -1;
  ASSERT_EQ(read(reply[0], &result, sizeof result), static_cast<ssize_t>(sizeof result));
  std::string message;
  char buf[512];
  // The message has no length in front of it; it ends when the child exits and its end of the pipe
  // closes.
  for (ssize_t n; (n = read(reply[0], buf, sizeof buf)) > 0;) message.append(buf, static_cast<size_t>(n));
  int status = 0;
  waitpid(pid, &status, 0);
  close(go[1]);
  close(reply[0]);

  EXPECT_EQ(static_cast<PrefsOpenResult>(result), PrefsOpenResult::Locked);
  EXPECT_NE(message.find("another running copy"), std::string::npos) << message;
  // The message must name the process that holds the store, which is this one, so its own pid is
  // looked for.
  EXPECT_NE(message.find(std::to_string(getpid())), std::string::npos) << message;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // The locked-out copy wrote nothing; the holder's store is intact and,
  // once closed, free for the next copy.
  Prefs::Close();
  ASSERT_EQ(Prefs::Open(dir.path()), PrefsOpenResult::Ok) << Prefs::lastError();
  EXPECT_TRUE(Prefs::HasKey("fromParent"));
  EXPECT_FALSE(Prefs::HasKey("fromChild"));
  Prefs::Close();
}
