/*
 * Keeps the closers in the order they were registered and searches from the back, so the newest
 * one that reports itself open takes the press. Using a press stores the frame number, and
 * ConsumedThisFrame compares that stamp with the current frame, so the mark lapses by itself when
 * the frame count moves on.
 */
#include "platform/input/BackKey.h"

#include <utility>
#include <vector>

#include "platform/core/Time.h"

namespace engine {

namespace {

struct Closer {
  int id;
  std::function<bool()> isOpen;
  std::function<void()> close;
};

std::vector<Closer>& Closers() {
  static std::vector<Closer> closers;
  return closers;
}

// Ids only count up, even across Clear, so a stale id passed to Remove matches nothing.
int gNextId = 1;
std::int64_t gConsumedFrame = -1;

}  // namespace

int BackKey::Push(std::function<bool()> isOpen, std::function<void()> close) {
  const int id = gNextId++;
  Closers().push_back({id, std::move(isOpen), std::move(close)});
  return id;
}

void BackKey::Remove(int id) {
  auto& list = Closers();
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->id == id) {
      list.erase(it);
      return;
    }
  }
}

bool BackKey::CloseTopmost() {
  auto& list = Closers();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (it->isOpen && it->isOpen()) {
      // Copy: closing may register or remove closers.
      std::function<void()> close = it->close;
      Consume();
      if (close) close();
      return true;
    }
  }
  return false;
}

bool BackKey::AnyOpen() {
  for (const Closer& c : Closers())
    if (c.isOpen && c.isOpen()) return true;
  return false;
}

void BackKey::Consume() { gConsumedFrame = Time::frameCount(); }

bool BackKey::ConsumedThisFrame() { return gConsumedFrame == Time::frameCount(); }

void BackKey::Clear() {
  Closers().clear();
  gConsumedFrame = -1;
}

}  // namespace engine
