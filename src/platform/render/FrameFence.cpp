#include "platform/render/FrameFence.h"

#include <chrono>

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
  if (pendingQuery_) glDeleteQueries(1, &pendingQuery_);
}

void FrameFence::Retire(void* fence, unsigned query) {
  WaitAndDelete(fence);
  doneAtNs_ = -1;
  if (!query) return;
  GLint64 at = 0;
  glGetQueryObjecti64v(query, GL_QUERY_RESULT, &at);
  glDeleteQueries(1, &query);
  doneAtNs_ = at + clockOffsetNs_;
}

bool FrameFence::Submit() {
  if (!probed_) {
    probed_ = true;
    GLint bits = 0;
    if (epoxy_gl_version() >= 33 || epoxy_has_gl_extension("GL_ARB_timer_query")) {
      glGetQueryiv(GL_TIMESTAMP, GL_QUERY_COUNTER_BITS, &bits);
    }
    timed_ = bits > 0;
    if (timed_) {
      GLint64 driverNow = 0;
      glGetInteger64v(GL_TIMESTAMP, &driverNow);
      const auto now = std::chrono::steady_clock::now().time_since_epoch();
      clockOffsetNs_ = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() - driverNow;
    }
  }
  GLuint query = 0;
  if (timed_) {
    glGenQueries(1, &query);
    glQueryCounter(query, GL_TIMESTAMP);
  }
  GLsync next = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  // The driver starts on this frame now, beside whatever the caller does next.
  glFlush();
  void* previous = pending_;
  const unsigned previousQuery = pendingQuery_;
  pending_ = next;
  pendingQuery_ = query;
  if (!previous) return false;
  Retire(previous, previousQuery);
  return true;
}

bool FrameFence::Drain() {
  if (!pending_) return false;
  Retire(pending_, pendingQuery_);
  pending_ = nullptr;
  pendingQuery_ = 0;
  return true;
}

}  // namespace engine
