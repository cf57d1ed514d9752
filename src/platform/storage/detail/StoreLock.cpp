#include "platform/storage/detail/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace engine::detail {

namespace {

// The process id the holder wrote into the lock file, or "" if unreadable.
std::string ReadHolder(int fd) {
  char buf[32] = {};
  ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return "";
  std::string s(buf, static_cast<size_t>(n));
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  for (char c : s)
    if (c < '0' || c > '9') return "";
  return s;
}

void WriteHolder(int fd) {
  std::string pid = std::to_string(getpid()) + "\n";
  if (ftruncate(fd, 0) == 0) {
    // The pid only makes the "in use" message friendlier; failing to write it is harmless.
    ssize_t ignored = pwrite(fd, pid.data(), pid.size(), 0);
    (void)ignored;
  }
}

}  // namespace

StoreLock::Result StoreLock::Acquire(const std::string& lockPath, std::string& error) {
  Release();
  int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create the settings lock file " + lockPath + ": " + std::strerror(errno);
    return Result::Failed;
  }
  // flock() locks belong to this open file description: a second Open in
  // another process (or on another descriptor) fails at once instead of waiting.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    if (err == EWOULDBLOCK) {
      std::string holder = ReadHolder(fd);
      error = "the saved settings (" + lockPath.substr(0, lockPath.rfind('/')) +
              ") are in use by another running copy of the game" +
              (holder.empty() ? std::string() : " (process " + holder + ")") +
              "; close that copy, or start this one with --data-dir pointing at another folder";
      close(fd);
      return Result::HeldByOther;
    }
    error = "cannot lock " + lockPath + ": " + std::strerror(err);
    close(fd);
    return Result::Failed;
  }
  WriteHolder(fd);
  fd_ = fd;
  return Result::Acquired;
}

void StoreLock::Release() {
  if (fd_ < 0) return;
  // Closing the descriptor drops the lock; the file stays so that the next
  // copy locks the same inode.
  close(fd_);
  fd_ = -1;
}

}  // namespace engine::detail
