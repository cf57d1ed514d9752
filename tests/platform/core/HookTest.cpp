/*
 * Checks who receives a raise after handlers are removed, replaced, or lose the component that
 * owns them. The two hooks are globals shared by the tests, so a test clears what it uses,
 * registers handlers owned by listener components, then invokes the hook and compares what the
 * handlers recorded.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "platform/core/Hook.h"

using namespace engine;

namespace {

struct Listener : Component {};

MultiHook<int> gMulti;
SingleHook<> gSingle;

class Hooks : public ::testing::Test, public CoreFixture {
 protected:
  Listener* a = nullptr;
  Listener* b = nullptr;
  void SetUp() override {
    // The hooks outlive a test, and its handlers capture test locals by reference, so leftovers
    // must go before anything is raised again.
    gMulti.Clear();
    gSingle.Clear();
    Load("S", [this](Scene& s) {
      a = s.CreateObject("A")->AddComponent<Listener>();
      b = s.CreateObject("B")->AddComponent<Listener>();
    });
    Frames(1);
  }
};

TEST_F(Hooks, RemovedByNameStopsReceiving) {
  int sumA = 0, sumB = 0;
  gMulti.Add(a, "OnValue", [&](int v) { sumA += v; });
  gMulti.Add(b, "OnValue", [&](int v) { sumB += v; });
  gMulti.Invoke(1);
  gMulti.Remove(a, "OnValue");
  gMulti.Invoke(10);
  EXPECT_EQ(sumA, 1);
  EXPECT_EQ(sumB, 11);
}

TEST_F(Hooks, DestroyingTheOwnerRemovesItsHandlers) {
  int calls = 0;
  gMulti.Add(a, "OnValue", [&](int) { ++calls; });
  gSingle.Set(a, "OnPing", [&] { ++calls; });
  Destroy(&a->gameObject());
  // Destroy takes effect at the end of a frame, so one has to pass before the raise.
  Frames(1);
  gMulti.Invoke(1);
  gSingle.Invoke();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(gSingle);
  EXPECT_EQ(gMulti.HandlerCount(), 0u);
}

TEST_F(Hooks, SingleHookKeepsOnlyTheLastHandler) {
  std::string who;
  gSingle.Set(a, "OnPing", [&] { who += "a"; });
  gSingle.Set(b, "OnPing", [&] { who += "b"; });
  gSingle.Invoke();
  EXPECT_EQ(who, "b");
}

TEST_F(Hooks, HandlerRemovedDuringARaiseIsNotCalledLaterInIt) {
  std::string order;
  gMulti.Add(a, "First", [&](int) {
    order += "a";
    // Runs while Invoke is still going through the handlers; b was registered after a, so its turn
    // has not come yet.
    gMulti.Remove(b, "Second");
  });
  gMulti.Add(b, "Second", [&](int) { order += "b"; });
  gMulti.Invoke(0);
  EXPECT_EQ(order, "a");
}

TEST(HooksAcrossScenes, ARaiseNeverReachesAComponentOfTheOldScene) {
  CoreFixture f;
  gMulti.Clear();
  std::vector<std::string> got;
  auto build = [&](const char* sceneName) {
    return [&got, sceneName](Scene& s) {
      auto* l = s.CreateObject("L")->AddComponent<Listener>();
      gMulti.Add(l, "OnValue", [&got, sceneName](int) { got.push_back(sceneName); });
    };
  };
  f.engine.scenes().Register("One", build("One"));
  f.engine.scenes().Register("Two", build("Two"));
  f.engine.scenes().LoadImmediately("One");
  f.Frames(1);
  f.engine.scenes().LoadScene("Two");
  // The switch happens at the end of this frame and takes the handler owned by One's listener with
  // it.
  f.Frames(1);
  gMulti.Invoke(0);
  EXPECT_EQ(got, std::vector<std::string>{"Two"});
}

}  // namespace
