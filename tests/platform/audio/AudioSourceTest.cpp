/*
 * Checks when a sound source counts as playing, on the null back end, where a sound's time passes
 * with the engine's frames and the results can be exact to the frame. A test builds its own
 * HeadlessGame, adds sources, calls Play and then steps frames before it looks again. Effects run
 * side by side, while sources marked as music share a single stream. The audio state and the time
 * scale are global: HeadlessGame clears the first when it ends, and a test that changes the second
 * must put it back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioTestSupport.h"

using namespace engine;
using audio_test::HeadlessGame;
using audio_test::Tone;

TEST(AudioSource, PlaysForTheClipLengthOnTheFrameClock) {
  struct Case {
    double clipSeconds;
    float dt;
    float timeScale;  // sounds do not follow the time scale
  };
  // The last row stops the time scale altogether. A sound that followed it would not end, yet this
  // one has to finish after its 0.3 s.
  const Case cases[] = {{0.5, 1 / 60.0f, 1}, {0.25, 1 / 30.0f, 1}, {1.0, 0.02f, 1}, {0.3, 1 / 60.0f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("clip " + std::to_string(c.clipSeconds) + " s, dt " + std::to_string(c.dt));
    HeadlessGame game;
    Time::SetTimeScale(c.timeScale);
    AudioSource* src = game.AddSource("fx", Tone("tone", c.clipSeconds));
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    // Frames needed to cover the clip: 0.25 s at 30 per second is 7.5, so 8. The small amount
    // taken off absorbs float error: 0.02f lies slightly below 0.02, so 1.0 / dt comes out just
    // above 50 and would otherwise round up to 51.
    const int frames = static_cast<int>(std::ceil(c.clipSeconds / c.dt - 1e-4));
    game.Frames(frames - 1, c.dt);
    EXPECT_TRUE(src->isPlaying()) << "ended before its length";
    game.Frames(1, c.dt);
    EXPECT_FALSE(src->isPlaying()) << "still playing after its length";
    // The scale is global and would carry over into the next case and the next test.
    Time::SetTimeScale(1);
  }
}

TEST(AudioSource, LoopPlaysUntilStopped) {
  HeadlessGame game;
  AudioSource* src = game.AddSource("music", Tone("loop", 0.2));
  src->loop = true;
  src->Play();
  game.Frames(120);  // ten times the clip
  EXPECT_TRUE(src->isPlaying());
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
}

TEST(AudioSource, PauseHoldsEverySound) {
  HeadlessGame game;
  AudioSource* fx = game.AddSource("fx", Tone("tone", 0.5));
  AudioSource* bg = game.AddSource("bg", Tone("music", 0.5));
  bg->music = true;
  fx->Play();
  bg->Play();
  // 15 frames are 0.25 s, half of both clips. The 600 paused frames would be enough to end them
  // many times over. The 15 after the pause must finish them exactly, which shows that the
  // position was held.
  game.Frames(15);
  Audio::SetPaused(true);
  game.Frames(600);
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_TRUE(bg->isPlaying());
  Audio::SetPaused(false);
  game.Frames(15);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_FALSE(bg->isPlaying());
}

TEST(AudioSource, ANewPlayCutsOffThePreviousClip) {
  HeadlessGame game;
  AudioSource* fx = game.AddSource("fx", Tone("long", 2.0));
  fx->Play();
  // A second effect in the same frame: only it plays, for its own length.
  fx->clip = Tone("short", 0.1);
  fx->Play();
  // Six frames are the 0.1 s of the short clip. Had the 2 s clip gone on, the source would still
  // be playing here.
  game.Frames(6);
  EXPECT_FALSE(fx->isPlaying());
}

TEST(AudioSource, TheMusicStreamHasOneOwner) {
  HeadlessGame game;
  AudioSource* menu = game.AddSource("menu", Tone("menu", 1.0));
  AudioSource* race = game.AddSource("race", Tone("race", 1.0));
  AudioSource* effect = game.AddSource("effect", Tone("fx", 1.0));
  menu->music = race->music = true;
  menu->loop = race->loop = true;
  menu->Play();
  effect->Play();
  // Takes the stream from the menu source, which stops counting as playing although nobody stopped
  // it and it is set to loop.
  race->Play();
  EXPECT_FALSE(menu->isPlaying());
  EXPECT_TRUE(race->isPlaying());
  EXPECT_TRUE(effect->isPlaying()) << "effects play beside the music";
  menu->Stop();  // the former owner can no longer stop the stream
  EXPECT_TRUE(race->isPlaying());
  Audio::StopAll();
  EXPECT_FALSE(race->isPlaying());
  EXPECT_FALSE(effect->isPlaying());
}

TEST(AudioSource, MutedSourceKeepsPlaying) {
  HeadlessGame game;
  AudioSource* src = game.AddSource("fx", Tone("tone", 0.5));
  src->mute = true;
  src->volume = 0;
  src->Play();
  // Ten frames are well within the 30 that the clip lasts, so the source could only have stopped
  // because it is silent.
  game.Frames(10);
  EXPECT_TRUE(src->isPlaying());
}

TEST(AudioSource, PlayOnAwakeStartsWithTheObjectAndDisablingStops) {
  HeadlessGame game;
  auto clip = Tone("tone", 1.0);
  // The clip is captured by value, so the scene builder holds its own share of it. The fields are
  // set after AddComponent returns, so the automatic start has to come later than that, but before
  // LoadImmediately returns, as no frame runs before the check.
  game.engine().scenes().Register("WithSound", [clip](Scene& s) {
    auto* src = s.CreateObject("speaker")->AddComponent<AudioSource>();
    src->clip = clip;
    src->playOnAwake = true;
    s.CreateObject("quiet")->AddComponent<AudioSource>()->clip = clip;
  });
  game.engine().scenes().LoadImmediately("WithSound");
  auto* speaker = GameObject::Find("speaker")->GetComponent<AudioSource>();
  EXPECT_TRUE(speaker->isPlaying());
  EXPECT_FALSE(GameObject::Find("quiet")->GetComponent<AudioSource>()->isPlaying());
  // Switching the object off ends its sound at once, again without a frame in between.
  speaker->gameObject().SetActive(false);
  EXPECT_FALSE(speaker->isPlaying());
}

TEST(AudioSource, ASourceWithoutAClipPlaysNothing) {
  HeadlessGame game;
  // Without a second argument AddSource leaves the clip null, and Play must accept that.
  AudioSource* src = game.AddSource("fx");
  src->Play();
  EXPECT_FALSE(src->isPlaying());
}

TEST(Audio, HeadlessUsesTheNullBackEnd) {
  // HeadlessGame asks for this back end by calling Init with true.
  HeadlessGame game;
  EXPECT_STREQ(Audio::backendName(), "null");
  EXPECT_FALSE(Audio::hasDevice());
}
