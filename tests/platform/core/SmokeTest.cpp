/*
 * Takes a bare engine through one complete run: build a scene, step a frame, check the hook order,
 * then start a routine and see it resume after its wait.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {
struct Counter : Component {
  std::vector<std::string>* log;
  void Awake() override { log->push_back("Awake"); }
  void OnEnable() override { log->push_back("OnEnable"); }
  void Start() override { log->push_back("Start"); }
  void Update() override { log->push_back("Update"); }
  Routine Seq() {
    log->push_back("seq0");
    co_await Wait(0.5f);
    log->push_back("seq1");
  }
};
}  // namespace

TEST(Smoke, SceneRuns) {
  Engine e;
  std::vector<std::string> log;
  e.scenes().Register("A", [&](Scene& s) {
    auto* go = s.CreateObject("x");
    go->AddComponent<Counter>()->log = &log;
  });
  e.scenes().LoadImmediately("A");
  e.Frame(1 / 60.f);
  // Awake, OnEnable, Start and Update make four entries; stopping here keeps the indexing below in
  // range.
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[0], "Awake");
  EXPECT_EQ(log[2], "Start");
  auto* c = GameObject::Find("x")->GetComponent<Counter>();
  c->StartRoutine(c->Seq());
  // One second of frames is well past the routine's half-second wait.
  e.Run(1.0f, 1 / 60.f);
  EXPECT_NE(std::find(log.begin(), log.end(), "seq1"), log.end());
}
