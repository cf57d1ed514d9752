// The finish point: effects in a row after the finish entry, the gift chest.
#include "CarFixture.h"

#include "menu/S_ChestBoxHandler.h"
#include "platform/render/ParticleSystem.h"
#include "race/FinishPointHandler.h"

namespace race_test {
namespace {

class FinishPointTest : public CarTest {
 protected:
  FinishPointHandler* MakeFinish(int effects, int chests) {
    GameObject* go = scene().CreateObject("FinishPoint");
    auto* finish = go->AddComponent<FinishPointHandler>();
    for (int i = 0; i < effects; ++i) {
      auto* fx = scene().CreateObject("Effect", &go->transform())->AddComponent<ParticleSystem>();
      fx->looping = true;
      fx->Stop(true);  // added to a live scene, it has started already
      finish->_particles.push_back(fx);
    }
    for (int i = 0; i < chests; ++i) {
      finish->mlist_ChestBox.push_back(
          scene().CreateObject("Chest", &go->transform())->AddComponent<S_ChestBoxHandler>());
    }
    return finish;
  }
  int Playing(const FinishPointHandler& f) const {
    int n = 0;
    for (const auto& fx : f._particles) n += fx->isPlaying() ? 1 : 0;
    return n;
  }
};

// The first effect 0.1 s after the finish entry, then one every 0.1 s.
TEST_F(FinishPointTest, FinishEntryPlaysTheEffectsInARow) {
  Load();
  FinishPointHandler* finish = MakeFinish(3, 0);
  Frames(1);
  finish->OnFinishEntry.Invoke();
  const int expected[] = {0, 1, 2, 3, 3};  // effects playing after 0.05, 0.15, 0.25, 0.35, 0.45 s
  for (int playing : expected) {
    Frames(3);
    EXPECT_EQ(Playing(*finish), playing);
    Frames(3);
  }
}

TEST_F(FinishPointTest, FirstFinishPointStaysTheLiveOne) {
  Load();
  FinishPointHandler* first = MakeFinish(0, 0);
  MakeFinish(0, 0);
  EXPECT_EQ(FinishPointHandler::Instance.get(), first);
}

struct GiftCase {
  int type;
  int shown;  // index of the chest shown, -1 for none
};

class GiftOpen : public FinishPointTest, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(GiftOpen, ShowsOnlyTheChestOfTheGiftType) {
  Load();
  FinishPointHandler* finish = MakeFinish(0, 4);
  finish->OnGiftOpen(GetParam().type);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(finish->mlist_ChestBox[i]->gameObject().activeSelf(), i == GetParam().shown) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Finish, GiftOpen,
                         ::testing::Values(GiftCase{0, 0}, GiftCase{3, 3}, GiftCase{4, -1}, GiftCase{-1, -1}));

}  // namespace
}  // namespace race_test
