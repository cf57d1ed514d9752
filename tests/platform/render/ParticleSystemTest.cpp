/*
 * Steps a particle system through an engine at a fixed 60 frames a second and checks its particle
 * count, playing state and motion after known stretches of time. The fixture's scene builder
 * creates the effect and hands its pointer to the tests, which call Play, Emit or Stop and then
 * advance with Frames. Frame counts are chosen against the half-second lifetime set there.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class ParticleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().Register("Fx", [this](Scene& s) {
      GameObject* go = s.CreateObject("Burst");
      go->transform().SetPosition({0, 10, 0});
      fx = go->AddComponent<ParticleSystem>();
      fx->playOnAwake = false;
      fx->burstCount = 12;
      // Equal bounds take the chance out of the lifetime: each particle lives 0.5 s, or 30 frames.
      fx->startLifetimeMin = fx->startLifetimeMax = 0.5f;
    });
    engine.scenes().LoadImmediately("Fx");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  Engine engine;
  ParticleSystem* fx = nullptr;
};

}  // namespace

TEST_F(ParticleFixture, BurstLivesItsLifetimeThenTheEffectEnds) {
  EXPECT_FALSE(fx->isPlaying());
  fx->Play();
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_EQ(fx->particleCount(), 12);
  Frames(20);  // 0.33 s
  EXPECT_EQ(fx->particleCount(), 12);
  EXPECT_TRUE(fx->isPlaying());
  Frames(70);  // past the 1 s cycle and the 0.5 s lifetime
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_FALSE(fx->isPlaying());

  // A rested effect played again, or fed by hand, runs as before.
  fx->Play();
  Frames(70);
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_FALSE(fx->isPlaying());
  // Emit works without Play; 40 frames are 0.67 s, past the lifetime.
  fx->Emit(3);
  Frames(40);
  EXPECT_EQ(fx->particleCount(), 0) << "emitted particles age and go";
  EXPECT_FALSE(fx->isPlaying());
}

TEST_F(ParticleFixture, LoopingEffectBurstsEveryCycleUntilStopped) {
  fx->looping = true;
  fx->duration = 0.5f;
  fx->Play();
  // Two seconds make four cycles of 0.5 s, so only repeated bursts can leave particles alive here.
  Frames(120);
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_GT(fx->particleCount(), 0);
  fx->Stop();
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_FALSE(fx->isEmitting());
  EXPECT_GT(fx->particleCount(), 0) << "stopped particles live out";
  Frames(40);
  EXPECT_EQ(fx->particleCount(), 0);
  fx->Play();
  fx->Stop(true);
  EXPECT_EQ(fx->particleCount(), 0);
}

TEST_F(ParticleFixture, RunsInGameTimeAndFallsWithGravity) {
  fx->gravityModifier = 1;
  fx->startSpeedMin = fx->startSpeedMax = 0;
  fx->Play();
  // 30 unpaused frames would use up the whole lifetime, so age 0 shows that no time passed.
  Time::SetTimeScale(0);
  Frames(30);
  EXPECT_EQ(fx->particles()[0].age, 0.0f) << "a paused game holds its effects";
  Time::SetTimeScale(1);
  // 0.2 s keeps the burst alive; an empty list would pass the loop unchecked.
  Frames(12);
  for (const Particle& p : fx->particles()) EXPECT_LT(p.position.y, 10.0f);
}

TEST_F(ParticleFixture, PlaysWhenShownAndClearsWhenHidden) {
  fx->playOnAwake = true;
  fx->gameObject().SetActive(false);
  fx->gameObject().SetActive(true);
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_EQ(fx->particleCount(), 12);
  fx->gameObject().SetActive(false);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_EQ(fx->particleCount(), 0);
}

TEST_F(ParticleFixture, SameSeedRepeatsTheSameBurst) {
  fx->Play();
  // Copied before Stop(true) empties the list.
  const Vec3 first = fx->particles()[3].velocity;
  fx->Stop(true);
  fx->seed = 1;
  ParticleSystem* other = fx->gameObject().AddComponent<ParticleSystem>();
  other->playOnAwake = false;
  other->burstCount = 12;
  other->Play();
  EXPECT_EQ(other->particles()[3].velocity, first);
}
