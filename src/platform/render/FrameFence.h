#pragma once
// Frame pacing with at most one frame in flight: the caller prepares frame
// N+1 (its game work, and on a software renderer the vertex work and
// triangle setup of its draw calls) while the driver fills frame N's pixels,
// so a frame costs the larger of the two, not their sum. A double-buffered
// swap gives the same overlap; this is for contexts that do not swap (the
// offscreen one). Needs a current GL context for every call.
#include <cstdint>

namespace engine {

class FrameFence {
 public:
  FrameFence() = default;
  ~FrameFence();
  FrameFence(const FrameFence&) = delete;
  FrameFence& operator=(const FrameFence&) = delete;

  // Call after the last command of a frame: hands the frame to the driver
  // and waits until the frame before it is drawn. True when there was such
  // a frame; its pixels are done when this returns.
  bool Submit();
  // Waits until the last submitted frame is drawn. True when one was in flight.
  bool Drain();
  bool inFlight() const { return pending_ != nullptr; }
  // When the pixels of the frame that Submit or Drain last found drawn were
  // done, in nanoseconds of the steady clock; -1 when the driver does not
  // tell (no timer queries). A frame may be done well before the call that
  // finds it so.
  std::int64_t doneAtNs() const { return doneAtNs_; }

 private:
  void Retire(void* fence, unsigned query);

  void* pending_ = nullptr;    // the GLsync of the frame in flight
  unsigned pendingQuery_ = 0;  // its timestamp query, 0: none
  std::int64_t doneAtNs_ = -1;
  std::int64_t clockOffsetNs_ = 0;  // steady clock minus the driver's clock
  bool timed_ = false;              // timer queries work here (decided at the first Submit)
  bool probed_ = false;
};

}  // namespace engine
