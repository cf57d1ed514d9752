#include "app/WindowRunner.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/DrawableSize.h"
#include "app/Game.h"
#include "app/HeadlessRunner.h"
#include "app/ProcessStats.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/FrameFence.h"
#include "platform/render/OffscreenGl.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiDrawList.h"
#if __has_include("platform/ui/UiDraw.h")
#include "platform/ui/UiDraw.h"
#define COASTER_HAS_UI_DRAW 1
#endif

namespace app {

using engine::Input;
using engine::Vec2;

namespace {

constexpr const char* kRenderPhase = "render";
constexpr const char* kHeadlessHint = "run with --headless for a windowless game";
constexpr float kFramePeriod = 1.0f / 60.0f;  // seconds; the window never draws faster
// Milliseconds a frame may give to the renderer's preparing (shader
// programs and the driver's code for them) until it is done: the launch
// splash shows meanwhile.
constexpr double kPrepareBudgetMs = 6.0;

// ---- drawing one frame ------------------------------------------------------

// Renders the scenes and the UI of the game into a framebuffer; the render
// happens at the end of each engine frame (before deferred destroys and a
// scene switch), and again whenever a screenshot is asked for.
class FrameDrawer {
 public:
  explicit FrameDrawer(engine::Renderer& renderer) : renderer_(renderer) {}
  Vec2 drawable{540, 960};

  void Draw() {
#ifdef COASTER_HAS_UI_DRAW
    ui_.Clear();
    engine::BuildUiDrawList(drawable, ui_);
    ui_.drawableSize = drawable;
    renderer_.Render(drawable, &ui_);
#else
    renderer_.Render(drawable, nullptr);
#endif
  }

  bool Screenshot(const std::string& path) {
    Draw();
    const int w = static_cast<int>(drawable.x), h = static_cast<int>(drawable.y);
    std::vector<std::uint8_t> rgba;
    std::string error;
    if (!renderer_.ReadPixels(w, h, rgba) || !engine::WritePng(path, w, h, rgba, error)) {
      engine::Log::Error("screenshot: ", error.empty() ? "cannot read the picture" : error);
      return false;
    }
    return true;
  }

 private:
  engine::Renderer& renderer_;
  engine::UiDrawList ui_;
};

// ---- keys -------------------------------------------------------------------

std::string KeyName(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('A' + (k - SDLK_a)));
  if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, static_cast<char>('0' + (k - SDLK_0)));
  if (k >= SDLK_F1 && k <= SDLK_F12) return "F" + std::to_string(1 + (k - SDLK_F1));
  static const std::map<SDL_Keycode, const char*> names = {
      {SDLK_SPACE, "Space"},          {SDLK_ESCAPE, "Escape"},        {SDLK_RETURN, "Return"},
      {SDLK_KP_ENTER, "Return"},      {SDLK_BACKSPACE, "Backspace"},  {SDLK_TAB, "Tab"},
      {SDLK_DELETE, "Delete"},        {SDLK_LSHIFT, "LeftShift"},     {SDLK_RSHIFT, "RightShift"},
      {SDLK_LCTRL, "LeftControl"},    {SDLK_RCTRL, "RightControl"},   {SDLK_LALT, "LeftAlt"},
      {SDLK_RALT, "RightAlt"},        {SDLK_UP, "UpArrow"},           {SDLK_DOWN, "DownArrow"},
      {SDLK_LEFT, "LeftArrow"},       {SDLK_RIGHT, "RightArrow"},     {SDLK_HOME, "Home"},
      {SDLK_END, "End"},
  };
  auto it = names.find(k);
  return it == names.end() ? std::string() : it->second;
}

// ---- the window ---------------------------------------------------------------

class Window {
 public:
  ~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // False with the reason when there is no display or no GL 3.3 context.
  bool Open(const AppOptions& o, std::string& error) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as fingers
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Without a Wayland session, skip SDL's Wayland try: its library prints
    // its own complaint, and the player should read one line only.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("WAYLAND_DISPLAY")) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = SDL_GetError();
      return false;
    }
    videoUp_ = true;
    // SDL falls back to its windowless drivers when no display answers;
    // those count as no display unless asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && driver == asked)) {
      error = "only the windowless '" + driver + "' video driver is available";
      return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Coaster Rush", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, o.width), std::max(1, o.height), flags);
    if (!window_) {
      error = SDL_GetError();
      return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
      return false;
    }
    // Adaptive vsync where offered, else plain vsync.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    fullscreen_ = o.fullscreen;
    x11_ = driver == "x11";
    return true;
  }

  Vec2 drawable() const { return size_.Current(); }
  bool drawableDisagrees() const { return size_.disagreed(); }
  // SDL's idea of the drawable size.
  Vec2 ReportedDrawable() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }
  // Window coordinates (origin top-left) to drawable pixels (origin bottom-left).
  // SDL's window size and its drawable size agree in scale (high-DPI) even
  // when both are wrong, so the scale comes from them and the flip from the
  // real drawable.
  Vec2 ToPixels(float x, float y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Vec2 r = ReportedDrawable();
    const float sx = ww > 0 && r.x > 0 ? r.x / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 && r.y > 0 ? r.y / static_cast<float>(wh) : 1.0f;
    return {x * sx, drawable().y - y * sy};
  }
  void ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    engine::Log::Info("window: full screen ", fullscreen_ ? "on" : "off", " asked");
  }
  void Swap() { SDL_GL_SwapWindow(window_); }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool x11_ = false;  // SDL's x11 driver: its GL contexts are GLX ones
  DrawableSize size_{[this] { return ReportedDrawable(); }, [this] { return x11_ ? GlxDrawableSize() : Vec2(0); }};
  bool videoUp_ = false;
  bool fullscreen_ = false;
};

// Turns SDL events into the game's input, window changes and quitting.
class EventPump {
 public:
  EventPump(Game& game, Window& window) : game_(game), window_(window) {}
  bool minimised() const { return minimised_; }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        game_.RequestQuit(0);
        break;
      case SDL_WINDOWEVENT:
        OnWindow(e.window.event);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          Input::InjectPointerDown(engine::kMouseFinger, window_.ToPixels(e.button.x, e.button.y));
        } else {
          Input::InjectPointerUp(engine::kMouseFinger, window_.ToPixels(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
          Input::InjectPointerMove(engine::kMouseFinger, window_.ToPixels(e.motion.x, e.motion.y));
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        OnFinger(e.tfinger, e.type);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        OnKey(e.key);
        break;
      case SDL_TEXTINPUT:
        Input::InjectText(e.text.text);
        break;
      default:
        break;
    }
  }

 private:
  void OnWindow(Uint8 event) {
    switch (event) {
      case SDL_WINDOWEVENT_FOCUS_LOST:
        LoseFocus();
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        minimised_ = true;
        LoseFocus();
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN:
        if (event != SDL_WINDOWEVENT_FOCUS_GAINED) minimised_ = false;
        if (!minimised_) engine::Audio::SetPaused(false);
        break;
      default:
        break;
    }
  }
  void LoseFocus() {
    Input::InjectFocusLost();
    game_.OnFocusLost();
    engine::Audio::SetPaused(true);
  }
  void OnFinger(const SDL_TouchFingerEvent& f, Uint32 type) {
    // Fingers get small ids after the mouse's 0, kept for the touch's life.
    auto it = fingers_.find(f.fingerId);
    if (it == fingers_.end()) {
      if (type != SDL_FINGERDOWN) return;
      it = fingers_.emplace(f.fingerId, NextFingerId()).first;
    }
    // SDL gives fingers as fractions of the window it believes in.
    const Vec2 r = window_.ReportedDrawable();
    const Vec2 px{f.x * r.x, window_.drawable().y - f.y * r.y};
    if (type == SDL_FINGERDOWN) Input::InjectPointerDown(it->second, px);
    if (type == SDL_FINGERMOTION) Input::InjectPointerMove(it->second, px);
    if (type == SDL_FINGERUP) {
      Input::InjectPointerUp(it->second, px);
      fingers_.erase(it);
    }
  }
  int NextFingerId() const {
    for (int id = 1;; ++id) {
      bool used = false;
      for (const auto& [sdl, ours] : fingers_) used = used || ours == id;
      if (!used) return id;
    }
  }
  void OnKey(const SDL_KeyboardEvent& k) {
    if (k.repeat) return;
    const std::string name = KeyName(k.keysym.sym);
    if (name.empty()) return;
    if (k.type == SDL_KEYDOWN) {
      if (name == "F11") window_.ToggleFullscreen();
      Input::InjectKeyDown(name);
    } else {
      Input::InjectKeyUp(name);
    }
  }

  Game& game_;
  Window& window_;
  std::map<SDL_FingerID, int> fingers_;
  bool minimised_ = false;
};

// ---- offscreen set-up shared by the screenshot and frame-time runs ------------

struct Offscreen {
  std::unique_ptr<engine::OffscreenGl> gl;
  std::unique_ptr<engine::Renderer> renderer;
  std::unique_ptr<FrameDrawer> drawer;
};

// The UI's pictures are painted on the processor; that runs beside the
// driver's start-up and shader builds instead of in the first frame.
std::thread PaintUiPictures() {
#ifdef COASTER_HAS_UI_DRAW
  return std::thread([] { engine::PrepareUiPictures(); });
#else
  return std::thread();
#endif
}

// A single screenshot can afford multisampling even on a software renderer.
bool OpenOffscreen(Game& game, Offscreen& out, bool singleFrame) {
  const AppOptions& o = game.options();
  std::string error;
  std::thread pictures = PaintUiPictures();
  out.gl = engine::OffscreenGl::Create(std::max(1, o.width), std::max(1, o.height), error);
  if (out.gl) {
    engine::RendererOptions options;
    if (singleFrame) options.msaaSamples = 4;
    out.renderer = std::make_unique<engine::Renderer>(options);
    if (!out.renderer->Init(error)) out.renderer.reset();
  }
  if (pictures.joinable()) pictures.join();
  if (!out.renderer) {
    std::cerr << "coaster: cannot render offscreen (" << error << "); " << kHeadlessHint << "\n";
    return false;
  }
  out.drawer = std::make_unique<FrameDrawer>(*out.renderer);
  out.drawer->drawable = out.gl->size();
  Input::SetScreenSize(out.drawer->drawable);
  FrameDrawer* drawer = out.drawer.get();
  game.screenshotHandler = [drawer](const std::string& path) { return drawer->Screenshot(path); };
  return true;
}

}  // namespace

int RunWindowed(Game& game) {
  engine::OffscreenGl::FinishLoadingDriver();
  Window window;
  std::string error;
  std::thread pictures = PaintUiPictures();
  const bool opened = window.Open(game.options(), error);
  engine::Renderer renderer;
  const bool drawing = opened && renderer.Init(error);
  if (pictures.joinable()) pictures.join();
  if (!opened) {
    std::cerr << "coaster: no display available (SDL: " << error << "); " << kHeadlessHint << "\n";
    game.Shutdown();
    return 2;
  }
  if (!drawing) {
    std::cerr << "coaster: cannot draw in this window (" << error << "); " << kHeadlessHint << "\n";
    game.Shutdown();
    return 2;
  }
  FrameDrawer drawer(renderer);
  game.screenshotHandler = [&drawer](const std::string& path) { return drawer.Screenshot(path); };
  // A frame whose scene is replaced at its end is not drawn: its picture
  // would be gone at once.
  bool drew = false;
  game.engine().AddPhaseHandler(engine::Phase::EndOfFrame, kRenderPhase, [&drawer, &drew, &game] {
    drew = !game.engine().scenes().switchPending();
    if (drew) drawer.Draw();
  });
  EventPump pump(game, window);
  SDL_StartTextInput();

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  bool warnedDisagree = false;
  while (!game.quitRequested()) {
    SDL_Event e;
    if (pump.minimised()) {
      // Nothing to show: wait for the window to come back without burning the CPU.
      if (SDL_WaitEventTimeout(&e, 250)) pump.Handle(e);
      last = Clock::now();
      continue;
    }
    while (SDL_PollEvent(&e)) pump.Handle(e);
    if (game.quitRequested()) break;
    const Vec2 size = window.drawable();
    if (size != drawer.drawable) {
      engine::Log::Info("window: drawing at ", static_cast<int>(size.x), " x ", static_cast<int>(size.y));
    }
    if (window.drawableDisagrees() && !warnedDisagree) {
      warnedDisagree = true;
      const Vec2 r = window.ReportedDrawable();
      engine::Log::Info("window: SDL reports ", static_cast<int>(r.x), " x ", static_cast<int>(r.y),
                        " but the window is ", static_cast<int>(size.x), " x ", static_cast<int>(size.y),
                        " (no window manager granted the change); drawing for the window");
    }
    drawer.drawable = size;
    Input::SetScreenSize(drawer.drawable);
    const auto now = Clock::now();
    const float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    drew = false;
    game.Frame(dt);
    if (drew) window.Swap();
    if (!renderer.prepared()) renderer.Prepare(kPrepareBudgetMs);
    // Where vsync is missing or ignored, hold the pace at 60 frames a second
    // rather than drawing as fast as the processors allow.
    const float spent = std::chrono::duration<float>(Clock::now() - now).count();
    if (spent < kFramePeriod - 0.002f) SDL_Delay(static_cast<Uint32>((kFramePeriod - spent) * 1000.0f));
  }
  SDL_StopTextInput();
  const int code = game.exitCode();
  game.screenshotHandler = nullptr;
  game.Shutdown();
  return code;
}

int RunScreenshot(Game& game) {
  Offscreen off;
  if (!OpenOffscreen(game, off, true)) {
    game.Shutdown();
    return 2;
  }
  const AppOptions& o = game.options();
  const float dt = o.dt > 0 ? o.dt : 1.0f / 60.0f;
  const long frames = std::max(0L, static_cast<long>(o.after / dt + 0.5f));
  for (long i = 0; i < frames && !game.quitRequested(); ++i) game.Frame(dt);
  if (game.quitRequested() && game.exitCode() != 0) {
    const int code = game.exitCode();
    game.screenshotHandler = nullptr;
    game.Shutdown();
    return code;
  }
  const bool ok = off.drawer->Screenshot(o.screenshot);
  if (ok) std::cerr << "coaster: wrote " << o.screenshot << "\n";
  game.screenshotHandler = nullptr;
  game.Shutdown();
  return ok ? 0 : 1;
}

int RunOffscreen(Game& game) {
  Offscreen off;
  if (!OpenOffscreen(game, off, false)) {
    game.Shutdown();
    return 2;
  }
  // Frame time = from the moment one frame's pixels are done to the moment
  // the next one's are, so it covers the game's work as well. At most one
  // frame is in flight (FrameFence): the driver fills frame N while the
  // game prepares frame N+1, as a double-buffered window would. The first
  // frame is waited for at once and timed from the process's start. Where
  // the driver has timer queries, a frame's pixels are timed when they were
  // done, not when the game next looks (after preparing the next frame).
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  long frames = 0;
  double totalMs = 0, worstMs = 0, firstFrameMs = 0, worstAfterFirstMs = 0;
  // Processor time after the first frame: of the whole process (the
  // driver's threads too) and of the game's thread, which a loaded machine
  // changes less than the frame times.
  double cpuAtFirst = 0, mainCpuAtFirst = 0;
  FrameDrawer* drawer = off.drawer.get();
  engine::OffscreenGl* gl = off.gl.get();
  engine::Renderer* renderer = off.renderer.get();
  engine::FrameFence fence;
  const auto frameDone = [&](std::int64_t doneAtNs = -1) {
    const auto now = doneAtNs >= 0 ? Clock::time_point(std::chrono::nanoseconds(doneAtNs)) : Clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - last).count();
    last = now;
    if (frames == 0) {
      firstFrameMs = app::ProcessStats::MsSinceStart();
      cpuAtFirst = app::ProcessStats::ProcessCpuMs();
      mainCpuAtFirst = app::ProcessStats::ThreadCpuMs();
    } else {
      worstAfterFirstMs = std::max(worstAfterFirstMs, ms);
    }
    ++frames;
    totalMs += ms;
    worstMs = std::max(worstMs, ms);
  };
  game.engine().AddPhaseHandler(engine::Phase::EndOfFrame, kRenderPhase, [&, drawer, gl, renderer] {
    // As in a window, a frame whose scene is replaced at its end is not
    // drawn; its time goes to the next frame's.
    if (game.engine().scenes().switchPending()) return;
    drawer->Draw();
    if (frames == 0 && !fence.inFlight()) {
      gl->Finish();
      frameDone();
    } else if (fence.Submit()) {
      frameDone(fence.doneAtNs());
    }
    if (!renderer->prepared()) renderer->Prepare(kPrepareBudgetMs);
  });
  const int status = RunHeadless(game);
  if (fence.Drain()) frameDone(fence.doneAtNs());
  game.screenshotHandler = nullptr;
  const engine::RenderStats& st = off.renderer->stats();
  engine::Log::Info("render: last frame ", st.drawCalls, " draw calls, ", st.meshesDrawn, " meshes, ",
                    st.trianglesDrawn, " triangles, ", st.shadowCasters, " shadow casters (", st.shadowTriangles,
                    " triangles), ", st.particles,
                    " particles, ", st.uiCommands, " UI commands");
  if (game.options().reportFps) {
    const double mean = frames > 0 ? totalMs / static_cast<double>(frames) : 0.0;
    const double later = frames > 1 ? static_cast<double>(frames - 1) : 1.0;
    const double cpuPerFrame = (app::ProcessStats::ProcessCpuMs() - cpuAtFirst) / later;
    const double mainCpuPerFrame = (app::ProcessStats::ThreadCpuMs() - mainCpuAtFirst) / later;
    std::printf(
        "{\"frames\": %ld, \"mean_ms\": %.3f, \"worst_ms\": %.3f, \"fps\": %.1f, \"first_frame_ms\": %.1f, "
        "\"worst_ms_after_first\": %.3f, \"cpu_ms\": %.3f, \"main_cpu_ms\": %.3f, \"rss_mb\": %.1f}\n",
        frames, mean, worstMs, mean > 0 ? 1000.0 / mean : 0.0, firstFrameMs, worstAfterFirstMs, cpuPerFrame,
        mainCpuPerFrame, app::ProcessStats::PeakResidentMb());
    std::fflush(stdout);
  }
  return status;
}

}  // namespace app
