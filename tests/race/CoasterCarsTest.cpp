// The car templates of every coaster: the parts the race and the car itself
// rely on are there and wired.
#include "CarFixture.h"

#include <set>
#include <tuple>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "race/AIBehavior.h"
#include "race/CoasterCarMeshes.h"
#include "race/CoasterDetails.h"
#include "race/TriggerCheck.h"

namespace race_test {
namespace {

// Checks one instantiated car, after its first frame. A fatal check leaves only this function, so
// the caller still goes on to the remaining cars; the trace adds the template's name to each
// failure.
void ExpectCarParts(const PathFollower& car, bool head, const std::string& who) {
  SCOPED_TRACE(who);
  GameObject& root = car.gameObject();
  auto* body = root.GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  // A car on the track is placed by its path, so physics must neither push it nor pull it down.
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(body->useGravity);
  auto* shell = root.GetComponent<BoxCollider>();
  ASSERT_NE(shell, nullptr);
  EXPECT_FALSE(shell->enabled());  // only a thrown car is solid

  // The first child is the leaning body, with the hit box that meets the track triggers.
  ASSERT_GT(root.transform().childCount(), 0);
  ASSERT_TRUE(car.Mainchildobj);
  // The order of children is part of the contract: the leaning body has to be child 0, not merely
  // somewhere below the root.
  EXPECT_EQ(&car.Mainchildobj->transform(), root.transform().GetChild(0));
  auto* hit = car.Mainchildobj->GetComponent<BoxCollider>();
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit->isTrigger());
  EXPECT_EQ(car.Mainchildobj->tag, "Player");

  ASSERT_TRUE(car.RotRef);
  ASSERT_TRUE(car.NormalShader);
  ASSERT_TRUE(car.GhostShader);
  // Just one of the two looks shows at the start. The normal one hangs under the leaning body, so
  // it leans along with it.
  EXPECT_TRUE(car.NormalShader->activeSelf());
  EXPECT_FALSE(car.GhostShader->activeSelf());
  EXPECT_TRUE(car.NormalShader->transform().IsChildOf(car.Mainchildobj->transform()));
  ASSERT_TRUE(car.MeshRend);
  ASSERT_NE(car.MeshRend->filter(), nullptr);
  EXPECT_NE(car.MeshRend->filter()->sharedMesh, nullptr);
  EXPECT_NE(car.mat_1, nullptr);
  EXPECT_NE(car.mat_2, nullptr);
  ASSERT_EQ(car.characters.size(), 2u);
  // Riders must sit below the leaning body as well, or they would stay upright while the car
  // tilts.
  for (const auto& rider : car.characters) {
    ASSERT_TRUE(rider);
    EXPECT_TRUE(rider->transform().IsChildOf(car.Mainchildobj->transform()));
  }
  ASSERT_TRUE(car._gShieldObj);
  // The shield, its pickup effect and the booster are all present but inactive, ready to be
  // switched on during a race.
  EXPECT_FALSE(car._gShieldObj->activeSelf());
  EXPECT_TRUE(car._gShieldObj->GetComponent<MeshRenderer>()->material()->transparent);
  ASSERT_TRUE(car._gShieldCollect);
  EXPECT_FALSE(car._gShieldCollect->gameObject().activeSelf());
  ASSERT_TRUE(car._gAIBoosterObj);
  EXPECT_FALSE(car._gAIBoosterObj->activeSelf());
  EXPECT_NE(car._gAIBoosterObj->GetComponent<ParticleSystem>(), nullptr);
  ASSERT_TRUE(car._gLight);  // found at start

  if (head) {
    // Head and trailer are told apart here: only a trailer has Root and RootDummy, and only a head
    // has trigger zones and steering.
    EXPECT_FALSE(car.Root);
    ASSERT_TRUE(car._gTriggersObj);
    EXPECT_FALSE(car._gTriggersObj->activeSelf());
    std::set<e_TriggerCheck> kinds;
    // The argument true includes inactive objects; the zones' parent has just been found inactive,
    // so without it none would be listed.
    for (TriggerCheck* zone : car._gTriggersObj->GetComponentsInChildren<TriggerCheck>(true)) {
      kinds.insert(zone->m_TriggerCheck);
      auto* box = zone->gameObject().GetComponent<BoxCollider>();
      ASSERT_NE(box, nullptr);
      EXPECT_TRUE(box->isTrigger());
    }
    // A set drops duplicates, so this demands that all four directions occur and no other kind,
    // whatever the number of zones.
    EXPECT_EQ(kinds, (std::set<e_TriggerCheck>{e_TriggerCheck::Front, e_TriggerCheck::Left,
                                                e_TriggerCheck::Right, e_TriggerCheck::Down}));
    auto* steering = root.GetComponent<AIBehavior>();
    ASSERT_NE(steering, nullptr);
    EXPECT_FALSE(steering->enabled());
    // The steering has to point at its own car. A link left on the template or on another copy
    // would steer the wrong one.
    EXPECT_EQ(steering->_parthObj.get(), &car);
  } else {
    ASSERT_TRUE(car.Root);
    ASSERT_TRUE(car.RootDummy);
    EXPECT_TRUE(car.Root->transform().IsChildOf(car.Mainchildobj->transform()));
    EXPECT_FALSE(car._gTriggersObj);
  }
}

TEST_F(CarTest, EveryCoasterTemplateBuildsAWiredCar) {
  const CoasterDetails& catalogue = CoasterDetails::Get();
  ASSERT_FALSE(catalogue.m_Coasters.empty());
  // An empty scene is made live first, so the cars have somewhere to be created.
  Load();
  std::vector<std::pair<PathFollower*, std::string>> heads, trailers;
  for (const Coaster& c : catalogue.m_Coasters) {
    for (bool head : {true, false}) {
      const Template& t = head ? c.CoasterPrefab : c.CoasterTrailer;
      ASSERT_TRUE(t) << c.Name;
      GameObject* go = Instantiate(t);
      auto* car = go->GetComponent<PathFollower>();
      // The car pointers are only collected here; their parts are checked once the whole catalogue
      // has been instantiated, so a single frame serves all of them.
      ASSERT_NE(car, nullptr) << t.name;
      (head ? heads : trailers).push_back({car, t.name});
    }
  }
  // One frame lets the cars' start code run, which is when _gLight is found.
  Frames(1);
  for (const auto& [car, name] : heads) ExpectCarParts(*car, true, name);
  for (const auto& [car, name] : trailers) ExpectCarParts(*car, false, name);
  // No car lamp takes over as the scene's sun.
  EXPECT_EQ(Light::main(), nullptr);
}

// Each body style has its own head car, and each coaster its own colours.
TEST(CoasterCarLooks, ShapesAndColoursDiffer) {
  std::set<std::tuple<int, float, float>> heads;
  for (int shape = 0; shape < 5; ++shape) {
    CoasterLook look;
    look.shape = shape;
    const CoasterCarMeshes m = CoasterCarMeshes::Build(look);
    const Bounds& b = m.headGhost->bounds();
    // Vertex count, height and front end together identify a head car. Two shapes may share one or
    // two of these, but if all three match the set ends up smaller than five.
    heads.insert({m.headGhost->vertexCount(), b.size().y, b.max().z});
    // The small allowance absorbs rounding; a shell longer than kCarLength would reach beyond the
    // room a car is given.
    EXPECT_LE(m.shell->bounds().size().z, CoasterCarMeshes::kCarLength + 1e-4f) << shape;
  }
  EXPECT_EQ(heads.size(), 5u);

  std::set<std::tuple<float, float, float>> colours;
  const auto& coasters = CoasterDetails::Get().m_Coasters;
  for (const Coaster& c : coasters) colours.insert({c.look.body.r, c.look.body.g, c.look.body.b});
  // Compared exactly: if two coasters share the same body red, green and blue, the set comes out
  // smaller than the catalogue.
  EXPECT_EQ(colours.size(), coasters.size());
}

// The coarse twins stand in for far cars, the riders' middle look for riders
// a few units off, the outlines for the cars' shadows: they cover the same
// space as the parts they replace at a fraction of their triangles, the
// outlines at fewer than the coarse twins.
TEST(CoasterCarLooks, CoarseTwinsKeepTheShapeForFewerTriangles) {
  for (int shape = 0; shape < 5; ++shape) {
    CoasterLook look;
    look.shape = shape;
    const CoasterCarMeshes m = CoasterCarMeshes::Build(look);
    const std::pair<const Mesh*, const Mesh*> twins[] = {
        {m.shell.get(), m.shellFar.get()},
        {m.headDetails.get(), m.headDetailsFar.get()},
        {m.trailerDetails.get(), m.trailerDetailsFar.get()},
        {m.riders[0].get(), m.ridersFar[0].get()},
        {m.riders[0].get(), m.ridersMiddle[0].get()},
        {m.ridersMiddle[0].get(), m.ridersFar[0].get()},
        {m.headDetails.get(), m.headDetailsShadow.get()},
        {m.trailerDetails.get(), m.trailerDetailsShadow.get()},
        {m.riders[0].get(), m.riderShadow.get()},
    };
    for (const auto& [full, coarse] : twins) {
      ASSERT_NE(coarse, nullptr) << shape;
      // Equality is allowed for a single part, as a very plain one may have nothing left to drop;
      // the saving is demanded of the whole car further down.
      EXPECT_LE(coarse->triangleCount(), full->triangleCount()) << shape << " " << full->name;
      const Bounds& a = full->bounds();
      const Bounds& b = coarse->bounds();
      for (int axis = 0; axis < 3; ++axis) {
        // Each side of the box may shift by at most 0.03 units. A lower edge at -0.50 may become
        // -0.48 but not -0.45, so swapping the meshes does not visibly change the car's size.
        EXPECT_NEAR(a.min()[axis], b.min()[axis], 0.03f) << shape << " " << full->name << " axis " << axis;
        EXPECT_NEAR(a.max()[axis], b.max()[axis], 0.03f) << shape << " " << full->name << " axis " << axis;
      }
    }
    // Two riders are counted because each car carries two. Only the first rider's mesh is measured
    // and then doubled.
    const int fullCar = m.headDetails->triangleCount() + m.shell->triangleCount() + 2 * m.riders[0]->triangleCount();
    const int coarseCar =
        m.headDetailsFar->triangleCount() + m.shellFar->triangleCount() + 2 * m.ridersFar[0]->triangleCount();
    // The coarse car must cost less than half: for a full car of 1000 triangles, 499 pass and 500
    // fail.
    EXPECT_LT(2 * coarseCar, fullCar) << shape;
    const std::pair<const Mesh*, const Mesh*> shadows[] = {
        {m.headDetailsFar.get(), m.headDetailsShadow.get()},
        {m.trailerDetailsFar.get(), m.trailerDetailsShadow.get()},
        {m.ridersFar[0].get(), m.riderShadow.get()},
    };
    for (const auto& [coarse, outline] : shadows) {
      // Strict here, unlike the pairs above: an outline with as many triangles as the far mesh
      // would save nothing when shadows are drawn.
      EXPECT_LT(outline->triangleCount(), coarse->triangleCount()) << shape << " " << outline->name;
    }
  }
}

}  // namespace
}  // namespace race_test
