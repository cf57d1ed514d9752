#pragma once
// A GL 3.3 core context without a visible window (the SDL offscreen video
// driver: EGL on Mesa's software renderer, no display server needed), for
// screenshots, frame-time runs, tests and benchmarks. Its own framebuffer
// is width x height.
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace engine {

class OffscreenGl {
 public:
  // Made current on success; nullptr and a message when no context can be made.
  static std::unique_ptr<OffscreenGl> Create(int width, int height, std::string& error);
  // Loads and starts the system's GL driver on a worker thread, the slow
  // part of a first Create (a software renderer links a compiler of tens of
  // MB), so that it overlaps the caller's own start-up. Create and
  // FinishLoadingDriver wait for it. Harmless when no driver loads.
  static void LoadDriverAhead();
  static void FinishLoadingDriver();
  ~OffscreenGl();
  OffscreenGl(const OffscreenGl&) = delete;
  OffscreenGl& operator=(const OffscreenGl&) = delete;

  Vec2 size() const;
  void MakeCurrent();
  // Waits until every queued GL command has finished (frame timing).
  void Finish();

 private:
  OffscreenGl() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
