// The trigger rule: who hears enter and exit, when, and when nobody does.
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// Moves its object along +x in Update, as the cars move along the track.
struct Slide : Component {
  // An eighth is exact in binary, so positions add up without rounding: 60 updates move an object
  // 7.5 units, from x = -3 to exactly 4.5.
  float perFrame = 0.125f;
  void Update() override { transform().Translate(Vec3(perFrame, 0, 0), Space::World); }
};

// Switches its own collider off when something enters, as an obstacle does
// after its first hit.
struct OneHit : Component {
  // Runs while the step is still handing out its messages, so it changes the collider in the
  // middle of delivery. Tests use it to check what still goes out after that.
  void OnTriggerEnter(Collider&) override { gameObject().GetComponent<BoxCollider>()->SetEnabled(false); }
};

// One combination of trigger flags for the two boxes. A report is expected as soon as either box
// is a trigger; two solid boxes pass through in silence.
struct PassCase {
  const char* label;
  bool moverTrigger;
  bool gateTrigger;
  bool reports;
};

class MoverThroughGate : public PhysicsTest, public ::testing::WithParamInterface<PassCase> {};

// A step in frame f sees the pose that frame f-1's Update left, so the
// expected frames come from the mover's position before each frame.
TEST_P(MoverThroughGate, EntersAndExitsOnceInTheFramesOfOverlap) {
  const PassCase& c = GetParam();
  GameObject* mover = nullptr;
  Load([&](Scene& s) {
    // The gate gets no body, so the mover's kinematic one is the only body in the pair.
    Box(s, "gate", {0, 0, 0}, {1, 1, 1}, c.gateTrigger);
    mover = Box(s, "mover", {-3, 0, 0}, {1, 1, 1}, c.moverTrigger);
    Kinematic(mover);
    mover->AddComponent<Slide>();
  });
  // Templates for the expected messages. The listener and other names are filled in later for each
  // side, and -1 marks a change that has not been seen, which the asserts after the loop catch.
  Heard enter{"enter", "", "", -1, -1};
  Heard exit{"exit", "", "", -1, -1};
  bool overlapping = false;
  for (int i = 0; i < 60; ++i) {
    // Read before the frame runs: reading afterwards would give the pose left by this frame's
    // Update, which the step has not seen.
    const float seen = mover->transform().position().x;
    const long before = engine_.fixedSteps();
    engine_.Frame(kFrame);
    // A frame without a fixed step cannot report anything. Leaving the overlap state alone here
    // moves the change to the next frame that does step.
    if (engine_.fixedSteps() == before) continue;
    const bool now = std::fabs(seen) < 1.0f;  // boxes of size 1 touching at |x| = 1 do not overlap
    // From x = -3 in moves of 0.125, the mover is at -1 after 16 moves, still only touching. It
    // overlaps from -0.875 after 17 moves and is clear again at 1.0 after 32.
    Heard* change = now && !overlapping ? &enter : !now && overlapping ? &exit : nullptr;
    if (change) {
      change->frame = Time::frameCount();
      // The counter as it stood before the frame identifies the first step of that frame, which is
      // the one that meets the new pose even when a frame runs several steps.
      change->step = before;
    }
    overlapping = now;
  }
  // Proves that the boxes really overlapped and parted, also in the solid case, where an empty log
  // would otherwise mean nothing.
  ASSERT_GT(enter.frame, 0);
  ASSERT_GT(exit.frame, enter.frame);
  if (!c.reports) {
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log_.empty()) << log_.front();
    return;
  }
  // Takes its Heard by value, so the same enter and exit can be named for both sides while keeping
  // their frame and step.
  auto heard = [](Heard h, const char* listener, const char* other) {
    h.listener = listener;
    h.other = other;
    return h;
  };
  // Comparing whole lists also catches a repeated enter, a second exit or a swapped order.
  EXPECT_EQ(HeardBy("gate"), (std::vector<Heard>{heard(enter, "gate", "mover"), heard(exit, "gate", "mover")}));
  EXPECT_EQ(HeardBy("mover"), (std::vector<Heard>{heard(enter, "mover", "gate"), heard(exit, "mover", "gate")}));
}

INSTANTIATE_TEST_SUITE_P(Physics, MoverThroughGate,
                         ::testing::Values(PassCase{"SolidMoverTriggerGate", false, true, true},
                                           PassCase{"TriggerMoverSolidGate", true, false, true},
                                           PassCase{"TriggerMoverTriggerGate", true, true, true},
                                           PassCase{"SolidMoverSolidGate", false, false, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// Neither box has a body, and moving the transform does not stand in for one. The position check
// shows that the sign went right through the zone (from -3 to 4.5) and so had its chance to
// report.
TEST_F(PhysicsTest, TwoStaticTriggersNeverReportEvenWhenOneIsMovedThroughTheOther) {
  Load([&](Scene& s) {
    Box(s, "zone", {0, 0, 0}, {1, 1, 1}, true);
    Box(s, "sign", {-3, 0, 0}, {1, 1, 1}, true)->AddComponent<Slide>();
  });
  Frames(60);
  EXPECT_GT(GameObject::Find("sign")->transform().position().x, 3.0f);
  EXPECT_TRUE(log_.empty());
}

struct ChildCase {
  const char* label;
  // With a body of its own, the rider is its own nearest body owner, and the car above it no
  // longer hears.
  bool riderHasBody;
  std::vector<std::string> listeners;  // objects that hear the pickup enter, in order
};

class ChildCollider : public PhysicsTest, public ::testing::WithParamInterface<ChildCase> {};

// A collider on a child belongs to the nearest body above it: the message
// goes to the child's own object and to the body's owner, once each.
TEST_P(ChildCollider, MessageReachesItsObjectAndTheBodyOwner) {
  const ChildCase& c = GetParam();
  Load([&](Scene& s) {
    GameObject* car = s.CreateObject("car");
    Listen(car);
    Kinematic(car);
    GameObject* body = s.CreateObject("body", &car->transform());
    // The object between rider and car listens too, so that a message wrongly sent to every
    // ancestor would show up in the list as "body".
    Listen(body);
    GameObject* rider = Box(s, "rider", {0, 0.5f, 0}, {0.5f, 1, 0.5f}, false, &body->transform());
    if (c.riderHasBody) Kinematic(rider);
    Box(s, "pickup", {0, 0.5f, 0}, {1, 1, 1}, true);
  });
  // A single step with nothing moving: enters can appear, exits cannot.
  Step();
  std::vector<std::string> heard;
  for (const Heard& h : log_) {
    // The pickup's own entry is checked apart, because the expected list holds just the rider's
    // side.
    if (h.listener == "pickup") {
      EXPECT_EQ(h.other, "rider") << "the other side is passed the collider itself";
      continue;
    }
    EXPECT_EQ(h.what, "enter");
    EXPECT_EQ(h.other, "pickup");
    heard.push_back(h.listener);
  }
  // Order matters in this comparison: the collider's own object hears before the owner of its
  // body.
  EXPECT_EQ(heard, c.listeners);
  // Two listeners on the rider's side are still one pair, so the pickup hears a single enter.
  EXPECT_EQ(Count("enter", "pickup", "rider"), 1);
}

INSTANTIATE_TEST_SUITE_P(Physics, ChildCollider,
                         ::testing::Values(ChildCase{"OnTheCarsBody", false, {"rider", "car"}},
                                           ChildCase{"WithItsOwnBody", true, {"rider"}}),
                         [](const auto& info) { return std::string(info.param.label); });

// An AI head car's sensor zones sit inside the car's own colliders: parts of
// one body never report to each other, only to what the body meets.
TEST_F(PhysicsTest, CollidersOfOneBodyNeverReportToEachOther) {
  Load([&](Scene& s) {
    GameObject* car = Box(s, "car", {0, 0, 0}, {1, 1, 2}, false);
    Kinematic(car);
    Box(s, "front", {0, 0, 1}, {1, 1, 1}, true, &car->transform());
    Box(s, "hull", {0, 0, 0}, {1, 1, 1}, false, &car->transform());
    // Spans z = 0.75 to 1.25. That reaches the car's box, which ends at 1, and the front zone from
    // 0.5 to 1.5. The front zone also overlaps the car's box and would report against it if the
    // two did not share a body.
    Box(s, "obstacle", {0, 0, 1.0f}, {1, 1, 0.5f}, true);
  });
  Frames(6);
  for (const Heard& h : log_) {
    EXPECT_TRUE(h.listener == "obstacle" || h.other == "obstacle") << h;
  }
  EXPECT_EQ(Count("enter", "front", "obstacle"), 1);
  // The car hears once for its own box, where object and body owner are the same, and once more as
  // the body owner of the front zone.
  EXPECT_EQ(Count("enter", "car", "obstacle"), 2) << "the car's own box and its front zone";
  EXPECT_EQ(Count("enter", "hull", "obstacle"), 0) << "the hull ends at z = 0.5";
}

// Zone and coin are both triggers without a body, so they overlap in silence until the coin gains
// a body through its new parent.
TEST_F(PhysicsTest, ColliderReparentedUnderABodyJoinsIt) {
  GameObject* coin = nullptr;
  GameObject* car = nullptr;
  Load([&](Scene& s) {
    Box(s, "zone", {0, 0, 0}, {4, 4, 4}, true);
    coin = Box(s, "coin", {0, 0, 0}, {1, 1, 1}, true);
    car = s.CreateObject("car");
    // Far above the zone, which ends at y = 2, so that the car's place plays no part in the enter.
    car->transform().SetPosition({0, 20, 0});
    Listen(car);
    Kinematic(car);
  });
  Frames(6);
  ASSERT_TRUE(log_.empty());
  // The coin has to keep its world pose here: taken along to the car at y = 20 it would be outside
  // the zone, and no enter could follow.
  coin->transform().SetParent(&car->transform());
  Step();
  EXPECT_EQ(Count("enter", "zone", "coin"), 1);
  // The car has no collider of its own; it hears as the owner of the body that the coin has just
  // joined.
  EXPECT_EQ(Count("enter", "car", "zone"), 1);
}

// Enter and exit go to whoever owns the collider's body at that moment. The car may therefore hear
// an exit without having heard the enter.
TEST_F(PhysicsTest, RiderLosingItsBodyStaysInsideWithoutANewEnterAndExitsToTheCar) {
  Rigidbody* riderBody = nullptr;
  GameObject* car = nullptr;
  Load([&](Scene& s) {
    car = s.CreateObject("car");
    Listen(car);
    Kinematic(car);
    GameObject* rider = Box(s, "rider", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, false, &car->transform());
    riderBody = Kinematic(rider);
    Box(s, "zone", {0, 0, 0}, {2, 2, 2}, true);
  });
  Step();
  EXPECT_EQ(Count("enter", "rider", "zone"), 1);
  EXPECT_EQ(Count("enter", "car", "zone"), 0);
  // The rider's collider falls back to the car's body. The pair with the zone lives on, so neither
  // object hears a second enter.
  Destroy(riderBody);
  Frames(6);
  EXPECT_EQ(Count("enter", "rider", "zone"), 1);
  EXPECT_EQ(Count("enter", "car", "zone"), 0);
  // Takes the rider along as a child: it then spans x = 4.75 to 5.25, while the zone ends at 1.
  car->transform().SetPosition({5, 0, 0});
  Step();
  EXPECT_EQ(Count("exit", "rider", "zone"), 1);
  EXPECT_EQ(Count("exit", "car", "zone"), 1);
}

// A body added below another takes the colliders on its object and below
// from it, and gives them back when it goes; the other colliders of the
// outer body stay with it throughout.
TEST_F(PhysicsTest, BodyAddedInsideABodyTakesOnlyTheCollidersBelowIt) {
  GameObject* rider = nullptr;
  Load([&](Scene& s) {
    GameObject* car = s.CreateObject("car");
    Listen(car);
    Kinematic(car);
    rider = Box(s, "rider", {0, 0, 0}, {1, 1, 1}, true, &car->transform());
    Box(s, "helmet", {0, 0.2f, 0}, {0.5f, 0.5f, 0.5f}, true, &rider->transform());
    // Covers z = 0 to 1 and so overlaps both the rider, up to 0.5, and the helmet, up to 0.25.
    // Both pairs are ready to report once the body is split.
    Box(s, "hood", {0, 0, 0.5f}, {1, 1, 1}, true, &car->transform());
  });
  Frames(3);
  ASSERT_TRUE(log_.empty()) << "one body: nothing reports";
  // Splits the body in two: rider and helmet on one side, hood on the other. Two pairs meet, hood
  // with rider and hood with helmet, and each tells the two objects and their body owners.
  Rigidbody* body = Kinematic(rider);
  Step();
  EXPECT_EQ(Count("enter", "hood", "rider"), 1);
  EXPECT_EQ(Count("enter", "hood", "helmet"), 1);
  EXPECT_EQ(Count("enter", "car", "rider"), 1);
  EXPECT_EQ(Count("enter", "car", "helmet"), 1);
  EXPECT_EQ(Count("enter", "rider", "hood"), 2) << "its own box and its helmet's, as the helmet's body owner";
  EXPECT_EQ(Count("enter", "helmet", "hood"), 1);
  EXPECT_EQ(Count("enter", "rider", "helmet"), 0) << "rider and helmet share the new body";
  // Comparing the total size later catches an exit or enter for any listener, not just for the
  // names counted above.
  const size_t heard = log_.size();
  Destroy(body);
  Frames(3);
  EXPECT_EQ(log_.size(), heard) << "back in one body: the pairs leave silently";
  // The counts run over the whole test, so one more meeting brings the earlier 1 to 2.
  Kinematic(rider);
  Step();
  EXPECT_EQ(Count("enter", "hood", "rider"), 2) << "a new body: they meet again";
}

TEST_F(PhysicsTest, DisabledColliderSendsNoFurtherEnterAndNoExit) {
  Load([&](Scene& s) {
    GameObject* obstacle = Box(s, "obstacle", {0, 0, 0}, {1, 1, 1}, true);
    obstacle->AddComponent<OneHit>();
    for (const char* name : {"first", "second"}) {
      // The first car starts at -2 and overlaps after 9 moves, at -0.875. The second is then still
      // at -2.875, so the obstacle is off long before it arrives.
      GameObject* car = Box(s, name, {name[0] == 'f' ? -2.0f : -4.0f, 0, 0}, {1, 1, 1}, false);
      Kinematic(car);
      car->AddComponent<Slide>();
    }
  });
  // 90 updates carry the second car 11.25 units, from -4 to 7.25, well past the obstacle.
  Frames(90);
  EXPECT_GT(GameObject::Find("second")->transform().position().x, 3.0f);
  // One message in all: its own handler has turned the collider off, so neither the first car's
  // leaving nor the second car's passing is heard.
  EXPECT_EQ(HeardBy("obstacle").size(), 1u);
  EXPECT_EQ(Count("enter", "obstacle", "first"), 1);
  EXPECT_EQ(HeardBy("first").size(), 1u) << "no exit for a collider switched off";
  EXPECT_TRUE(HeardBy("second").empty());
}

// Pairs are ordered by when their objects were created, not by where they lie. A pair that a
// handler has made void earlier in the same step is passed over.
TEST_F(PhysicsTest, EntersOfOneStepGoOutInCreationOrderAndSkipWhatAHandlerSwitchedOff) {
  GameObject* mover = nullptr;
  Load([&](Scene& s) {
    // Created a, b, c but lying c, b, a along the sweep axis.
    Box(s, "a", {0.3f, 0, 0}, {1, 1, 1}, true);
    Box(s, "b", {0.0f, 0, 0}, {1, 1, 1}, true)->AddComponent<OneHit>();
    Box(s, "c", {-0.3f, 0, 0}, {1, 1, 1}, true);
    mover = Box(s, "mover", {0, 10, 0}, {1, 1, 1}, false);
    Kinematic(mover);
    // Shares the mover's place throughout. Both are solid, so the two report nothing to each
    // other.
    Box(s, "twin", {0, 10, 0}, {1, 1, 1}, false);
    Kinematic(GameObject::Find("twin"));
  });
  // With the movers ten units up, this step shows that the three triggers alone are silent,
  // although they overlap one another.
  Step();
  ASSERT_TRUE(log_.empty());
  // Both movers arrive before the same step, so all six possible pairs would begin together and
  // their order is put to the test.
  mover->transform().SetPosition({0, 0, 0});
  GameObject::Find("twin")->transform().SetPosition({0, 0, 0});
  Step();
  std::vector<std::string> order;
  // The trigger hears first, then the mover. "mover<-b" still follows although b has just switched
  // itself off: a pair whose delivery has begun is finished for both sides, and only the later b
  // and twin pair is dropped.
  for (const Heard& h : log_) order.push_back(h.listener + "<-" + h.other);
  // b switches itself off on its first enter: the twin never meets it.
  EXPECT_EQ(order, (std::vector<std::string>{"a<-mover", "mover<-a", "a<-twin", "twin<-a", "b<-mover",
                                             "mover<-b", "c<-mover", "mover<-c", "c<-twin", "twin<-c"}));
}

struct GoneCase {
  const char* label;
  const char* which;  // the object taken away
  bool destroy;       // Destroy instead of SetActive(false)
};

class ObjectGoneWhileInside : public PhysicsTest, public ::testing::WithParamInterface<GoneCase> {};

// An exit needs both objects to be still there. Whichever side goes, and whether it is deactivated
// or destroyed, the survivor is not told.
TEST_P(ObjectGoneWhileInside, SendsNoExitToEitherSide) {
  const GoneCase& c = GetParam();
  Load([&](Scene& s) {
    Box(s, "zone", {0, 0, 0}, {2, 2, 2}, true);
    Kinematic(Box(s, "car", {0, 0, 0}, {1, 1, 1}, false));
  });
  Step();
  // One enter for each side. Without this the later check for an unchanged log could pass with
  // nothing ever inside.
  ASSERT_EQ(log_.size(), 2u);
  GameObject* gone = GameObject::Find(c.which);
  if (c.destroy) {
    Destroy(gone);
  } else {
    gone->SetActive(false);
  }
  Frames(12);
  EXPECT_EQ(log_.size(), 2u) << log_.back();
}

INSTANTIATE_TEST_SUITE_P(Physics, ObjectGoneWhileInside,
                         ::testing::Values(GoneCase{"CarDeactivated", "car", false},
                                           GoneCase{"ZoneDeactivated", "zone", false},
                                           GoneCase{"CarDestroyed", "car", true},
                                           GoneCase{"ZoneDestroyed", "zone", true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, ReactivatedObjectStillInsideEntersAgain) {
  GameObject* car = nullptr;
  Load([&](Scene& s) {
    Box(s, "zone", {0, 0, 0}, {2, 2, 2}, true);
    car = Box(s, "car", {0, 0, 0}, {1, 1, 1}, false);
    Kinematic(car);
  });
  Step();
  car->SetActive(false);
  // Steps run while the car is away, so the pair is forgotten before the car comes back.
  Frames(6);
  car->SetActive(true);
  Step();
  // Counts the first enter and the one after reactivation; the time away shows up in neither an
  // exit nor a missing enter.
  EXPECT_EQ(Count("enter", "zone", "car"), 2);
  EXPECT_EQ(Count("exit", "zone", "car"), 0);
}

struct WidthCase {
  const char* label;
  float width;
  bool meetsSideTrigger;
};

class NarrowedCollider : public PhysicsTest, public ::testing::WithParamInterface<WidthCase> {};

// An AI car's collider is narrowed after spawning so that it meets only the
// triggers on its own line, not the ones beside it.
TEST_P(NarrowedCollider, MeetsTheTriggerBesideItOnlyWhenWide) {
  struct Forward : Component {
    void Update() override { transform().Translate(Vec3(0, 0, 0.125f), Space::World); }
  };
  const WidthCase& c = GetParam();
  GameObject* car = nullptr;
  Load([&](Scene& s) {
    // Spans x = 0.3 to 0.5. The wide car reaches 0.5 and overlaps it; narrowed to 0.12, the car
    // ends at 0.06 and passes with a gap of 0.24.
    Box(s, "side", {0.4f, 0, 0}, {0.2f, 1, 1}, true);
    car = Box(s, "car", {0, 0, -3}, {1, 1, 1}, false);
    Kinematic(car);
    car->AddComponent<Forward>();
  });
  // Resized after the scene has loaded, so the world has to use the new size and not the one the
  // collider was created with.
  car->GetComponent<BoxCollider>()->SetSize({c.width, 1, 1});
  // Carries the car from z = -3 to 4.5, through the whole depth of the trigger, so the wide case
  // sees an exit as well.
  Frames(60);
  EXPECT_GT(car->transform().position().z, 3.0f);
  EXPECT_EQ(Count("enter", "side", "car"), c.meetsSideTrigger ? 1 : 0);
  EXPECT_EQ(Count("exit", "side", "car"), c.meetsSideTrigger ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Physics, NarrowedCollider,
                         ::testing::Values(WidthCase{"Wide", 1.0f, true}, WidthCase{"Narrowed", 0.12f, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, NarrowingWhileInsideExitsAtTheNextStep) {
  GameObject* car = nullptr;
  Load([&](Scene& s) {
    Box(s, "side", {0.4f, 0, 0}, {0.2f, 1, 1}, true);
    car = Box(s, "car", {0, 0, 0}, {1, 1, 1}, false);
    Kinematic(car);
  });
  Step();
  ASSERT_EQ(Count("enter", "side", "car"), 1);
  // Nothing moves here. The change of size alone has to make the world test the pair again and
  // find them apart.
  car->GetComponent<BoxCollider>()->SetSize({0.12f, 1, 1});
  Step();
  EXPECT_EQ(Count("exit", "side", "car"), 1);
}

TEST_F(PhysicsTest, RotatedBoxesOverlapOnlyWhereTheyReallyDo) {
  GameObject* car = nullptr;
  Load([&](Scene& s) {
    // A thin diagonal wall: its axis-aligned bounds cover the car's corner spot, the wall does not.
    GameObject* wall = Box(s, "wall", {0, 0, 0}, {4, 1, 0.2f}, true);
    wall->transform().SetRotation(AngleAxis(45, kVecUp));
    // The wall's bounds reach (2 + 0.1) * 0.707 = 1.48 along x and z and enclose the car's 0.95 to
    // 1.45. The car's centre is 1.70 from the wall's centre plane, though, far more than the 0.1
    // and 0.35 that the two boxes reach towards each other.
    car = Box(s, "car", {1.2f, 0, 1.2f}, {0.5f, 0.5f, 0.5f}, false);
    Kinematic(car);
  });
  Step();
  EXPECT_TRUE(log_.empty());
  car->transform().SetPosition({1.2f, 0, -1.2f});  // on the wall's line
  Step();
  // The centre is now 1.70 along the wall from its middle, inside the half length of 2.
  EXPECT_EQ(Count("enter", "wall", "car"), 1);
}

struct BreakCase {
  const char* label;
  // Gives the object a pose or box that is not finite, after it has already entered a trigger.
  std::function<void(GameObject&)> spoil;
};

class NonFiniteCollider : public PhysicsTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(NonFiniteCollider, StaysWhereItWasAndOthersGoOn) {
  GameObject* broken = nullptr;
  GameObject* car = nullptr;
  Load([&](Scene& s) {
    // Signs stand every 3 units from z = 0 to 57: sign0 lies on the broken box, sign10 on the
    // car's start and sign16 at 48 on its way.
    for (int i = 0; i < 20; ++i) Box(s, "sign" + std::to_string(i), {0, 0, 3.0f * static_cast<float>(i)}, {1, 1, 1}, true);
    broken = Box(s, "broken", {0, 0, 0}, {1, 1, 1}, false);
    Kinematic(broken);
    car = Box(s, "car", {0, 0, 30}, {1, 1, 1}, false);
    Kinematic(car);
  });
  Step();
  // The pair must exist before the box is spoiled, or the missing exit below would prove nothing.
  ASSERT_EQ(Count("enter", "sign0", "broken"), 1);
  GetParam().spoil(*broken);
  for (int i = 0; i < 110; ++i) {  // long enough for the sweep to review its axis
    // Runs from z = 30 to 57.25. Sign16 is met at i = 69, where z = 47.25 is the first place less
    // than 1 from 48.
    car->transform().SetPosition({0, 0, 30.0f + 0.25f * static_cast<float>(i)});
    Step();
  }
  // The broken box keeps its last good place, so its old pair neither ends nor starts again.
  EXPECT_EQ(Count("exit", "sign0", "broken"), 0);
  EXPECT_EQ(Count("enter", "sign16", "car"), 1) << "the rest of the world still works";
}

INSTANTIATE_TEST_SUITE_P(
    Physics, NonFiniteCollider,
    ::testing::Values(
        BreakCase{"NanPosition", [](GameObject& go) { go.transform().SetPosition({std::nanf(""), 0, 0}); }},
        BreakCase{"InfiniteScaleOfAFlatBox",
                  [](GameObject& go) {
                    // Zero times infinity is NaN, so a flat box under an infinite scale is a
                    // different case from one that simply becomes infinite.
                    go.GetComponent<BoxCollider>()->SetSize({1, 0, 1});
                    go.transform().SetLocalScale({1, INFINITY, 1});
                  }},
        BreakCase{"NanSize", [](GameObject& go) { go.GetComponent<BoxCollider>()->SetSize({1, std::nanf(""), 1}); }},
        BreakCase{"InfiniteCentre",
                  [](GameObject& go) { go.GetComponent<BoxCollider>()->SetCenter({0, 0, -INFINITY}); }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, DisabledComponentsStillHearTriggerMessages) {
  TriggerLog* deaf = nullptr;
  Load([&](Scene& s) {
    GameObject* zone = Box(s, "zone", {0, 0, 0}, {1, 1, 1}, true);
    deaf = zone->GetComponent<TriggerLog>();
    Kinematic(Box(s, "car", {0, 0, 0}, {1, 1, 1}, false));
  });
  // Switches off the listening component, not the collider. Only a disabled collider ends the
  // messages.
  deaf->SetEnabled(false);
  Step();
  EXPECT_EQ(Count("enter", "zone", "car"), 1);
}

// A collider deep in a moving hierarchy hears of every move of an ancestor,
// however the moves and reads of poses fall between two steps.
struct AncestorMoves {
  const char* label;
  std::function<void(Transform& root, Transform& mid)> move;  // ends with the rider on the gate
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AncestorMoves. It prints the label in place of the raw bytes of the struct.
void PrintTo(const AncestorMoves& m, std::ostream* os) { *os << m.label; }

class ColliderBelowMovedAncestor : public PhysicsTest, public ::testing::WithParamInterface<AncestorMoves> {};

TEST_P(ColliderBelowMovedAncestor, MeetsTheGateAtTheStepAfterTheMoves) {
  GameObject* root = nullptr;
  GameObject* mid = nullptr;
  Load([&](Scene& s) {
    Box(s, "gate", {10, 0, 0}, {1, 1, 1}, true);
    root = s.CreateObject("root");
    Kinematic(root);
    mid = s.CreateObject("mid", &root->transform());
    // Two levels below the only body, which sits on the root, so each change of pose has to travel
    // down to the collider.
    Box(s, "rider", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, true, &mid->transform());
  });
  // Lets steps run with the old poses first, so that the moves below are changes to something the
  // world has already seen.
  Frames(3);
  ASSERT_TRUE(log_.empty());
  GetParam().move(root->transform(), mid->transform());
  Step();
  EXPECT_EQ(Count("enter", "gate", "rider"), 1);
  // Resets the rotation too: with the position alone, the rotated case would leave the rider on
  // the gate. Where mid keeps its offset, the rider ends at x = 4 or at z = 10, both clear of the
  // gate.
  root->transform().SetPositionAndRotation({0, 0, 0}, kQuatIdentity);
  Step();
  EXPECT_EQ(Count("exit", "gate", "rider"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ColliderBelowMovedAncestor,
    ::testing::Values(
        AncestorMoves{"RootTwice",
                      [](Transform& root, Transform&) {
                        root.SetPosition({5, 0, 0});
                        root.SetPosition({10, 0, 0});
                      }},
        AncestorMoves{"RootReadBetween",
                      [](Transform& root, Transform&) {
                        root.SetPosition({5, 0, 0});
                        (void)root.position();
                        // The read in between may bring the pose up to date, but this second write
                        // must still be noticed.
                        root.SetPosition({10, 0, 0});
                      }},
        AncestorMoves{"MidThenRoot",
                      [](Transform& root, Transform& mid) {
                        // The two offsets add up, 4 + 6 = 10, so losing either move would leave
                        // the rider short of the gate.
                        mid.SetLocalPosition({4, 0, 0});
                        root.SetPosition({6, 0, 0});
                      }},
        AncestorMoves{"RootRotated", [](Transform& root, Transform& mid) {
                        mid.SetLocalPosition({0, 0, 10});
                        // A quarter turn about y carries local (0, 0, 10) to (10, 0, 0). The
                        // root's position does not change, so the rotation alone has to reach the
                        // collider.
                        root.SetEulerAngles({0, 90, 0});
                      }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, TriggerFlagSetAndClearedBeforeAStepChangesNothing) {
  GameObject* car = nullptr;
  Load([&](Scene& s) {
    Box(s, "gate", {0, 0, 0}, {1, 1, 1}, true);
    car = Box(s, "car", {0, 0, 0}, {1, 1, 1}, false);
    Kinematic(car);
  });
  Step();
  ASSERT_EQ(Count("enter", "gate", "car"), 1);
  auto* box = car->GetComponent<BoxCollider>();
  // Flag and size are both back at their old values before the next step. Only the state a step
  // finds may count, so the running pair must neither end nor start anew.
  box->SetTrigger(true);
  box->SetTrigger(false);
  box->SetSize({2, 2, 2});
  box->SetSize({1, 1, 1});
  Frames(5);
  EXPECT_EQ(log_.size(), 2u) << "one enter for each side, nothing more";
}

// The world looks for colliders that left its scene only after an object
// changed scenes; several quiet steps before the move must not hide it.
TEST_F(PhysicsTest, ColliderKeptAcrossScenesAfterQuietStepsMovesToThePersistentWorld) {
  GameObject* rider = nullptr;
  Load([&](Scene& s) {
    rider = Box(s, "rider", {0, 0, 0}, {1, 1, 1}, true);
    Kinematic(rider);
    Box(s, "gate", {5, 0, 0}, {1, 1, 1}, true);
  });
  Frames(10);
  ASSERT_EQ(world().colliderCount(), 2);
  // Moves the rider out of the loaded scene. Its collider and body change worlds at the next step,
  // hence the Step before the counts.
  DontDestroyOnLoad(rider);
  Step();
  EXPECT_EQ(world().colliderCount(), 1);
  PhysicsWorld& kept = engine_.scenes().persistent().Module<PhysicsWorld>();
  EXPECT_EQ(kept.colliderCount(), 1);
  EXPECT_EQ(kept.bodyCount(), 1);
  // A second object kept later is found too.
  GameObject* gate = GameObject::Find("gate");
  ASSERT_NE(gate, nullptr);
  // Quiet steps again, to show that the search for moved colliders starts up a second time and is
  // not used up by the first move.
  Frames(5);
  DontDestroyOnLoad(gate);
  Step();
  EXPECT_EQ(world().colliderCount(), 0);
  EXPECT_EQ(kept.colliderCount(), 2);
}

// The layer table is process-wide: every case leaves it as it found it.
class LayerTable : public PhysicsTest {
 protected:
  void TearDown() override {
    // Covers every pair of the 32 layers in both orders, so no case needs to remember which
    // entries it changed.
    for (int a = 0; a < 32; ++a) {
      for (int b = 0; b < 32; ++b) PhysicsWorld::IgnoreLayerCollision(a, b, false);
    }
  }
};

TEST_F(LayerTable, IgnoredLayersNeitherReportNorTouchOthersStillDo) {
  struct Case {
    const char* label;
    int gateLayer, carLayer;
    // Whether layer 8 ignores itself, and whether 8 and 9 ignore each other.
    bool ignoreSame, ignoreEightNine;
    bool reports;
  };
  // The swapped case sets the same (8, 9) entry with the layers of gate and car exchanged, so the
  // table has to work both ways. The last case shows that ignored pairs do not affect a layer
  // outside them.
  const Case cases[] = {
      {"no table", 8, 8, false, false, true},
      {"one layer with itself", 8, 8, true, false, false},
      {"itself ignored, other layer meets", 8, 9, true, false, true},
      {"two layers", 8, 9, false, true, false},
      {"two layers, the other way round", 9, 8, false, true, false},
      {"layer 0 meets them", 0, 8, true, true, true},
  };
  int run = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    // GoogleTest calls this just once, after the whole test, so the loop clears the table itself
    // before each case.
    TearDown();
    PhysicsWorld::IgnoreLayerCollision(8, 8, k.ignoreSame);
    PhysicsWorld::IgnoreLayerCollision(8, 9, k.ignoreEightNine);
    // All cases share one fixture, and messages from the case before would spoil the counts.
    log_.clear();
    GameObject* car = nullptr;
    // Each case registers its own scene under a fresh name: Layers0, Layers1 and so on.
    const std::string name = "Layers" + std::to_string(run++);
    engine_.scenes().Register(name, [&](Scene& s) {
      GameObject* gate = Box(s, "gate", {0, 0, 0}, {1, 1, 1}, true);
      gate->layer = k.gateLayer;
      car = Box(s, "car", {0, 0, -3}, {1, 1, 1}, false);
      car->layer = k.carLayer;
      Kinematic(car);
    });
    engine_.scenes().LoadImmediately(name);
    // Steps once with the car three units away, so the enter comes from the move and not from the
    // loading.
    Step();
    car->transform().SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(Count("enter", "gate", "car"), k.reports ? 1 : 0);
  }
}

TEST_F(LayerTable, BoxFallsThroughAFloorOfAnIgnoredLayer) {
  Rigidbody* crate = nullptr;
  GameObject* floor = nullptr;
  Load([&](Scene& s) {
    floor = s.CreateObject("floor");
    floor->layer = 3;
    // Puts the top of the floor at y = 0 and its underside at -1, so a crate of size 1 rests with
    // its centre at 0.5.
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
    GameObject* c = Box(s, "crate", {0, 2, 0}, {1, 1, 1}, false);
    c->layer = 4;
    // A plain body, not a kinematic one, as the crate has to fall and be held up by contact.
    crate = c->AddComponent<Rigidbody>();
  });
  engine_.Run(1.5f, kFrame);
  ASSERT_NEAR(crate->transform().position().y, 0.5f, 0.05f) << "rests while the layers meet";
  // Changed while the crate already rests on the floor: the existing contact has to give way, not
  // just new ones.
  PhysicsWorld::IgnoreLayerCollision(3, 4);
  engine_.Run(1.0f, kFrame);
  // Below -1 the crate's centre has passed the underside of the floor, so it has fallen through
  // and not merely sunk in.
  EXPECT_LT(crate->transform().position().y, -1.0f) << "the floor no longer holds it";
}

TEST_F(LayerTable, TableChangedWhileInsideLeavesSilentlyAndEntersAgainWhenUndone) {
  Load([&](Scene& s) {
    Box(s, "gate", {0, 0, 0}, {1, 1, 1}, true)->layer = 5;
    GameObject* car = Box(s, "car", {0, 0, 0}, {1, 1, 1}, false);
    car->layer = 6;
    Kinematic(car);
  });
  Step();
  ASSERT_EQ(Count("enter", "gate", "car"), 1);
  PhysicsWorld::IgnoreLayerCollision(5, 6);
  // This step has to see the ignored layers and drop the pair; only then can undoing the entry
  // bring a second enter.
  Step();
  EXPECT_EQ(Count("exit", "gate", "car"), 0);
  PhysicsWorld::IgnoreLayerCollision(5, 6, false);
  Step();
  // The car has not moved, so the second enter comes from the table alone.
  EXPECT_EQ(Count("enter", "gate", "car"), 2);
}

}  // namespace
}  // namespace physics_test
