/*
 * Checks when component hooks run: in the first frame, around enabling, deactivation and
 * destruction, in template instances, and when components change each other in the middle of a
 * pass. Counting components write each call as "who.Hook" to a log, and the tests step frames,
 * then compare counts and positions in it. Awake already writes to the log, so the log pointer has
 * to be set before a component wakes; that is why components are added in a scene builder, a
 * template builder or a build scope. The log must also outlive the components, which still write
 * to it while being torn down.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {

struct Counting : Component {
  CallLog* log = nullptr;
  std::string who = "c";
  // The start value differs from the default of field, so "Awake never ran" and "Awake saw the
  // default" can be told apart.
  int fieldSeenInAwake = -1;
  int field = 0;
  bool sawLaterObjectInStart = false;
  // Shared by all counting components: the first to wake claims it, and later ones leave it alone
  // until that one is destroyed and the handle reads empty again.
  static inline Ref<Counting> Instance;

  void Awake() override {
    fieldSeenInAwake = field;
    if (!Instance) Instance = this;
    log->Add(who + ".Awake");
  }
  void OnEnable() override { log->Add(who + ".OnEnable"); }
  void Start() override {
    // The fixture creates Later after the object holding this component, so finding it shows that
    // Start waited for the whole scene to be built.
    sawLaterObjectInStart = GameObject::Find("Later") != nullptr;
    log->Add(who + ".Start");
  }
  void Update() override { log->Add(who + ".Update"); }
  void FixedUpdate() override { log->Add(who + ".FixedUpdate"); }
  void LateUpdate() override { log->Add(who + ".LateUpdate"); }
  void OnDisable() override { log->Add(who + ".OnDisable"); }
  void OnDestroy() override { log->Add(who + ".OnDestroy"); }
  Routine Ticker(int* ticks) {
    for (;;) {
      // The wait comes before the count, so starting the routine adds nothing and ticks equals the
      // number of frames passed since.
      co_await NextFrame();
      ++*ticks;
    }
  }
};

// Adds a counting component inside a build scope, so it wakes with its fields set.
Counting* AddCounting(GameObject* go, CallLog& log, const std::string& who) {
  Scene& s = *go->scene();
  // On a live scene AddComponent would otherwise call Awake at once, while log is still null.
  // EndBuild lets the component wake, unless its object is inactive in the hierarchy; then it
  // wakes on activation.
  s.BeginBuild();
  auto* c = go->AddComponent<Counting>();
  c->log = &log;
  c->who = who;
  s.EndBuild(go);
  return c;
}

class Lifecycle : public ::testing::Test, public CoreFixture {
 protected:
  CallLog log;
  Counting* first = nullptr;
  // The scene's last OnDisable calls still write to the log, which goes
  // before the engine does.
  void TearDown() override { engine.Shutdown(); }
  void SetUp() override {
    Load("S", [this](Scene& s) {
      first = s.CreateObject("First")->AddComponent<Counting>();
      first->log = &log;
      first->who = "a";
      first->field = 42;
      s.CreateObject("Later");
    });
  }
};

TEST_F(Lifecycle, FirstFrameRunsHooksInOrder) {
  // Physics runs fifty steps a second, so 0.02 s holds exactly one; the default frame of 1/60 s is
  // shorter than a step.
  Frames(1, 0.02f);  // one physics step in this frame
  const std::vector<std::string> expected = {"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate",
                                             "a.Update", "a.LateUpdate"};
  EXPECT_EQ(log.calls, expected);
  EXPECT_EQ(first->fieldSeenInAwake, 42) << "the builder's field values are set before Awake";
  EXPECT_TRUE(first->sawLaterObjectInStart) << "Start runs after every object of the scene exists";
}

TEST_F(Lifecycle, StartRunsOnceAndBeforeFirstUpdate) {
  Frames(5);
  EXPECT_EQ(log.Count("a.Start"), 1);
  EXPECT_LT(log.IndexOf("a.Start"), log.IndexOf("a.Update"));
  EXPECT_EQ(log.Count("a.Update"), 5);
}

TEST_F(Lifecycle, ComponentAddedDuringPlayStartsBeforeItsFirstUpdate) {
  Frames(2);
  AddCounting(GameObject::Find("Later"), log, "b");
  EXPECT_EQ(log.Count("b.Awake"), 1) << "a component added to a live scene wakes at once";
  Frames(1);
  const int start = log.IndexOf("b.Start");
  // IndexOf gives -1 for a call that never happened, which would pass the less-than check below,
  // so a missing Start has to be caught first.
  ASSERT_GE(start, 0);
  EXPECT_LT(start, log.IndexOf("b.Update"));
}

TEST_F(Lifecycle, DeactivatingCallsOnDisableAndStopsRoutines) {
  Frames(1);
  int ticks = 0;
  first->StartRoutine(first->Ticker(&ticks));
  Frames(3);
  EXPECT_EQ(ticks, 3);
  first->gameObject().SetActive(false);
  EXPECT_EQ(log.Count("a.OnDisable"), 1);
  Frames(3);
  EXPECT_EQ(ticks, 3) << "a deactivated object's routines stop";
  // One frame before the routine plus three with it make 4; the three frames spent inactive add
  // none.
  EXPECT_EQ(log.Count("a.Update"), 4);
  first->gameObject().SetActive(true);
  // The first OnEnable came with the scene, the second from this activation. Awake belongs to the
  // component's whole life and is not repeated.
  EXPECT_EQ(log.Count("a.OnEnable"), 2);
  EXPECT_EQ(log.Count("a.Awake"), 1);
  Frames(2);
  EXPECT_EQ(ticks, 3) << "stopped routines do not come back";
}

TEST_F(Lifecycle, DestroyIsDeferredAndClearsRefsAndInstance) {
  Frames(1);
  Ref<Counting> ref(first);
  ASSERT_TRUE(Counting::Instance);
  Destroy(&first->gameObject());
  EXPECT_TRUE(ref) << "the object lives until the end of the frame";
  // Nothing has been torn down yet: OnDestroy, the emptied ref and the emptied static handle all
  // come with the next frame.
  EXPECT_EQ(log.Count("a.OnDestroy"), 0);
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(Counting::Instance) << "a destroyed instance's static handle reads empty";
  EXPECT_EQ(log.Count("a.OnDisable"), 1);
  EXPECT_EQ(log.Count("a.OnDestroy"), 1);
  EXPECT_EQ(GameObject::Find("First"), nullptr);
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdateAndStartsWhenEnabled) {
  GameObject* go = CreateObject("Off");
  Counting* c = AddCounting(go, log, "d");
  // The component has already woken inside AddCounting; only its Start is pending, and it must
  // stay pending while the component is disabled.
  c->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(log.Count("d.Start"), 0);
  EXPECT_EQ(log.Count("d.Update"), 0);
  c->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(log.Count("d.Start"), 1);
  EXPECT_EQ(log.Count("d.Update"), 1);
}

// Waiting components stay listed in their order while others start around them.
TEST_F(Lifecycle, WaitingComponentsStartInTheirOrderWhenEnabledOverSeveralFrames) {
  GameObject* go = CreateObject("Many");
  Counting* w1 = AddCounting(go, log, "w1");
  Counting* w2 = AddCounting(go, log, "w2");
  Counting* w3 = AddCounting(go, log, "w3");
  for (Counting* c : {w1, w2, w3}) c->SetEnabled(false);
  Frames(3);
  // Takes the middle one out of the waiting list; the two around it must neither start nor lose
  // their places.
  w2->SetEnabled(true);
  Frames(2);
  EXPECT_EQ(log.Count("w2.Start"), 1);
  EXPECT_EQ(log.Count("w1.Start") + log.Count("w3.Start"), 0);
  // Enabled in reverse on purpose: w3 comes first here, yet w1 must start first, because the order
  // of adding decides.
  w3->SetEnabled(true);
  w1->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(log.Count("w1.Start"), 1);
  EXPECT_EQ(log.Count("w3.Start"), 1);
  EXPECT_EQ(log.Count("w2.Start"), 1);
  EXPECT_LT(log.IndexOf("w1.Start"), log.IndexOf("w3.Start")) << "in the order they were added";
}

// Enables another component from its Start, as a controller switching on a
// part of its object that was added before it.
struct EnablerOnStart : Component {
  Component* target = nullptr;
  void Start() override {
    if (target) target->SetEnabled(true);
  }
};

// A scene whose waiting list did not change skips the pass; every way a
// waiting component becomes startable after quiet frames must still start it.
TEST_F(Lifecycle, WaitingComponentStartsAfterQuietFramesWhateverMadeItStartable) {
  enum class Way { EnabledItself, ParentActivated, EnabledByAnEarlierStartInThatPass };
  const struct {
    const char* label;
    Way way;
  } cases[] = {
      {"enabled itself", Way::EnabledItself},
      {"parent activated", Way::ParentActivated},
      {"enabled by a Start that runs after it in the same pass", Way::EnabledByAnEarlierStartInThatPass},
  };
  int n = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.label);
    // Each case logs under its own name (q0, q1, q2), so the counts in the shared log do not mix.
    const std::string who = "q" + std::to_string(n++);
    GameObject* parent = CreateObject("Parent" + who);
    GameObject* go = CreateObject("Obj" + who, &parent->transform());
    Counting* c = AddCounting(go, log, who);
    c->SetEnabled(false);
    // Lets several frames go by in which nothing about the waiting component changes, so a skipped
    // pass has had the chance to set in.
    Frames(4);
    ASSERT_EQ(log.Count(who + ".Start"), 0);
    switch (k.way) {
      case Way::EnabledItself:
        c->SetEnabled(true);
        break;
      case Way::ParentActivated:
        // With the parent off, enabling the component is not enough to start it. That leaves the
        // parent's activation as the one event that makes it startable.
        parent->SetActive(false);
        c->SetEnabled(true);
        Frames(3);
        EXPECT_EQ(log.Count(who + ".Start"), 0) << "its object is inactive";
        parent->SetActive(true);
        break;
      case Way::EnabledByAnEarlierStartInThatPass:
        // The enabler is added after c on the same object, so c's turn in the start pass is
        // already over when it gets enabled; c must still start and update within the one frame
        // below. Start does not run inside AddComponent, so target can be set after the call.
        go->AddComponent<EnablerOnStart>()->target = c;
        break;
    }
    Frames(1);
    EXPECT_EQ(log.Count(who + ".Start"), 1);
    EXPECT_EQ(log.Count(who + ".Update"), 1);
    Destroy(parent);  // gone while the log it writes to lives
    Frames(1);
  }
}

TEST_F(Lifecycle, ChildOfInactiveParentWakesWhenParentActivates) {
  Frames(1);
  GameObject* parent = CreateObject("Parent");
  parent->SetActive(false);
  GameObject* child = CreateObject("Child", &parent->transform());
  // The component is enabled but its object is inactive through the parent, so the end of the
  // build scope must not wake it.
  AddCounting(child, log, "k");
  Frames(1);
  EXPECT_EQ(log.Count("k.Awake"), 0);
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  // Activation wakes the child inside the SetActive call, with no frame in between.
  EXPECT_EQ(log.Count("k.Awake"), 1);
  Frames(1);
  EXPECT_EQ(log.Count("k.Update"), 1);
}

TEST(Templates, InstantiateSetsFieldsBeforeAwake) {
  CallLog log;  // outlives the engine, whose shut-down still logs OnDestroy
  CoreFixture f;
  f.Load("S", [](Scene&) {});
  f.Frames(1);
  // The builder runs once for each Instantiate, on a new root. Components wake only after their
  // fields are filled in, so Awake sees field as 7.
  Template t{"Car", [&log](GameObject& root) {
               auto* c = root.AddComponent<Counting>();
               c->log = &log;
               c->who = "t";
               c->field = 7;
               // The wheel is a second object made inside the builder, and it must wait as well:
               // its log pointer is set only after AddComponent returns.
               GameObject* wheel = CreateObject("Wheel", &root.transform());
               auto* w = wheel->AddComponent<Counting>();
               w->log = &log;
               w->who = "w";
             }};
  GameObject* a = Instantiate(t, Vec3(1, 2, 3), kQuatIdentity);
  GameObject* b = Instantiate(t);
  EXPECT_NE(a, b) << "each instantiation builds a fresh tree";
  EXPECT_EQ(a->GetComponent<Counting>()->fieldSeenInAwake, 7);
  // Two instances with one wheel each.
  EXPECT_EQ(log.Count("w.Awake"), 2);
  EXPECT_FLOAT_EQ(a->transform().position().y, 2);
  EXPECT_NE(a->transform().Find("Wheel"), nullptr);
}

}  // namespace

// A component that leaves the Update calls from inside its own Update.
struct LeavesUpdates : Counting {
  void Update() override {
    Counting::Update();
    // Changes the set of updating components while that very pass is running; the one listed next
    // must not be passed over.
    SetRunsUpdate(false);
  }
};

TEST_F(Lifecycle, ComponentLeavingUpdatesMidPassSkipsNoOtherAndKeepsItsOtherHooks) {
  GameObject* go = CreateObject("Row");
  Scene& s = *go->scene();
  s.BeginBuild();
  auto* leaver = go->AddComponent<LeavesUpdates>();
  leaver->log = &log;
  leaver->who = "b";
  auto* after = go->AddComponent<Counting>();
  after->log = &log;
  after->who = "c";
  s.EndBuild(go);
  Frames(3);
  EXPECT_EQ(log.Count("b.Update"), 1);
  EXPECT_EQ(log.Count("c.Update"), 3) << "the component after the one that left was skipped";
  EXPECT_EQ(log.Count("b.LateUpdate"), 3);
  // How many steps fall into three frames depends on the accumulated time, so the two components
  // are compared with each other instead of with a fixed number.
  EXPECT_EQ(log.Count("b.FixedUpdate"), log.Count("c.FixedUpdate"));

  // Both calls are doubled to show that repeating one changes nothing: the count stays at 3 for
  // the frame off, then two frames on give 5. A double listing would give 7.
  after->SetRunsUpdate(false);
  after->SetRunsUpdate(false);
  Frames(1);
  EXPECT_EQ(log.Count("c.Update"), 3);
  after->SetRunsUpdate(true);
  after->SetRunsUpdate(true);
  Frames(2);
  EXPECT_EQ(log.Count("c.Update"), 5) << "listed once again, not twice";
}

// The per-frame lists hold only active components; what a component does to
// the others during its Update must reach them as if every component were
// listed and checked at its turn.
struct Actor : Counting {
  std::function<void()> act;
  void Update() override {
    Counting::Update();
    // Emptying act before the call makes it run in one Update only, and the callable lives on as a
    // temporary until the call returns.
    if (act) std::exchange(act, nullptr)();
  }
};

TEST_F(Lifecycle, ActivityChangedMidPassReachesTheOthersAtTheirTurn) {
  struct Case {
    const char* label;
    // What b does to the others in the first frame; then the Update counts of
    // a, c and d in that frame, and of the component it adds ("n").
    std::function<void(Actor& a, Counting& c, Counting& d, CallLog& log)> act;
    // When b acts, a and c are disabled and d is enabled, so an action that touches none of them
    // would give 0, 1 and so on only for d: a 0, c 0, d 1, new 0.
    int aRuns, cRuns, dRuns, newRuns;
  };
  const Case cases[] = {
      {"enables one after it: it runs now", [](Actor&, Counting& c, Counting&, CallLog&) { c.SetEnabled(true); },
       0, 1, 1, 0},
      {"enables one before it: from the next frame", [](Actor& a, Counting&, Counting&, CallLog&) { a.SetEnabled(true); },
       0, 0, 1, 0},
      {"disables and enables one after it: it runs once",
       [](Actor&, Counting&, Counting& d, CallLog&) {
         // Both changes come before d's turn in the same pass, so d must be neither skipped nor
         // run a second time.
         d.SetEnabled(false);
         d.SetEnabled(true);
       },
       0, 0, 1, 0},
      {"disables one after it: skipped", [](Actor&, Counting&, Counting& d, CallLog&) { d.SetEnabled(false); }, 0, 0, 0, 0},
      {"adds one: from the next frame",
       [](Actor& a, Counting&, Counting&, CallLog& log) { AddCounting(&a.gameObject(), log, "pn"); },
       0, 0, 1, 0},
      {"switches its own object off and on: the rest run",
       [](Actor& a, Counting&, Counting&, CallLog&) {
         // The object switched off here also carries b, whose Update is running. The switch must
         // not cut the pass short for d, and a and c stay disabled throughout.
         a.gameObject().SetActive(false);
         a.gameObject().SetActive(true);
       },
       0, 0, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    log.calls.clear();
    GameObject* go = CreateObject(k.label);
    Scene& s = *go->scene();
    s.BeginBuild();
    auto* a = go->AddComponent<Actor>();
    auto* b = go->AddComponent<Actor>();
    auto* c = go->AddComponent<Counting>();
    // d gets an object of its own, so switching go off does not touch it, and it is added last, so
    // its turn comes after b's.
    GameObject* other = CreateObject(std::string(k.label) + " d");
    auto* d = other->AddComponent<Counting>();
    for (auto [comp, who] : {std::pair<Counting*, const char*>{a, "pa"}, {b, "pb"}, {c, "pc"}, {d, "pd"}}) {
      comp->log = &log;
      comp->who = who;
    }
    s.EndBuild(go);
    s.EndBuild(other);
    // Start must be behind them all, so that the frame under test shows only the effect of b's
    // action.
    Frames(1);  // every one starts
    a->SetEnabled(false);
    c->SetEnabled(false);
    // Drops the calls of the starting frame; the counts below cover a single frame.
    log.calls.clear();
    // Captures locals of this loop pass by reference, which is fine because the next frame uses
    // the action up.
    b->act = [&] { k.act(*a, *c, *d, log); };
    Frames(1);
    EXPECT_EQ(log.Count("pb.Update"), 1);
    EXPECT_EQ(log.Count("pa.Update"), k.aRuns);
    EXPECT_EQ(log.Count("pc.Update"), k.cRuns);
    EXPECT_EQ(log.Count("pd.Update"), k.dRuns);
    EXPECT_EQ(log.Count("pn.Update"), k.newRuns);
    Destroy(go);
    Destroy(other);
    Frames(1);
  }
}
