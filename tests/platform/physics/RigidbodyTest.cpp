// Dynamic and kinematic bodies: forces, gravity, contacts, switching modes
// and bodies coming and going at run time.
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

constexpr float kStep = 0.02f;
constexpr float kG = 9.81f;

// Height gained after n steps from an upward speed v0: the velocity takes
// each step's gravity before the position moves.
float Rise(float v0, int n) { return v0 * n * kStep - kG * kStep * kStep * n * (n + 1) / 2.0f; }

GameObject* Body(Scene& s, const std::string& name, const Vec3& position, bool trigger = true,
                 Transform* parent = nullptr) {
  GameObject* go = s.CreateObject(name, parent);
  go->transform().SetPosition(position);
  go->AddComponent<BoxCollider>()->SetTrigger(trigger);
  go->AddComponent<Rigidbody>();
  return go;
}

struct PushCase {
  const char* label;
  ForceMode mode;
  float amount;
  float mass;
  float expectedSpeed;  // metres per second upward right after the push
};

class Push : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(Push, ChangesVelocityByItsModeAndMass) {
  const PushCase& c = GetParam();
  Rigidbody* rb = nullptr;
  Load([&](Scene& s) { rb = Body(s, "crate", {0, 0, 0})->GetComponent<Rigidbody>(); });
  rb->mass = c.mass;
  rb->AddForce({0, c.amount, 0}, c.mode);
  Step();
  // Gravity acts during the same step.
  EXPECT_NEAR(rb->velocity().y, c.expectedSpeed - kG * kStep, 1e-3f);
  EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-6f);
  Step();
  EXPECT_NEAR(rb->velocity().y, c.expectedSpeed - 2 * kG * kStep, 1e-3f) << "a push lasts one step";
}

INSTANTIATE_TEST_SUITE_P(Physics, Push,
                         ::testing::Values(PushCase{"Impulse", ForceMode::Impulse, 5, 1, 5},
                                           PushCase{"ImpulseOnHeavierBody", ForceMode::Impulse, 5, 2, 2.5f},
                                           PushCase{"VelocityChangeIgnoresMass", ForceMode::VelocityChange, 5, 2, 5},
                                           PushCase{"ForceOverOneStep", ForceMode::Force, 250, 1, 5},
                                           PushCase{"AccelerationIgnoresMass", ForceMode::Acceleration, 250, 2, 5}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, UpwardImpulseRisesAndFallsBackUnderGravity) {
  Rigidbody* rb = nullptr;
  Load([&](Scene& s) { rb = Body(s, "rider", {0, 0, 0})->GetComponent<Rigidbody>(); });
  rb->AddForce({0, 5, 0}, ForceMode::Impulse);
  float peak = 0;
  double peakTime = 0;
  double backTime = -1;
  for (int i = 0; i < 90 && backTime < 0; ++i) {
    Frames(1);
    const float y = rb->transform().position().y;
    if (y > peak) {
      peak = y;
      peakTime = Time::time();
    }
    if (peak > 0 && y < 0) backTime = Time::time();
  }
  // v0 = 5 m/s: peak v0^2 / 2g = 1.27 m after v0 / g = 0.51 s, back after 1.02 s.
  EXPECT_NEAR(peak, 25.0f / (2 * kG), 0.06f);
  EXPECT_NEAR(peakTime, 5.0 / kG, 0.05);
  EXPECT_NEAR(backTime, 10.0 / kG, 0.05);
  EXPECT_LT(rb->velocity().y, -4.5f);
}

TEST_F(PhysicsTest, TorqueImpulseSpinsABoxByItsInertia) {
  Rigidbody* rb = nullptr;
  Load([&](Scene& s) { rb = Body(s, "obstacle", {0, 0, 0})->GetComponent<Rigidbody>(); });
  rb->useGravity = false;
  rb->angularDrag = 0;
  // A solid unit cube of 1 kg has inertia 1/6 about every axis.
  rb->AddTorque({0, 0, 0.5f}, ForceMode::Impulse);
  Step();
  EXPECT_NEAR(rb->angularVelocity().z, 3.0f, 0.01f);
  rb->AddTorque({0, 1, 0}, ForceMode::VelocityChange);
  Step();
  EXPECT_NEAR(rb->angularVelocity().y, 1.0f, 0.05f);
  EXPECT_EQ(rb->transform().position(), Vec3(0, 0, 0)) << "no gravity, no force: it only turns";
}

// A body with only trigger colliders meets nothing and is stepped outside
// Bullet; it must fly exactly as a solid body in open space does.
TEST_F(PhysicsTest, BodyWithOnlyTriggersFliesAsASolidOneInOpenSpace) {
  Rigidbody* flying = nullptr;
  Rigidbody* solid = nullptr;
  Load([&](Scene& s) {
    flying = Body(s, "trigger", {0, 0, 0}, true)->GetComponent<Rigidbody>();
    solid = Body(s, "solid", {100, 0, 0}, false)->GetComponent<Rigidbody>();
  });
  for (Rigidbody* rb : {flying, solid}) {
    rb->mass = 2;
    rb->drag = 0.3f;
    rb->angularDrag = 0.2f;
    rb->AddForce({1, 6, -2}, ForceMode::Impulse);
    rb->AddTorque({0.4f, 0, 0.7f}, ForceMode::Impulse);
  }
  for (int i = 0; i < 50; ++i) Step();
  const Vec3 offset(100, 0, 0);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(flying->transform().position()[k], (solid->transform().position() - offset)[k], 1e-4f) << k;
    EXPECT_NEAR(flying->velocity()[k], solid->velocity()[k], 1e-4f) << k;
    EXPECT_NEAR(flying->angularVelocity()[k], solid->angularVelocity()[k], 1e-4f) << k;
  }
  const Quat a = flying->transform().rotation();
  const Quat b = solid->transform().rotation();
  EXPECT_GT(std::fabs(glm::dot(a, b)), 1 - 1e-5f);
  EXPECT_LT(flying->transform().position().y, -1.0f) << "it fell";
}

// What falls out of the level goes with its object; what is held or still
// above the line stays, whatever its shape.
TEST_F(PhysicsTest, BodiesFallingBelowTheKillHeightAreSwitchedOffWithTheirObjects) {
  GameObject* piece = nullptr;   // trigger only: flies outside Bullet
  GameObject* crate = nullptr;   // solid: stepped by Bullet
  GameObject* held = nullptr;    // kinematic, already below the line
  GameObject* high = nullptr;    // falls, but starts far above
  GameObject* child = nullptr;
  Load([&](Scene& s) {
    piece = Body(s, "piece", {0, 0, 0}, true);
    child = s.CreateObject("look", &piece->transform());
    crate = Body(s, "crate", {10, 0, 0}, false);
    held = Body(s, "held", {20, -50, 0});
    held->GetComponent<Rigidbody>()->isKinematic = true;
    high = Body(s, "high", {30, 500, 0});
  });
  world().SetKillHeight(-3);
  EXPECT_FLOAT_EQ(world().killHeight(), -3);
  // From rest, 3 units down takes about 0.78 s: 40 steps are well past it.
  for (int i = 0; i < 40; ++i) Step();
  EXPECT_FALSE(piece->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_FALSE(crate->activeSelf());
  EXPECT_TRUE(held->activeSelf());
  EXPECT_TRUE(high->activeSelf());
  EXPECT_EQ(world().bodyCount(), 2);
  EXPECT_LT(piece->transform().position().y, -3.0f);
  EXPECT_GT(piece->transform().position().y, -3.5f) << "switched off at the first step below the line";
}

TEST_F(PhysicsTest, WithoutAKillHeightNothingIsSwitchedOff) {
  GameObject* piece = nullptr;
  Load([&](Scene& s) { piece = Body(s, "piece", {0, 0, 0}, true); });
  EXPECT_EQ(world().killHeight(), -INFINITY);
  for (int i = 0; i < 300; ++i) Step();
  EXPECT_TRUE(piece->activeSelf());
  EXPECT_LT(piece->transform().position().y, -100.0f);
}

TEST_F(PhysicsTest, DynamicBoxComesToRestOnAStaticFloor) {
  Rigidbody* rb = nullptr;
  Load([&](Scene& s) {
    GameObject* floor = s.CreateObject("floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
    rb = Body(s, "crate", {0, 2, 0}, false)->GetComponent<Rigidbody>();
  });
  engine_.Run(3.0f, kFrame);
  EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 0.05f);
}

// A solid collider on a child moves inside its body's shape: a platform part
// of a kinematic lift that slides away lets the crate on it fall.
TEST_F(PhysicsTest, ChildColliderMovedInsideItsBodyMovesTheContactShape) {
  GameObject* platform = nullptr;
  Rigidbody* crate = nullptr;
  Load([&](Scene& s) {
    GameObject* lift = s.CreateObject("lift");
    Kinematic(lift);
    platform = s.CreateObject("platform", &lift->transform());
    platform->transform().SetLocalPosition({0, -0.1f, 0});
    platform->AddComponent<BoxCollider>()->SetSize({4, 0.2f, 4});
    crate = Body(s, "crate", {0, 1, 0}, false)->GetComponent<Rigidbody>();
  });
  engine_.Run(2.0f, kFrame);
  ASSERT_NEAR(crate->transform().position().y, 0.5f, 0.05f) << "resting on the platform";
  platform->transform().SetLocalPosition({10, -0.1f, 0});
  engine_.Run(0.5f, kFrame);
  EXPECT_LT(crate->transform().position().y, 0.0f);
}

// A collider leaving a body takes nothing else with it, and the collider
// that takes over its slot later belongs to its own place, not to that body.
TEST_F(PhysicsTest, ColliderLeavingABodyLeavesTheRestOfItAsItWas) {
  Rigidbody* crate = nullptr;
  GameObject* side = nullptr;
  Load([&](Scene& s) {
    GameObject* floor = s.CreateObject("floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
    crate = Body(s, "crate", {0, 2, 0}, false)->GetComponent<Rigidbody>();
    side = s.CreateObject("side", &crate->transform());
    side->transform().SetLocalPosition({3, 0, 0});
    side->AddComponent<BoxCollider>();
  });
  Step();
  side->GetComponent<BoxCollider>()->SetEnabled(false);
  GameObject* ledge = scene().CreateObject("ledge");  // takes the freed slot
  ledge->transform().SetPosition({-30, 0.5f, 0});
  ledge->AddComponent<BoxCollider>()->SetSize({1, 5, 1});
  engine_.Run(2.0f, kFrame);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f) << "resting on the floor as one unit cube";
  EXPECT_NEAR(crate->transform().position().x, 0.0f, 0.05f);
  EXPECT_EQ(ledge->transform().position(), Vec3(-30, 0.5f, 0));
}

TEST_F(PhysicsTest, AddingABodyAtRunTimeMakesAColliderFallAndReport) {
  GameObject* obstacle = nullptr;
  Load([&](Scene& s) {
    Box(s, "zone", {0, 0, 0}, {4, 4, 4}, true);
    obstacle = Box(s, "obstacle", {0, 0, 0}, {1, 1, 1}, true);
  });
  Frames(10);
  EXPECT_TRUE(log_.empty()) << "two static colliders";
  EXPECT_EQ(obstacle->transform().position().y, 0.0f);
  obstacle->AddComponent<Rigidbody>();
  Step();
  EXPECT_EQ(Count("enter", "zone", "obstacle"), 1);
  EXPECT_EQ(Count("enter", "obstacle", "zone"), 1);
  engine_.Run(1.0f, kFrame);
  const float fallen = obstacle->transform().position().y;
  EXPECT_LT(fallen, -2.5f) << "about g t^2 / 2 = 4.9 m in a second";
  EXPECT_EQ(Count("exit", "zone", "obstacle"), 1);
  // Destroy takes effect at the end of the frame, after that frame's step.
  Destroy(obstacle->GetComponent<Rigidbody>());
  Frames(1);
  const float removedAt = obstacle->transform().position().y;
  EXPECT_LE(removedAt, fallen);
  Frames(30);
  EXPECT_EQ(obstacle->transform().position().y, removedAt) << "without its body it stays put";
}

TEST_F(PhysicsTest, ReleasedKinematicPieceFallsFromRestWhereItWas) {
  struct Slide : Component {
    void Update() override { transform().Translate(Vec3(0.2f, 0, 0), Space::World); }
  };
  Rigidbody* rb = nullptr;
  Load([&](Scene& s) {
    // Something already falling elsewhere, so that the world really steps.
    Body(s, "rider", {100, 0, 0});
    GameObject* piece = Body(s, "piece", {0, 0, 0}, false);
    rb = piece->GetComponent<Rigidbody>();
    rb->isKinematic = true;
    piece->AddComponent<Slide>();
  });
  Frames(30);
  Destroy(rb->gameObject().GetComponent<Slide>());
  Frames(1);
  const Vec3 at = rb->transform().position();
  rb->isKinematic = false;
  Step();
  EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-4f) << "the kinematic motion does not carry over";
  EXPECT_NEAR(rb->velocity().y, -kG * kStep, 1e-3f);
  EXPECT_NEAR(rb->transform().position().x, at.x, 1e-4f);
  EXPECT_LT(rb->transform().position().y, at.y);
}

TEST_F(PhysicsTest, ThrownCarMadeKinematicAgainFollowsItsTransform) {
  Rigidbody* rb = nullptr;
  Load([&](Scene& s) { rb = Body(s, "car", {0, 0, 0})->GetComponent<Rigidbody>(); });
  rb->AddForce({3, 10, 0}, ForceMode::Impulse);
  engine_.Run(0.5f, kFrame);
  ASSERT_GT(rb->transform().position().y, 1.0f);
  rb->transform().SetPositionAndRotation({0, 0, 0}, kQuatIdentity);
  rb->isKinematic = true;
  rb->useGravity = false;
  Frames(30);
  EXPECT_EQ(rb->transform().position(), Vec3(0, 0, 0));
  EXPECT_EQ(rb->velocity(), Vec3(0, 0, 0));
  rb->transform().SetPosition({0, 0, 5});
  Frames(3);
  EXPECT_EQ(rb->transform().position(), Vec3(0, 0, 5));
}

TEST_F(PhysicsTest, MovingADynamicBodyByItsTransformPlacesIt) {
  Rigidbody* rb = nullptr;
  Load([&](Scene& s) { rb = Body(s, "crate", {0, 0, 0})->GetComponent<Rigidbody>(); });
  engine_.Run(0.5f, kFrame);
  const float speed = rb->velocity().y;
  rb->transform().SetPosition({7, 20, 0});
  Step();
  EXPECT_NEAR(rb->transform().position().x, 7.0f, 1e-4f);
  EXPECT_NEAR(rb->transform().position().y, 20.0f + (speed - kG * kStep) * kStep, 1e-3f)
      << "placed there and still falling at its speed";
}

TEST_F(PhysicsTest, MovePositionDrivesAKinematicBodyAtTheNextStep) {
  Rigidbody* rb = nullptr;
  Load([&](Scene& s) {
    rb = Body(s, "panel", {0, 0, 0})->GetComponent<Rigidbody>();
    rb->isKinematic = true;
  });
  rb->MovePosition({1, 2, 3});
  rb->MoveRotation(AngleAxis(90, kVecUp));
  EXPECT_EQ(rb->transform().position(), Vec3(0, 0, 0));
  Step();
  EXPECT_EQ(rb->transform().position(), Vec3(1, 2, 3));
  EXPECT_NEAR(glm::dot(rb->transform().forward(), kVecRight), 1.0f, 1e-5f);
}

// A collapsing car: the car and its rider both get dynamic bodies and fly
// apart; the rider keeps its own path although its parent moves too.
TEST_F(PhysicsTest, RiderAndCarThrownTogetherFlyEachTheirOwnWay) {
  Rigidbody* car = nullptr;
  Rigidbody* rider = nullptr;
  Load([&](Scene& s) {
    car = Body(s, "car", {0, 0, 0})->GetComponent<Rigidbody>();
    rider = Body(s, "rider", {0, 1, 0}, true, &car->transform())->GetComponent<Rigidbody>();
    car->isKinematic = true;
    rider->isKinematic = true;
  });
  Frames(3);
  car->isKinematic = false;
  rider->isKinematic = false;
  car->AddForce({0, 10, 0}, ForceMode::Impulse);
  rider->AddForce({2, 0, 0}, ForceMode::Impulse);
  const long before = engine_.fixedSteps();
  while (engine_.fixedSteps() - before < 25) Frames(1);
  EXPECT_NEAR(car->transform().position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(car->transform().position().y, Rise(10, 25), 0.005f);
  EXPECT_NEAR(rider->transform().position().x, 2 * 25 * kStep, 0.005f);
  EXPECT_NEAR(rider->transform().position().y, 1 + Rise(0, 25), 0.005f);
}

TEST_F(PhysicsTest, DisabledBodyCountsAsAbsent) {
  Rigidbody* rb = nullptr;
  Load([&](Scene& s) {
    Box(s, "zone", {0, 0, 0}, {40, 40, 40}, true);
    rb = Body(s, "crate", {0, 0, 0}, false)->GetComponent<Rigidbody>();
    Listen(&rb->gameObject());
  });
  Step();
  ASSERT_EQ(Count("enter", "zone", "crate"), 1);
  rb->SetEnabled(false);
  const float y = rb->transform().position().y;
  Frames(30);
  EXPECT_EQ(rb->transform().position().y, y) << "no longer falls";
  EXPECT_EQ(rb->gameObject().GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
  rb->transform().SetPosition({100, 0, 0});
  Frames(6);
  EXPECT_EQ(log_.size(), 2u) << "a static collider leaving a static trigger reports nothing";
  rb->SetEnabled(true);
  Frames(6);
  EXPECT_LT(rb->transform().position().y, 0.0f);
}

TEST_F(PhysicsTest, BodyWithoutGravityDriftsAtItsSetVelocity) {
  Rigidbody* rb = nullptr;
  Load([&](Scene& s) { rb = Body(s, "coin", {0, 0, 0})->GetComponent<Rigidbody>(); });
  rb->useGravity = false;
  rb->SetVelocity({1, 0, 0});
  engine_.Run(1.0f, kFrame);
  EXPECT_NEAR(rb->transform().position().x, 1.0f, 0.03f);
  EXPECT_NEAR(rb->transform().position().y, 0.0f, 1e-5f);
}

TEST_F(PhysicsTest, PersistentBodyKeepsFallingAcrossASceneSwitch) {
  Rigidbody* rb = nullptr;
  engine_.scenes().Register("Other", [](Scene& s) { s.CreateObject("ground"); });
  Load([&](Scene& s) {
    rb = Body(s, "sound", {0, 0, 0})->GetComponent<Rigidbody>();
    Box(s, "zone", {0, -50, 0}, {1, 1, 1}, true);
  });
  DontDestroyOnLoad(&rb->gameObject());
  Frames(5);
  engine_.scenes().LoadScene("Other");
  Frames(1);
  ASSERT_EQ(scene().name(), "Other");
  const float y = rb->transform().position().y;
  Frames(10);
  EXPECT_LT(rb->transform().position().y, y);
  EXPECT_EQ(engine_.scenes().persistent().Module<PhysicsWorld>().bodyCount(), 1);
  EXPECT_EQ(engine_.scenes().persistent().Module<PhysicsWorld>().colliderCount(), 1);
}

// Bullet keeps a still kinematic body's pose between steps; a body left still
// for a while and then moved by its transform must still take the new pose.
TEST_F(PhysicsTest, KinematicLiftStillForAWhileThenMovedAwayDropsTheCrate) {
  GameObject* lift = nullptr;
  Rigidbody* crate = nullptr;
  Load([&](Scene& s) {
    lift = s.CreateObject("lift");
    Kinematic(lift);
    lift->transform().SetPosition({0, -0.1f, 0});
    lift->AddComponent<BoxCollider>()->SetSize({4, 0.2f, 4});
    crate = Body(s, "crate", {0, 1, 0}, false)->GetComponent<Rigidbody>();
  });
  engine_.Run(2.0f, kFrame);
  ASSERT_NEAR(crate->transform().position().y, 0.5f, 0.05f) << "resting on the lift";
  lift->transform().SetPosition({10, -0.1f, 0});
  engine_.Run(0.5f, kFrame);
  EXPECT_LT(crate->transform().position().y, 0.0f);
}

// Only colliders whose box changed are handed to Bullet again: a static floor
// still for seconds and then moved, or resized, must still reach it.
TEST_F(PhysicsTest, StaticFloorMovedOrNarrowedAfterAQuietWhileLetsTheCrateFall) {
  for (const bool narrow : {false, true}) {
    SCOPED_TRACE(narrow ? "narrowed" : "moved");
    Engine::Get().scenes().Register("Floor" + std::to_string(narrow), [&](Scene& s) {
      GameObject* floor = s.CreateObject("floor");
      floor->transform().SetPosition({0, -0.5f, 0});
      floor->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
      Body(s, "crate", {0, 2, 0}, false);
    });
    engine_.scenes().LoadImmediately("Floor" + std::to_string(narrow));
    Rigidbody* crate = GameObject::Find("crate")->GetComponent<Rigidbody>();
    GameObject* floor = GameObject::Find("floor");
    engine_.Run(3.0f, kFrame);
    ASSERT_NEAR(crate->transform().position().y, 0.5f, 0.05f) << "resting on the floor";
    if (narrow) {
      floor->GetComponent<BoxCollider>()->SetCenter({20, 0, 0});
    } else {
      floor->transform().SetPosition({20, -0.5f, 0});
    }
    engine_.Run(0.5f, kFrame);
    EXPECT_LT(crate->transform().position().y, 0.0f);
  }
}

}  // namespace
}  // namespace physics_test
