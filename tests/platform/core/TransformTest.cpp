/*
 * Checks rotation maths and the transform hierarchy. The maths tests compare the engine's
 * functions with a second way of computing the same result. The hierarchy tests build small parent
 * chains in an empty scene, read some poses so that they are cached, change an ancestor and read
 * again: a stale cache shows only in that order. Positions are chosen so the expected values can
 * be worked out by hand.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"

using namespace engine;

namespace {

void ExpectVec(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Transform, AxesFollowTheRotation) {
  struct Case {
    Vec3 euler, forward, up, right;
  };
  // The angles are degrees about x, y and z. A yaw of 90 swings forward from +z to +x and right
  // from +x to -z; a pitch of -90 raises forward to +y.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
      {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
      {{-90, 0, 0}, {0, 1, 0}, {0, 0, -1}, {1, 0, 0}},
      {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
  };
  CoreFixture f;
  f.Load("S", [](Scene&) {});
  GameObject* go = CreateObject("X");
  for (const auto& c : cases) {
    go->transform().SetEulerAngles(c.euler);
    ExpectVec(go->transform().forward(), c.forward);
    ExpectVec(go->transform().up(), c.up);
    ExpectVec(go->transform().right(), c.right);
  }
}

TEST(Transform, EulerAnglesRoundTrip) {
  for (Vec3 e : {Vec3(10, 20, 30), Vec3(350, 45, 5), Vec3(0, 270, 60), Vec3(80, 10, 0), Vec3(0, 123, 0)}) {
    const Quat q = Euler(e);
    const Quat back = Euler(EulerAngles(q));
    // A quaternion and its negative are the same turn, hence the absolute value: 1 means equal
    // rotations. The angles themselves are not compared, since different triples can describe one
    // rotation.
    EXPECT_NEAR(std::fabs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(Transform, TurnAboutUpAloneIsTheThreeTurnsComposed) {
  for (float yaw : {0.0f, 37.0f, 180.0f, 270.0f, -90.0f}) {
    // The rightmost turn applies first: roll, then pitch, then yaw. The two zero turns are
    // identities, so yaw alone must give the same result.
    const Quat composed = glm::angleAxis(glm::radians(yaw), kVecUp) * glm::angleAxis(0.0f, kVecRight) *
                          glm::angleAxis(0.0f, kVecForward);
    EXPECT_NEAR(std::fabs(glm::dot(Euler(0, yaw, 0), composed)), 1.0f, 1e-6f) << yaw;
  }
}

TEST(Transform, YawAloneIsTheYawOfAllThreeAngles) {
  // Gimbal lock (pitch 90) folds the roll into the yaw; both must fold alike.
  for (Vec3 e : {Vec3(10, 20, 30), Vec3(350, 200, 5), Vec3(90, 30, 40), Vec3(270, 10, 0), Vec3(0, 359.99f, 0)}) {
    const Quat q = Euler(e) * 1.7f;  // not unit length, as a blended rotation may be
    // Exact equality, not a tolerance: the yaw-only function has to arrive at the very same float
    // as the full conversion.
    EXPECT_EQ(EulerAngleY(q), EulerAngles(q).y) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(Transform, YawOfADirectionIsTheYawOfEveryRotationLookingAlongIt) {
  // Upright, slightly tilted and almost sideways. The up vector only decides the roll about the
  // forward axis, so none of them may change the yaw.
  const Vec3 ups[] = {kVecUp, glm::normalize(Vec3(0.3f, 1, -0.2f)), glm::normalize(Vec3(1, 0.1f, 0))};
  for (Vec3 forward : {Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(-0.2f, 0.3f, -4), Vec3(3, -2, 0.5f), Vec3(0, 0.2f, -1),
                       Vec3(-1e-3f, 0, 1)}) {
    for (const Vec3& up : ups) {
      // The directions are not unit length, so the result may depend only on the ratio of x to z.
      // For (-0.001, 0, 1) it is about 359.94, not -0.06, to stay in the range checked below.
      const float yaw = EulerYaw(forward);
      const float expected = EulerAngleY(LookRotation(forward, up));
      // The difference is taken around the circle, so yaws just either side of 0 count as close.
      EXPECT_NEAR(std::fabs(DeltaAngle(yaw, expected)), 0.0f, 1e-3f)
          << forward.x << "," << forward.y << "," << forward.z << " up " << up.x << "," << up.y << "," << up.z;
      EXPECT_GE(yaw, 0.0f);
      EXPECT_LT(yaw, 360.0f);
    }
  }
}

TEST(Transform, YawRotationIsTheEulerTurnByTheYawQuaternionSignIncluded) {
  // Every quadrant, the axes themselves, and headings a hair off them.
  for (float deg : {0.0f, 1e-3f, 0.5f, 45.0f, 89.9f, 90.0f, 135.0f, 179.99f, 180.0f, 180.01f, 200.0f, 269.0f, 270.0f,
                    300.0f, 359.5f, 359.999f}) {
    for (float rise : {0.0f, -0.7f, 2.0f}) {
      const float a = glm::radians(deg);
      // Horizontal length 3 and a varying rise: neither may influence the heading.
      const Vec3 forward(3 * std::sin(a), rise, 3 * std::cos(a));
      const Quat want = Euler(0, EulerYaw(forward), 0);
      const Quat got = YawRotation(forward);
      // Components are compared directly, without the absolute value used elsewhere, so the
      // negated quaternion fails here although it describes the same turn.
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], want[k], 2e-6f) << deg << " rise " << rise << " k " << k;
    }
  }
}

// The exact spherical blend, worked in double precision.
Quat ExactSlerp(const Quat& a, const Quat& b, double t) {
  double c = glm::dot(glm::dquat(a), glm::dquat(b));
  // A negative dot product means b is on the far side; negating it picks the shorter way to the
  // same rotation.
  const double side = c < 0 ? -1 : 1;
  // Rounding can push the product of two unit quaternions slightly above 1, where acos has no
  // result.
  c = std::min(1.0, c * side);
  const double angle = std::acos(c);
  // The weights below divide by the sine of the angle, which goes to zero as the ends meet.
  if (angle < 1e-9) return a;
  // At t = 0 the weights are 1 and 0, at t = 1 they are 0 and side. Halfway along a 60 degree
  // angle both are sin 30 / sin 60, about 0.577.
  const double w0 = std::sin((1 - t) * angle) / std::sin(angle);
  const double w1 = side * std::sin(t * angle) / std::sin(angle);
  return Quat(glm::dquat(a) * w0 + glm::dquat(b) * w1);
}

TEST(Transform, SlerpFollowsTheArcForSmallAndWideTurnsAlike) {
  const Quat from = glm::normalize(Quat(0.9f, 0.1f, -0.3f, 0.2f));
  const Vec3 axis = glm::normalize(Vec3(0.3f, 1, -0.5f));
  // Turns from a hair to past half a circle, either sign of the far end.
  for (float turn : {0.0f, 1e-4f, 0.01f, 0.5f, 3.0f, 7.2f, 7.3f, 20.0f, 32.4f, 32.5f, 60.0f, 72.0f, 74.0f, 110.0f, 179.0f}) {
    for (float side : {1.0f, -1.0f}) {
      // The angle between two quaternions is half the turn, so even a turn of 179 gives 89.5
      // degrees and a dot product just above zero. The sign of side therefore decides whether the
      // blend has to flip the far end.
      const Quat to = AngleAxis(turn, axis) * from * side;
      for (float t : {0.0f, 0.05f, 0.175f, 0.5f, 0.9f, 1.0f}) {
        const Quat got = Slerp(from, to, t);
        const Quat want = ExactSlerp(from, to, t);
        for (int k = 0; k < 4; ++k) {
          // The bound is only a few float rounding steps near 1, so a coarse approximation of the
          // arc would not pass.
          EXPECT_NEAR(got[k], want[k], 3e-7f) << "turn " << turn << " side " << side << " t " << t << " k " << k;
        }
      }
    }
  }
  // The blend of two equal ends must return them bit for bit, without rounding drift.
  EXPECT_EQ(Slerp(from, from, 0.3f), from) << "no turn, no change";
  const Quat to = AngleAxis(10, axis) * from;
  EXPECT_EQ(Slerp(from, to, -1), Slerp(from, to, 0)) << "t is clamped";
  EXPECT_EQ(Slerp(from, to, 2), Slerp(from, to, 1));
}

TEST(Transform, ParentingKeepsOrMovesTheWorldPose) {
  CoreFixture f;
  f.Load("S", [](Scene&) {});
  GameObject* parent = CreateObject("P");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  GameObject* kept = CreateObject("Kept");
  kept->transform().SetPosition({0, 0, 5});
  // With true the world pose is held, so the local pose has to be recomputed against the moved and
  // turned parent.
  kept->transform().SetParent(&parent->transform(), true);
  ExpectVec(kept->transform().position(), {0, 0, 5});
  GameObject* moved = CreateObject("Moved");
  moved->transform().SetLocalPosition({0, 0, 1});
  moved->transform().SetParent(&parent->transform(), false);
  // With false the local (0, 0, 1) is kept. The parent's yaw of 90 turns it to +x, and the
  // parent's position adds 10, giving 11.
  ExpectVec(moved->transform().position(), {11, 0, 0});
  parent->transform().SetPosition({0, 0, 0});
  ExpectVec(moved->transform().position(), {1, 0, 0});  // children follow their parent
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
  CoreFixture f;
  f.Load("S", [](Scene&) {});
  GameObject* go = CreateObject("Cam");
  go->transform().SetPosition({0, 5, -10});
  go->transform().LookAt({0, 5, 0});
  ExpectVec(go->transform().forward(), {0, 0, 1});
  // The target now lies 10 along x at the same height and depth, so forward must swing from +z to
  // +x.
  go->transform().LookAt({10, 5, -10});
  ExpectVec(go->transform().forward(), {1, 0, 0});
}

}  // namespace

namespace {

// The world pose is cached; every way of moving an ancestor must reach the
// descendants, including moves made while their cache is already stale.
TEST(Transform, DescendantsFollowEveryKindOfAncestorMove) {
  CoreFixture f;
  f.Load("S", [](Scene&) {});
  GameObject* a = CreateObject("A");
  GameObject* b = CreateObject("B", &a->transform());
  GameObject* c = CreateObject("C", &b->transform());
  c->transform().SetLocalPosition({0, 0, 1});
  ExpectVec(c->transform().position(), {0, 0, 1});
  a->transform().SetPosition({5, 0, 0});
  a->transform().SetEulerAngles({0, 90, 0});  // a second move before anything is read
  // The yaw of 90 turns c's offset (0, 0, 1) to (1, 0, 0), and a's position adds 5 to x.
  ExpectVec(c->transform().position(), {6, 0, 0});
  GameObject* d = CreateObject("D");
  d->transform().SetPosition({0, 10, 0});
  // b's own local pose is still neutral, so under d the chain gives d's (0, 10, 0) plus c's (0, 0,
  // 1).
  b->transform().SetParent(&d->transform(), false);
  ExpectVec(c->transform().position(), {0, 10, 1});
  // Going back under the turned a while keeping the world pose: b gets a new local pose and c must
  // not move.
  b->transform().SetParent(&a->transform(), true);
  ExpectVec(c->transform().position(), {0, 10, 1});
  // a goes from x = 5 to 0, so c shifts by -5 with it; the turn of a is unchanged.
  a->transform().SetPosition({0, 0, 0});
  ExpectVec(c->transform().position(), {-5, 10, 1});
}

// A parent's move walks only the children whose pose was ever computed; the
// others, a child that went and one moved to another parent must still end
// up where they belong.
TEST(Transform, ChildrenFollowTheirParentWhateverWasReadOrWentBefore) {
  CoreFixture f;
  f.Load("S", [](Scene&) {});
  GameObject* p = CreateObject("P");
  GameObject* read = CreateObject("Read", &p->transform());
  GameObject* unread = CreateObject("Unread", &p->transform());
  GameObject* leaving = CreateObject("Leaving", &p->transform());
  GameObject* moving = CreateObject("Moving", &p->transform());
  for (GameObject* c : {read, unread, leaving, moving}) c->transform().SetLocalPosition({0, 1, 0});
  ExpectVec(read->transform().position(), {0, 1, 0});
  ExpectVec(leaving->transform().position(), {0, 1, 0});
  ExpectVec(moving->transform().position(), {0, 1, 0});
  // Only read is looked at inside the loop. unread goes through all three moves without its pose
  // being asked for, and its first read afterwards must give the last position, x = 3.
  for (int i = 1; i <= 3; ++i) {
    p->transform().SetPosition({static_cast<float>(i), 0, 0});
    ExpectVec(read->transform().position(), {static_cast<float>(i), 1, 0});
  }
  ExpectVec(unread->transform().position(), {3, 1, 0});
  // leaving has a computed pose when it goes, so its parent must stop following it without
  // disturbing the other children.
  Destroy(leaving);
  GameObject* q = CreateObject("Q");
  // The local (0, 1, 0) is kept and q stands at the origin, so the world position is the same
  // while the parent differs.
  moving->transform().SetParent(&q->transform(), false);
  ExpectVec(moving->transform().position(), {0, 1, 0});
  // Completes the deferred destruction, so that the next move of p happens with the child gone.
  f.Frames(1);
  p->transform().SetPosition({0, 0, 5});
  ExpectVec(read->transform().position(), {0, 1, 5});
  ExpectVec(unread->transform().position(), {0, 1, 5});
  ExpectVec(moving->transform().position(), {0, 1, 0});  // its old parent's move is not its own
  q->transform().SetPosition({0, -4, 0});
  // q's -4 plus the local offset of 1.
  ExpectVec(moving->transform().position(), {0, -3, 0});
}

// World rotations are cached like the matrix: each case reads some part of the
// chain (rotation or matrix, at some depth), moves an ancestor, and the
// grandchild's rotation must be the fresh product of the whole chain.
TEST(Transform, CachedWorldRotationFollowsAncestorMovesWhateverWasReadBefore) {
  enum class Read { Nothing, ChildRotation, ChildMatrix, MiddleRotation, MiddleMatrix };
  struct Case {
    const char* label;
    Read before;
    bool moveRoot;  // else the middle one turns
  };
  const Case cases[] = {
      {"nothing read, root turns", Read::Nothing, true},
      {"child rotation read, root turns", Read::ChildRotation, true},
      {"child matrix read, root turns", Read::ChildMatrix, true},
      {"middle rotation read, root turns", Read::MiddleRotation, true},
      {"middle matrix read, root turns", Read::MiddleMatrix, true},
      {"child rotation read, middle turns", Read::ChildRotation, false},
      {"middle matrix read, middle turns", Read::MiddleMatrix, false},
  };
  CoreFixture f;
  f.Load("S", [](Scene&) {});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    GameObject* a = CreateObject("A");
    GameObject* b = CreateObject("B", &a->transform());
    GameObject* c = CreateObject("C", &b->transform());
    b->transform().SetLocalEulerAngles({0, 30, 0});
    c->transform().SetLocalEulerAngles({20, 0, 0});
    (void)c->transform().rotation();
    switch (k.before) {
      case Read::Nothing: break;
      case Read::ChildRotation: (void)c->transform().rotation(); break;
      case Read::ChildMatrix: (void)c->transform().localToWorldMatrix(); break;
      case Read::MiddleRotation: (void)b->transform().rotation(); break;
      case Read::MiddleMatrix: (void)b->transform().localToWorldMatrix(); break;
    }
    // A turn of the root must reach two levels down, a turn of the middle object only one.
    Transform& moved = k.moveRoot ? a->transform() : b->transform();
    moved.Rotate(Vec3(0, 0, 45), Space::World);
    (void)b->transform().rotation();
    moved.Rotate(Vec3(0, 60, 0), Space::World);  // a second turn after a read in between
    // Built from local rotations alone, so no cached world rotation can slip into the expected
    // value; it is normalized after each product to keep rounding from adding up.
    const Quat fresh = glm::normalize(
        glm::normalize(a->transform().localRotation() * b->transform().localRotation()) *
        c->transform().localRotation());
    const Quat cached = c->transform().rotation();
    EXPECT_NEAR(std::fabs(glm::dot(cached, fresh)), 1.0f, 1e-6f);
    // The third column of the world matrix is where the local z axis ends up. At unit scale that
    // is forward, so this checks that the rotation and the matrix agree after the moves.
    ExpectVec(c->transform().forward(), Vec3(c->transform().localToWorldMatrix()[2]));
  }
}

// The parent's inverse matrix is kept between placements of its children; a
// parent that moved, turned or scaled in between must not hand out the old one.
TEST(Transform, PlacingAChildInWorldSpaceFollowsEveryParentChangeInBetween) {
  struct Case {
    const char* label;
    Vec3 moveBy, turnBy, scale;
  };
  const Case cases[] = {
      {"still parent", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
      {"parent moved", {3, -2, 7}, {0, 0, 0}, {1, 1, 1}},
      {"parent turned", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}},
      {"parent scaled", {0, 0, 0}, {0, 0, 0}, {2, 2, 2}},
      {"all three", {1, 1, 1}, {30, 0, 45}, {0.5f, 0.5f, 0.5f}},
  };
  CoreFixture f;
  f.Load("S", [](Scene&) {});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    GameObject* p = CreateObject("P");
    p->transform().SetPosition({1, 2, 3});
    GameObject* c = CreateObject("C", &p->transform());
    // Placing the child in world space needs the parent's inverse, so this first placement gets it
    // computed before the parent changes.
    c->transform().SetPosition({4, 5, 6});
    ExpectVec(c->transform().position(), {4, 5, 6});
    p->transform().Translate(k.moveBy, Space::World);
    p->transform().Rotate(k.turnBy, Space::World);
    p->transform().SetLocalScale(k.scale);
    // Must use the inverse of the changed parent. With scale 2 and the parent at (1, 2, 3), the
    // right local position is (-2.5, 3, -0.5); the old inverse would give (-5, 6, -1), which lands
    // at (-9, 14, 1).
    c->transform().SetPosition({-4, 8, 2});
    ExpectVec(c->transform().position(), {-4, 8, 2});
    // An object's own position, seen in its own space, is the origin; this goes through the
    // child's inverse as well.
    ExpectVec(c->transform().InverseTransformPoint(c->transform().position()), {0, 0, 0});
    // Both at once lands where the two one after the other do, exactly.
    GameObject* twin = CreateObject("T", &p->transform());
    const Quat q = Euler(10, 200, 30);
    c->transform().SetPosition({7, -1, 3});
    c->transform().SetRotation(q);
    twin->transform().SetPositionAndRotation({7, -1, 3}, q);
    // Local values are compared without tolerance, so the combined call has to give exactly the
    // floats of the two separate ones, under a turned and scaled parent too.
    EXPECT_EQ(twin->transform().localPosition(), c->transform().localPosition());
    EXPECT_EQ(twin->transform().localRotation(), c->transform().localRotation());
  }
}

}  // namespace
