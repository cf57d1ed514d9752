#pragma once
// An exclusive lock on DIR/settings.lock, held for the whole life of an open
// settings store, so that a second running copy of the game is told the
// store is in use instead of writing into it at the same time.
#include <string>

namespace engine::detail {

class StoreLock {
 public:
  enum class Result { Acquired, HeldByOther, Failed };

  StoreLock() = default;
  ~StoreLock() { Release(); }
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  // Takes the lock without waiting. On HeldByOther or Failed, `error` says
  // why in words for the player.
  Result Acquire(const std::string& lockPath, std::string& error);
  void Release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine::detail
