// Breakable panes shatter once, whoever enters them.
#include "TriggerFixture.h"

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/audio/AudioSource.h"
#include "race/GlassBreak.h"
#include "race/SoundManager.h"

namespace race_test {
namespace {

struct Pane {
  GlassBreak* glass;
  MeshRenderer* mesh;
  ParticleSystem* effects[2];
};

Pane MakePane(Scene& scene, GameObject& volume) {
  Pane p{};
  p.mesh = volume.AddComponent<MeshRenderer>();
  p.glass = volume.AddComponent<GlassBreak>();
  for (int i = 0; i < 2; ++i) {
    p.effects[i] = scene.CreateObject("Shards", &volume.transform())->AddComponent<ParticleSystem>();
    p.effects[i]->playOnAwake = false;
  }
  p.glass->_glassBreak = p.effects[0];
  p.glass->_glassBreak2 = p.effects[1];
  return p;
}

// The AI's train shatters a pane as the player's does (the break sound is
// the player's alone); the cars behind the first do not break it again.
TEST_F(TriggerTest, PaneShattersOnceWhenTheAIsTrainPasses) {
  Load();
  PathCreator* track = StraightTrack();
  Pane pane = MakePane(scene(), *Volume(track, "Pane", "Untagged", 10, {1.8f, 1.5f, 0.1f}));
  AIHead(track, 8, 10);
  AITrailer(track, 6.5f, 10);
  Seconds(0.25f);
  EXPECT_TRUE(pane.glass->broken);
  EXPECT_FALSE(pane.mesh->enabled());
  for (ParticleSystem* fx : pane.effects) {
    EXPECT_TRUE(fx->isPlaying());
    fx->Stop(true);
  }
  Seconds(0.3f);  // the trailer passes through the empty frame
  for (ParticleSystem* fx : pane.effects) EXPECT_FALSE(fx->isPlaying());
}

// The break sound belongs to the player's train: the AI's pane shatters without it.
TEST_F(TriggerTest, PaneBrokenByTheAIIsSilentByThePlayerHeard) {
  Load();
  PathCreator* track = StraightTrack();
  Race(true);
  SoundManager* sound = scene().CreateObject("SoundManager")->AddComponent<SoundManager>();
  ASSERT_EQ(SoundManager::Instance.get(), sound);
  ASSERT_GT(sound->m_SoundManager->AudioClips.size(), 7u);
  const auto paneSound = sound->m_SoundManager->AudioClips[7];
  ASSERT_NE(paneSound, nullptr);
  Pane byAI = MakePane(scene(), *Volume(track, "Pane", "Untagged", 10, {1.8f, 1.5f, 0.1f}));
  Pane byPlayer = MakePane(scene(), *Volume(track, "Pane", "Untagged", 30, {1.8f, 1.5f, 0.1f}));
  AIHead(track, 8, 10);
  Seconds(0.4f);
  ASSERT_TRUE(byAI.glass->broken);
  EXPECT_NE(sound->m_AudioSource->clip, paneSound);
  PlayerHead(track, 28, 10);
  Seconds(0.4f);
  ASSERT_TRUE(byPlayer.glass->broken);
  EXPECT_EQ(sound->m_AudioSource->clip, paneSound);
}

}  // namespace
}  // namespace race_test
