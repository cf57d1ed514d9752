/*
 * Creates a hidden SDL window and an OpenGL 3.3 core context on it, after optionally warming up
 * the EGL driver on a worker thread. The warm-up and its join share one mutex, and creation joins
 * the worker before it touches SDL. From then on the window, context and video subsystem belong to
 * Impl, which releases them together.
 */
#include "platform/render/OffscreenGl.h"

#include <SDL2/SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <mutex>
#include <thread>

namespace engine {

struct OffscreenGl::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  int width = 0, height = 0;
  // Releases in reverse order of creation. The null checks cover a creation that failed half way,
  // and the last call balances the one successful SDL_InitSubSystem.
  ~Impl() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

namespace {

std::mutex gDriverMutex;
// Joined at the latest when the process ends.
struct DriverLoader {
  std::thread thread;
  // Stays true after the join, so a later call starts no second worker.
  bool started = false;
  ~DriverLoader() {
    // Destroying a thread that is still joinable would terminate the process.
    if (thread.joinable()) thread.join();
  }
} gDriverLoader;

// The driver stays loaded for the process: the display is never terminated.
void LoadDriver() {
  EGLDisplay display = EGL_NO_DISPLAY;
  // Asked without a display, this queries the client extensions, which exist before any display
  // does.
  if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
    display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  }
  if (display == EGL_NO_DISPLAY) return;
  EGLint major = 0, minor = 0;
  eglInitialize(display, &major, &minor);
}

}  // namespace

void OffscreenGl::LoadDriverAhead() {
  std::lock_guard<std::mutex> lock(gDriverMutex);
  if (gDriverLoader.started) return;
  gDriverLoader.started = true;
  gDriverLoader.thread = std::thread(LoadDriver);
}

void OffscreenGl::FinishLoadingDriver() {
  std::lock_guard<std::mutex> lock(gDriverMutex);
  // Joins with the mutex held, so a second caller waits too; the worker never takes this mutex, so
  // it cannot deadlock.
  if (gDriverLoader.thread.joinable()) gDriverLoader.thread.join();
}

std::unique_ptr<OffscreenGl> OffscreenGl::Create(int width, int height, std::string& error) {
  FinishLoadingDriver();
  // The offscreen driver needs no display; it must be chosen before video starts.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no offscreen video (SDL: ") + SDL_GetError() + ")";
    return nullptr;
  }
  std::unique_ptr<OffscreenGl> gl(new OffscreenGl());
  // Made after video has started: from here each early return undoes the start through ~Impl.
  gl->impl_ = std::make_unique<Impl>();
  // SDL reads these attributes when it creates the window and context, so they come first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 0);
  gl->impl_->window = SDL_CreateWindow("coaster", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!gl->impl_->window) {
    error = std::string("no offscreen surface (SDL: ") + SDL_GetError() + ")";
    return nullptr;
  }
  gl->impl_->context = SDL_GL_CreateContext(gl->impl_->window);
  if (!gl->impl_->context) {
    error = std::string("no OpenGL 3.3 core context (SDL: ") + SDL_GetError() + ")";
    return nullptr;
  }
  gl->impl_->width = width;
  gl->impl_->height = height;
  return gl;
}

OffscreenGl::~OffscreenGl() = default;

Vec2 OffscreenGl::size() const {
  return {static_cast<float>(impl_->width), static_cast<float>(impl_->height)};
}

void OffscreenGl::MakeCurrent() { SDL_GL_MakeCurrent(impl_->window, impl_->context); }

void OffscreenGl::Finish() { glFinish(); }

}  // namespace engine
