/*
 * Checks the scene manager: lookup in the build list, synchronous and asynchronous switches, which
 * objects survive a switch, and finding objects by path and tag. SetUp registers Launch and Menu,
 * loads Launch and marks one of its two objects to be kept. Loads asked for later take effect as
 * frames run, so the tests step frames before they look at the active scene.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"

using namespace engine;

namespace {

struct Marker : Component {
  // Static, so the count can still be read after the markers are gone; the tests share it, which
  // is why SetUp resets it.
  static inline int destroyed = 0;
  void OnDestroy() override { ++destroyed; }
};

class Scenes : public ::testing::Test, public CoreFixture {
 protected:
  void SetUp() override {
    Marker::destroyed = 0;
    engine.scenes().Register("Launch", [](Scene& s) {
      s.CreateObject("Kept")->AddComponent<Marker>();
      s.CreateObject("Dropped")->AddComponent<Marker>();
    });
    engine.scenes().Register("Menu", [](Scene& s) { s.CreateObject("MenuRoot"); });
    engine.scenes().LoadImmediately("Launch");
    // LoadImmediately has already built the scene, so the object can be found before the first
    // frame.
    DontDestroyOnLoad(GameObject::Find("Kept"));
    Frames(1);
  }
};

TEST_F(Scenes, BuildListByNameAndIndex) {
  auto& sm = engine.scenes();
  EXPECT_EQ(sm.BuildIndexOf("Menu"), 1);
  EXPECT_EQ(sm.NameOf(0), "Launch");
  EXPECT_EQ(sm.NameOf(7), "");
  // An unknown name or an index past the list is refused through the return value.
  EXPECT_FALSE(sm.LoadScene("Nowhere"));
  EXPECT_FALSE(sm.LoadScene(5));
}

TEST_F(Scenes, SynchronousLoadSwitchesAtTheEndOfTheFrame) {
  engine.scenes().LoadScene("Menu");
  EXPECT_EQ(engine.scenes().GetActiveScene().name(), "Launch");
  Frames(1);
  EXPECT_EQ(engine.scenes().GetActiveScene().name(), "Menu");
  EXPECT_EQ(engine.scenes().GetActiveScene().buildIndex(), 1);
}

TEST_F(Scenes, AsyncLoadReportsRisingProgressThenCompletes) {
  auto op = engine.scenes().LoadSceneAsync("Menu");
  ASSERT_TRUE(op);
  bool completed = false;
  op->completed = [&](AsyncOperation&) { completed = true; };
  float last = -1;
  int frames = 0;
  // The frame limit turns a load that never finishes into a failed check instead of an endless
  // loop.
  while (!op->isDone && frames < 600) {
    EXPECT_GE(op->progress, last);
    EXPECT_LE(op->progress, op->isDone ? 1.0f : 0.9f);
    last = op->progress;
    Frames(1);
    ++frames;
  }
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_GT(frames, 2) << "an asynchronous load takes several frames";
  EXPECT_EQ(engine.scenes().GetActiveScene().name(), "Menu");
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  auto op = engine.scenes().LoadSceneAsync("Menu");
  op->allowSceneActivation = false;
  // Two seconds of frames, to show that the load waits at 0.9 for the flag and not for time.
  Frames(120);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(engine.scenes().GetActiveScene().name(), "Launch");
  op->allowSceneActivation = true;
  // Only the activation was left to do, so one frame completes it.
  Frames(1);
  EXPECT_TRUE(op->isDone);
}

TEST_F(Scenes, KeptObjectsSurviveOthersAreDestroyed) {
  engine.scenes().LoadScene("Menu");
  Frames(1);
  EXPECT_NE(GameObject::Find("Kept"), nullptr);
  EXPECT_EQ(GameObject::Find("Dropped"), nullptr);
  EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
  // Both objects carried a marker, so a count of 1 means only Dropped was destroyed.
  EXPECT_EQ(Marker::destroyed, 1);
}

TEST_F(Scenes, FindByTagAndPath) {
  GameObject* root = CreateObject("Root");
  GameObject* child = CreateObject("Child", &root->transform());
  child->tag = "Coin";
  EXPECT_EQ(GameObject::Find("Root/Child"), child);
  EXPECT_EQ(GameObject::FindWithTag("Coin"), child);
  child->SetActive(false);
  EXPECT_EQ(GameObject::FindWithTag("Coin"), nullptr) << "find sees active objects only";
  EXPECT_EQ(root->transform().Find("Child"), &child->transform()) << "a child lookup sees inactive ones";
}

}  // namespace
