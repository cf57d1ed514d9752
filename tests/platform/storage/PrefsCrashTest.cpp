// A game killed with SIGKILL in the middle of its frames: the store must open
// cleanly and hold exactly what was committed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include "platform/storage/Prefs.h"
#include "platform/storage/PrefsTestSupport.h"

using namespace engine;
using prefs_test::TempDir;

namespace {

constexpr int kSlots = 16;
constexpr int kHalves = 7;
constexpr int kTexts = 5;

// What frame f writes. Frames count on across rounds, so the expected store
// after frame F follows from F alone.
void WriteFrame(int f) {
  Prefs::SetInt("frame", f);
  Prefs::SetInt("slot" + std::to_string(f % kSlots), f);
  Prefs::SetFloat("half" + std::to_string(f % kHalves), f * 0.5f);
  // Long text makes every commit several pages, so the WAL fills and
  // checkpoints run while the child may be killed.
  Prefs::SetString("text" + std::to_string(f % kTexts), "frame " + std::to_string(f) + std::string(1500, '.'));
  if (f % 3 == 0)
    Prefs::DeleteKey("toggle");
  else
    Prefs::SetInt("toggle", f);
}

// The last frame <= F that wrote to a slot of `period` slots, or 0 if none did.
int LastWriter(int F, int period, int slot) {
  for (int f = F; f >= 1 && f > F - period; --f)
    if (f % period == slot) return f;
  return 0;
}

void ExpectStoreAfterFrame(int F) {
  EXPECT_EQ(Prefs::GetInt("frame", -1), F);
  for (int j = 0; j < kSlots; ++j) {
    int f = LastWriter(F, kSlots, j);
    std::string key = "slot" + std::to_string(j);
    if (f == 0) {
      EXPECT_FALSE(Prefs::HasKey(key)) << key;
    } else {
      EXPECT_EQ(Prefs::GetInt(key, -1), f) << key;
    }
  }
  for (int j = 0; j < kHalves; ++j) {
    int f = LastWriter(F, kHalves, j);
    if (f) {
      EXPECT_EQ(Prefs::GetFloat("half" + std::to_string(j), -1), f * 0.5f) << j;
    }
  }
  for (int j = 0; j < kTexts; ++j) {
    int f = LastWriter(F, kTexts, j);
    if (f) {
      EXPECT_EQ(Prefs::GetString("text" + std::to_string(j)), "frame " + std::to_string(f) + std::string(1500, '.'));
    }
  }
  EXPECT_EQ(Prefs::HasKey("toggle"), F % 3 != 0);
  if (F % 3 != 0) {
    EXPECT_EQ(Prefs::GetInt("toggle"), F);
  }
}

bool ReadAll(int fd, void* buf, size_t n) {
  auto* p = static_cast<char*>(buf);
  while (n > 0) {
    ssize_t r = read(fd, p, n);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= static_cast<size_t>(r);
  }
  return true;
}

// Child: plays frames for ever, committing after each and then reporting the
// frame through the pipe. Never returns.
[[noreturn]] void PlayFrames(const std::string& dir, int reportFd) {
  if (Prefs::Open(dir) != PrefsOpenResult::Ok) _exit(3);
  int start = Prefs::GetInt("frame", 0);
  for (int f = start + 1; f < start + 1000000; ++f) {
    WriteFrame(f);
    Prefs::Commit();
    std::int32_t report = f;
    if (write(reportFd, &report, sizeof report) != sizeof report) _exit(4);
  }
  _exit(0);
}

}  // namespace

TEST(PrefsCrash, KillNineKeepsEveryCommittedFrame) {
  TempDir dir;
  std::mt19937 rng(20261223);
  int totalFrames = 0;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      PlayFrames(dir.path(), fds[1]);
    }
    close(fds[1]);

    // Let the child play a varying number of frames, then kill it at a
    // random moment, most likely inside a commit.
    int wanted = std::uniform_int_distribution<int>(5, 400)(rng);
    std::int32_t last = 0, frame = 0;
    for (int n = 0; n < wanted && ReadAll(fds[0], &frame, sizeof frame); ++n) last = frame;
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng)));
    kill(pid, SIGKILL);
    while (ReadAll(fds[0], &frame, sizeof frame)) last = frame;  // reports written before the kill
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child exited with " << status;
    ASSERT_GT(last, totalFrames) << "the child reported no frame";

    ASSERT_EQ(Prefs::Open(dir.path()), PrefsOpenResult::Ok) << Prefs::lastError();
    int F = Prefs::GetInt("frame", -1);
    // Every reported frame was committed; the kill may have come after one
    // more commit but before its report.
    EXPECT_GE(F, last);
    EXPECT_LE(F, last + 1);
    ExpectStoreAfterFrame(F);
    totalFrames = F;
    Prefs::Close();
  }
}

TEST(PrefsCrash, WritesAfterTheLastCommitAreLost) {
  TempDir dir;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    if (Prefs::Open(dir.path()) != PrefsOpenResult::Ok) _exit(3);
    Prefs::SetInt("committed", 1);
    Prefs::Commit();
    Prefs::SetInt("committed", 2);
    Prefs::SetInt("uncommitted", 3);
    char ready = 'r';
    if (write(fds[1], &ready, 1) != 1) _exit(4);
    pause();
    _exit(0);
  }
  close(fds[1]);
  char ready = 0;
  ASSERT_TRUE(ReadAll(fds[0], &ready, 1));
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(fds[0]);

  ASSERT_EQ(Prefs::Open(dir.path()), PrefsOpenResult::Ok) << Prefs::lastError();
  EXPECT_EQ(Prefs::GetInt("committed"), 1);
  EXPECT_FALSE(Prefs::HasKey("uncommitted"));
  Prefs::Close();
}
