/*
 * Checks the sound table and the sound manager against real clips. The table test loads the data
 * directly, without an engine; the manager tests start from the launch scene, whose manager lives
 * in the persistent scene, and then look at which sources are playing. Because sources can sit in
 * either the persistent or the active scene, both are searched.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SceneFlowFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DataPath.h"
#include "race/SoundManager.h"
#include "race/Sounds.h"
#include "scenes/LaunchScene.h"
#include "scenes/LoadingScene.h"

namespace {

// Every effect number some part of the game plays.
constexpr int kEffectsInUse[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15};

TEST(SoundTable, EveryEffectInUseEveryPageAndEveryThemeTrackHasAClipThatLoads) {
  Sounds table;
  std::string error;
  ASSERT_TRUE(Sounds::Load(engine::DataRoot(), table, error)) << error;
  for (int n : kEffectsInUse) {
    const engine::AudioClip* clip = table.Effect(n);
    // Stops the test here on a missing clip, because the next line dereferences it.
    ASSERT_NE(clip, nullptr) << "effect " << n;
    EXPECT_TRUE(clip->loaded()) << "effect " << n << ": " << clip->error();
  }
  EXPECT_EQ(table.Effect(12), nullptr) << "no part of the game plays effect 12";
  // The size is asserted first: an empty list would pass the loop below unnoticed, and the page
  // lookups further down index into it.
  ASSERT_EQ(table.BGClips.size(), static_cast<size_t>(Sounds::kPageCount));
  for (const auto& clip : table.BGClips) EXPECT_TRUE(clip && clip->loaded()) << (clip ? clip->error() : "none");
  ASSERT_EQ(table.ThemeBGClips.size(), static_cast<size_t>(Sounds::kThemeTracks));
  for (const auto& clip : table.ThemeBGClips) EXPECT_TRUE(clip && clip->loaded()) << (clip ? clip->error() : "none");
  EXPECT_EQ(table.BGClips[static_cast<int>(e_PageType::LC)]->name(), "result_win");
  EXPECT_EQ(table.BGClips[static_cast<int>(e_PageType::LF)]->name(), "result_lose");
}

class SoundManagerTest : public race_test::SceneFlowFixture {
 protected:
  void SetUp() override {
    SceneFlowFixture::SetUp();
    Register("Launch", scenes::BuildLaunchScene);
    // This scene has no sound manager of its own, so whatever plays in it comes from the one that
    // outlived the launch scene.
    Register("Race", [](engine::Scene& s) { s.CreateObject("Track"); });
    Register("LoadingScene", scenes::BuildLoadingScene);
    Open("Launch");
  }

  // Every sound source of the loaded scenes that is playing.
  std::vector<engine::AudioSource*> Playing() {
    std::vector<engine::AudioSource*> out;
    for (engine::Scene* s : {&engine_->scenes().persistent(), &scene()}) {
      for (const auto& o : s->objects()) {
        for (auto* src : o->GetComponents<engine::AudioSource>()) {
          if (src->isPlaying()) out.push_back(src);
        }
      }
    }
    return out;
  }
};

TEST_F(SoundManagerTest, TheLaunchScenesManagerIsTheInstanceAndASecondOneDoesNotTakeOver) {
  ASSERT_TRUE(SoundManager::Instance) << "the launch scene's sound manager registers when it is enabled";
  SoundManager* first = SoundManager::Instance.get();
  EXPECT_EQ(first->gameObject().scene(), &engine_->scenes().persistent());
  scene().CreateObject("Another")->AddComponent<SoundManager>();
  EXPECT_EQ(SoundManager::Instance.get(), first);
}

TEST_F(SoundManagerTest, OfTwoEffectsInOneFrameOnlyTheSecondIsHeard) {
  // Both requests come before the frame runs, so the second has to replace the first; "hit" is the
  // clip of effect 6.
  SoundManager::Instance->PlaySound(2);
  SoundManager::Instance->PlaySound(6);
  Frames(1);
  const auto playing = Playing();
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing[0]->clip->name(), "hit");
}

TEST_F(SoundManagerTest, RaceMusicPlaysOnAcrossSceneChangesUntilTheLoadingPageStopsAllSounds) {
  SoundManager::Instance->PlayThemeBG(3, true);
  SoundManager::Instance->PlaySound(8);
  Open("Race");
  // One source is the theme music and the other is effect 8, which must still be sounding after
  // the race scene's first frame.
  ASSERT_EQ(Playing().size(), 2u);
  ASSERT_TRUE(SoundManager::Instance->m_BGAudioSource->isPlaying());
  EXPECT_EQ(SoundManager::Instance->m_BGAudioSource->clip->name(), "theme_mountain");
  Open("LoadingScene");
  // Opening a scene also runs its first frame, so the sounds have to be stopped by the end of that
  // frame.
  EXPECT_TRUE(Playing().empty());
}

}  // namespace
