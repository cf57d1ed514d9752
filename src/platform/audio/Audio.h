#pragma once
// The game's sound output. Init picks the back end once at start: the sound
// device through SDL_mixer, or, headless or when no device opens, a null back
// end that plays nothing but keeps every sound's time on the frame clock,
// so that game logic (isPlaying) behaves the same with and without sound.
// Sounds run on the unscaled frame clock: a time scale of 0 does not hold
// them, SetPaused does. Main thread only.
namespace engine {

class Engine;

class Audio {
 public:
  // Returns true when a sound device opened. Without a device (or when
  // headless) the null back end runs; one line is logged, nothing fails.
  // Calling it again shuts the previous back end down first.
  static bool Init(bool headless);
  // Stops every sound and closes the device. Sources stay usable (they play
  // on a null back end until the next Init).
  static void Shutdown();
  // "sdl_mixer" or "null".
  static const char* backendName();
  static bool hasDevice();

  // Pauses or resumes every sound (the window pauses at focus loss).
  static void SetPaused(bool paused);
  static bool paused();
  // Stops every source, music included.
  static void StopAll();

  // Once a frame: advances the null back end's clocks by the frame's
  // unscaled seconds and applies changed volumes.
  static void Update(float unscaledSeconds);
  // Calls Update every frame of `engine` (in its late-frame phase).
  static void AttachTo(Engine& engine);
};

}  // namespace engine
