// Merging the meshes of static scenery into one mesh on its parent.
#include "CarFixture.h"

#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "race/MeshCombine.h"

namespace race_test {
namespace {

// Five boxes under one parent are spread along x, stretched to different heights and given
// different colours, and one frame then lets the parent's combine component do its work. The
// checks that follow expect a single mesh on the parent that keeps the boxes' world placement and
// their child order, with the children switched off and the parent still active.
TEST_F(CarTest, FiveChildMeshesBecomeOneWorldMeshOnTheParent) {
  GameObject* parent = nullptr;
  std::vector<GameObject*> children;
  const Mesh box = ProceduralMesh::Box({1, 1, 1});
  Load([&](Scene& s) {
    parent = s.CreateObject("Scenery");
    parent->AddComponent<MeshCombine>();
    for (int i = 0; i < 5; ++i) {
      GameObject* child = s.CreateObject("Crate_" + std::to_string(i), &parent->transform());
      child->transform().SetPosition({i * 3.0f, 0, 10});
      child->transform().SetLocalScale({1, 1 + i, 1});  // the tallest reaches y = 2.5
      child->AddComponent<MeshFilter>(std::make_shared<Mesh>(box));
      child->AddComponent<MeshRenderer>(Material::Opaque({0.2f * i, 1, 0, 1}));
      children.push_back(child);
    }
  });
  Frames(1);

  auto* filter = parent->GetComponent<MeshFilter>();
  ASSERT_NE(filter, nullptr);
  ASSERT_NE(filter->sharedMesh, nullptr);
  const Mesh& merged = *filter->sharedMesh;
  EXPECT_EQ(merged.vertexCount(), 5 * box.vertexCount());
  // Box centres run from x = 0 to 4 x 3 = 12, plus half a unit each side; the fifth box's y scale
  // of 5 gives 2.5 up and down.
  EXPECT_LT(glm::distance(merged.bounds().min(), Vec3(-0.5f, -2.5f, 9.5f)), 1e-4f);
  EXPECT_LT(glm::distance(merged.bounds().max(), Vec3(12.5f, 2.5f, 10.5f)), 1e-4f);
  // Each part keeps its own colour in the merged mesh.
  for (int i = 0; i < 5; ++i) {
    // Index i * vertexCount is the first vertex of part i, so this also fails if the parts are
    // merged out of child order.
    EXPECT_EQ(merged.colors[static_cast<size_t>(i * box.vertexCount())], Vec4(0.2f * i, 1, 0, 1)) << i;
  }
  EXPECT_NE(parent->GetComponent<MeshRenderer>(), nullptr);
  EXPECT_TRUE(parent->activeSelf());
  for (GameObject* child : children) EXPECT_FALSE(child->activeSelf()) << child->name;
}

}  // namespace
}  // namespace race_test
