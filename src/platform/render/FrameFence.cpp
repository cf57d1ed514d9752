#include "platform/render/FrameFence.h"

#include <epoxy/gl.h>

namespace engine {

namespace {

// Blocks until the fence is signalled (or the context is lost) and frees it.
void WaitAndDelete(void* fence) {
  GLsync sync = static_cast<GLsync>(fence);
  // A second long enough for any frame; a lost context returns at once.
  constexpr GLuint64 kSliceNs = 1'000'000'000;
  for (;;) {
    const GLenum r = glClientWaitSync(sync, GL_SYNC_FLUSH_COMMANDS_BIT, kSliceNs);
    if (r != GL_TIMEOUT_EXPIRED) break;
  }
  glDeleteSync(sync);
}

}  // namespace

FrameFence::~FrameFence() {
  if (pending_) glDeleteSync(static_cast<GLsync>(pending_));
}

bool FrameFence::Submit() {
  GLsync next = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  // The driver starts on this frame now, beside whatever the caller does next.
  glFlush();
  void* previous = pending_;
  pending_ = next;
  if (!previous) return false;
  WaitAndDelete(previous);
  return true;
}

bool FrameFence::Drain() {
  if (!pending_) return false;
  WaitAndDelete(pending_);
  pending_ = nullptr;
  return true;
}

}  // namespace engine
