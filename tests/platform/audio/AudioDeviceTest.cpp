// The SDL_mixer back end, on SDL's "dummy" sound driver: a real mixer that
// consumes sound at the device's pace without a speaker.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/audio/AudioTestSupport.h"

using namespace engine;
using audio_test::Tone;

namespace {

class SoundDriver {
 public:
  explicit SoundDriver(const char* name) {
    if (const char* old = getenv("SDL_AUDIODRIVER")) saved_ = old;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~SoundDriver() {
    Audio::SetPaused(false);
    Audio::Shutdown();
    saved_.empty() ? unsetenv("SDL_AUDIODRIVER") : setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
  }

 private:
  std::string saved_;
};

// Waits (in real time, bounded) until `done` holds.
bool Eventually(const std::function<bool()>& done) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

}  // namespace

TEST(AudioDevice, ADeviceThatFailsLeavesTheNullBackEnd) {
  SoundDriver driver("no_such_sound_driver");
  EXPECT_FALSE(Audio::Init(false));
  EXPECT_STREQ(Audio::backendName(), "null");
  Engine engine;
  Audio::AttachTo(engine);
  engine.scenes().Register("S", [](Scene&) {});
  engine.scenes().LoadImmediately("S");
  auto* src = engine.scenes().GetActiveScene().CreateObject("fx")->AddComponent<AudioSource>();
  src->clip = Tone("tone", 0.1);
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  for (int i = 0; i < 6; ++i) engine.Frame(1 / 60.0f);
  EXPECT_FALSE(src->isPlaying());
}

TEST(AudioDevice, TheMixerPlaysStopsPausesAndStreamsMusic) {
  SoundDriver driver("dummy");
  if (!Audio::Init(false)) GTEST_SKIP() << "this SDL has no dummy sound driver";
  EXPECT_STREQ(Audio::backendName(), "sdl_mixer");
  EXPECT_TRUE(Audio::hasDevice());

  Engine engine;
  engine.scenes().Register("S", [](Scene&) {});
  engine.scenes().LoadImmediately("S");
  Scene& scene = engine.scenes().GetActiveScene();
  auto* fx = scene.CreateObject("fx")->AddComponent<AudioSource>();
  auto* menu = scene.CreateObject("menu")->AddComponent<AudioSource>();
  auto* race = scene.CreateObject("race")->AddComponent<AudioSource>();
  menu->music = race->music = true;
  menu->loop = race->loop = true;
  menu->clip = Tone("menu", 0.5);
  race->clip = Tone("race", 0.5);

  // An effect plays, is stopped, and a short one ends by itself.
  fx->clip = Tone("long", 3.0);
  fx->Play();
  EXPECT_TRUE(fx->isPlaying());
  fx->volume = 0.3f;
  Audio::Update(0.016f);
  fx->Stop();
  EXPECT_FALSE(fx->isPlaying());
  fx->clip = Tone("blip", 0.05);
  fx->Play();
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_TRUE(Eventually([&] { return !fx->isPlaying(); })) << "a 50 ms effect never ended";

  // Music: one stream, taken by the last music source to play.
  menu->Play();
  EXPECT_TRUE(menu->isPlaying());
  race->Play();
  EXPECT_FALSE(menu->isPlaying());
  EXPECT_TRUE(race->isPlaying());

  // Paused sounds still count as playing and resume where they were.
  fx->clip = Tone("held", 0.05);
  fx->Play();
  Audio::SetPaused(true);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_TRUE(race->isPlaying());
  Audio::SetPaused(false);
  EXPECT_TRUE(Eventually([&] { return !fx->isPlaying(); }));
  EXPECT_TRUE(race->isPlaying()) << "looping music ended";

  Audio::StopAll();
  EXPECT_FALSE(race->isPlaying());
  engine.Shutdown();
}
