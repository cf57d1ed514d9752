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
  for (Vec3 e : {Vec3(10, 20, 30), Vec3(350, 45, 5), Vec3(0, 270, 60), Vec3(80, 10, 0)}) {
    const Quat q = Euler(e);
    const Quat back = Euler(EulerAngles(q));
    EXPECT_NEAR(std::fabs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(Transform, ParentingKeepsOrMovesTheWorldPose) {
  CoreFixture f;
  f.Load("S", [](Scene&) {});
  GameObject* parent = CreateObject("P");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  GameObject* kept = CreateObject("Kept");
  kept->transform().SetPosition({0, 0, 5});
  kept->transform().SetParent(&parent->transform(), true);
  ExpectVec(kept->transform().position(), {0, 0, 5});
  GameObject* moved = CreateObject("Moved");
  moved->transform().SetLocalPosition({0, 0, 1});
  moved->transform().SetParent(&parent->transform(), false);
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
  ExpectVec(c->transform().position(), {6, 0, 0});
  GameObject* d = CreateObject("D");
  d->transform().SetPosition({0, 10, 0});
  b->transform().SetParent(&d->transform(), false);
  ExpectVec(c->transform().position(), {0, 10, 1});
  b->transform().SetParent(&a->transform(), true);
  ExpectVec(c->transform().position(), {0, 10, 1});
  a->transform().SetPosition({0, 0, 0});
  ExpectVec(c->transform().position(), {-5, 10, 1});
}

}  // namespace
