/*
 * Builds meshes from the shape and track builders and checks their geometry by calculation,
 * without drawing anything. Triangle winding is tested with cross products against the stored
 * normals and, where it applies, against the direction away from the centre. Other tests compare
 * bounds with the stated sizes, follow parts through a merge, and compare one track built whole,
 * in chunks and in its simplified and shadow forms. Track definitions are plain sample lists with
 * an up vector, reused between builds by changing their fields.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/ProceduralMesh.h"
#include "platform/render/TrackMesh.h"

using namespace engine;

namespace {

struct BuilderCase {
  std::string name;
  std::function<Mesh()> build;
  bool convex;  // every face must also look away from the centre
};

// Takes 41 samples along an arc of radius 20, with the angle running from 0 to 2 radians and the
// height from 5 to 9. The up vector leans towards +x by up to 0.3 per unit of height, so the
// shared checks also meet a track that is neither level nor straight.
Mesh SmallTrack() {
  TrackMeshDef def;
  for (int i = 0; i <= 40; ++i) {
    const float a = static_cast<float>(i) * 0.05f;
    // A rising, banking curve high above the ground.
    def.samples.push_back({{std::sin(a) * 20.0f, 5.0f + i * 0.1f, std::cos(a) * 20.0f},
                           glm::normalize(Vec3(std::sin(a) * 0.3f, 1.0f, 0.0f))});
  }
  return BuildTrackMesh(def);
}

// The last field is false where the outward test cannot hold: the torus has inner faces that look
// towards the middle, and the plane's centre lies in the plane itself, which makes the dot product
// 0.
std::vector<BuilderCase> Cases() {
  return {
      {"Box", [] { return ProceduralMesh::Box({1, 2, 3}); }, true},
      {"RoundedBox", [] { return ProceduralMesh::RoundedBox({1, 2, 3}, 0.3f, 3); }, true},
      {"RoundedBoxFullRadius", [] { return ProceduralMesh::RoundedBox({1, 1, 1}, 0.5f, 2); }, true},
      {"Cylinder", [] { return ProceduralMesh::Cylinder(0.5f, 2, 12); }, true},
      {"Cone", [] { return ProceduralMesh::Cone(0.5f, 1, 10); }, true},
      {"Sphere", [] { return ProceduralMesh::Sphere(1.5f, 8, 12); }, true},
      {"Capsule", [] { return ProceduralMesh::Capsule(0.4f, 2, 12); }, true},
      {"Torus", [] { return ProceduralMesh::Torus(2, 0.3f, 16, 8); }, false},
      {"Coin", [] { return ProceduralMesh::Coin(0.5f, 0.12f); }, false},
      {"Star", [] { return ProceduralMesh::Star(1, 0.45f, 0.2f); }, true},
      {"Plane", [] { return ProceduralMesh::Plane(10, 20, 4); }, false},
      {"FacetedSphere", [] { return ProceduralMesh::Facet(ProceduralMesh::Sphere(1, 6, 8)); }, true},
      {"Track", SmallTrack, false},
  };
}

}  // namespace

TEST(ProceduralMesh, EveryBuilderGivesConsistentTrianglesAndUnitNormals) {
  for (const BuilderCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const Mesh m = c.build();
    // An empty mesh would pass the loops below without checking anything.
    ASSERT_GT(m.triangleCount(), 0);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.colors.size(), m.positions.size());
    if (!m.uvs.empty()) {
      ASSERT_EQ(m.uvs.size(), m.positions.size());
    }
    // Has to come before the triangle loop, which uses these indices on the arrays unchecked.
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.positions.size());
    for (const Vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
    const Vec3 centre = m.bounds().center;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                 cc = m.positions[m.indices[t + 2]];
      // The order of the corners decides which way this vector points. A triangle without area
      // gives a zero vector, which fails the strict comparison below as well.
      const Vec3 face = glm::cross(b - a, cc - a);
      // Summing the three corners gives a fair direction on smooth shapes too, where no single
      // vertex normal need match the flat face.
      const Vec3 normals = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] +
                           m.normals[m.indices[t + 2]];
      ASSERT_GT(glm::dot(face, normals), 0.0f) << "triangle " << t / 3 << " faces against its normals";
      if (c.convex) {
        // Compares the face direction with the line from the bounds' centre to the triangle's
        // middle. On the box's +x side both have a positive x, so the product is positive.
        ASSERT_GT(glm::dot(face, (a + b + cc) / 3.0f - centre), 0.0f) << "triangle " << t / 3 << " faces inward";
      }
    }
  }
}

TEST(ProceduralMesh, ShapesHaveTheirStatedSizeAndAxis) {
  struct SizeCase {
    std::string name;
    Mesh mesh;
    Vec3 size;
  };
  // Sizes are full extents. The torus reaches 2 + 0.5 from its axis, so it is 5 across and 1 high;
  // the capsule's 3 includes its round ends.
  const SizeCase cases[] = {
      {"Box", ProceduralMesh::Box({1, 2, 3}), {1, 2, 3}},
      {"RoundedBox", ProceduralMesh::RoundedBox({1, 2, 3}, 0.25f), {1, 2, 3}},
      {"Cylinder along y", ProceduralMesh::Cylinder(0.5f, 3, 16), {1, 3, 1}},
      {"Coin faces along z", ProceduralMesh::Coin(1, 0.2f, 16), {2, 2, 0.2f}},
      {"Capsule", ProceduralMesh::Capsule(0.5f, 3, 16), {1, 3, 1}},
      {"Torus flat in xz", ProceduralMesh::Torus(2, 0.5f, 32, 8), {5, 1, 5}},
      {"Plane facing up", ProceduralMesh::Plane(4, 6), {4, 0, 6}},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Flat facets can fall slightly short of a true circle, hence 3 percent: a size of 3 may be
    // off by about 0.09. The added 1e-4 leaves some room where the size is 0, as in the plane's
    // height.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(c.mesh.bounds().size()[k], c.size[k], 0.03f * c.size[k] + 1e-4f);
    EXPECT_NEAR(glm::length(c.mesh.bounds().center), 0.0f, 1e-4f);
  }
}

TEST(ProceduralMesh, MergeOfFivePartsKeepsEachPartsTrianglesAndTurnsNormals) {
  const Mesh box = ProceduralMesh::Box({1, 1, 1}, {0.5f, 1, 1, 1});
  std::vector<ProceduralMesh::Part> parts;
  for (int i = 0; i < 5; ++i) {
    // Ten units apart, the parts cannot overlap, even the one stretched to 4 wide. The later
    // rotate and scale multiply on the right, so they act about the part's own centre before it is
    // moved.
    Mat4 m = glm::translate(Mat4(1.0f), Vec3(10.0f * i, 0, 0));
    if (i == 1) m = glm::rotate(m, 0.5f * kPi, kVecUp);
    // A negative scale reverses the winding, so Merge has to turn the triangles back for the
    // outward check below to pass.
    if (i == 2) m = glm::scale(m, Vec3(-1, 1, 1));  // mirrored
    if (i == 3) m = glm::scale(m, Vec3(4, 1, 1));   // stretched
    parts.push_back({&box, m, i == 4 ? Vec4(1, 0, 0, 1) : Vec4(1)});
  }
  const Mesh merged = ProceduralMesh::Merge(parts);
  ASSERT_EQ(merged.vertexCount(), 5 * box.vertexCount());
  ASSERT_EQ(merged.triangleCount(), 5 * box.triangleCount());
  const int perPart = box.vertexCount();
  for (size_t t = 0; t < merged.indices.size(); t += 3) {
    // Relies on Merge writing the parts one after another in list order, with equally many
    // triangles each.
    const int part = static_cast<int>(t / 3) / box.triangleCount();
    const Vec3 centre(10.0f * part, 0, 0);
    Vec3 mid(0);
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t i = merged.indices[t + k];
      ASSERT_EQ(static_cast<int>(i) / perPart, part) << "triangle points into another part";
      mid += merged.positions[i] / 3.0f;
    }
    const Vec3 face = glm::cross(merged.positions[merged.indices[t + 1]] - merged.positions[merged.indices[t]],
                                 merged.positions[merged.indices[t + 2]] - merged.positions[merged.indices[t]]);
    // Each box is convex around its own centre, so an outward face must point the same way as the
    // line from there to the triangle's middle.
    EXPECT_GT(glm::dot(face, mid - centre), 0) << "part " << part << " turned inside out";
    EXPECT_GT(glm::dot(face, merged.normals[merged.indices[t]]), 0) << "part " << part;
  }
  // The rotated part's +x face now looks along -z.
  const Vec3 n = merged.normals[perPart + 4];
  // Vertex order within a part is kept too, so vertex 4 of part 1 comes from vertex 4 of the box.
  const Vec3 original = box.normals[4];
  EXPECT_NEAR(glm::length(n - Vec3(glm::rotate(Mat4(1.0f), 0.5f * kPi, kVecUp) * Vec4(original, 0))), 0, 1e-5f);
  // The part's tint multiplies the box's colour channel by channel: (0.5, 1, 1, 1) times (1, 0, 0,
  // 1).
  EXPECT_EQ(merged.colors[4 * perPart], Vec4(0.5f, 0, 0, 1));
  // Part 0 starts at -0.5 and part 4 ends at 40 + 0.5. The stretched part spans 28 to 32 and so
  // does not widen the whole.
  EXPECT_NEAR(merged.bounds().min().x, -0.5f, 1e-5f);
  EXPECT_NEAR(merged.bounds().max().x, 40.5f, 1e-5f);
  EXPECT_NEAR(merged.bounds().max().z, 0.5f, 1e-5f);
}

TEST(ProceduralMesh, ChangingAMeshBumpsItsVersionAndCopiesGetTheirOwnIdentity) {
  Mesh a = ProceduralMesh::Box({1, 1, 1});
  const auto v = a.version();
  a.positions[0].x = 5;
  // The arrays are written directly, so the mesh has to be told before its version and bounds can
  // be expected to follow.
  a.MarkChanged();
  EXPECT_GT(a.version(), v);
  EXPECT_GE(a.bounds().max().x, 5.0f);
  const Mesh b = a;
  EXPECT_NE(a.id(), b.id());
}

TEST(TrackMesh, RailsSitOneGaugeApartAndSupportsReachTheGround) {
  TrackMeshDef def;
  for (int i = 0; i <= 60; ++i) def.samples.push_back({{0, 6, static_cast<float>(i)}, kVecUp});
  def.groundY = -1.0f;
  const Mesh m = BuildTrackMesh(def);
  ASSERT_GT(m.vertexCount(), 0);
  float minX = 1e9f, maxX = -1e9f;
  for (const Vec3& p : m.positions) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  // Either the outer side of a rail or the end of a tie is widest, depending on the definition's
  // defaults.
  EXPECT_NEAR(maxX, std::max(def.gauge * 0.5f + def.railRadius, def.tieSize.x * 0.5f), 1e-3f);
  EXPECT_NEAR(minX, -maxX, 1e-3f);
  EXPECT_NEAR(m.bounds().min().y, def.groundY, 1e-3f);

  // The same line lying on the ground needs no supports.
  for (auto& s : def.samples) s.position.y = def.groundY + 0.5f;
  // At y = -0.5 a support would still bring the lowest point down to -1, so a minimum above that
  // shows none was built.
  EXPECT_GT(BuildTrackMesh(def).bounds().min().y, def.groundY);
}

TEST(TrackMesh, ChunksSplitTheTrackWithoutLosingOrDoublingAPiece) {
  TrackMeshDef def;
  for (int i = 0; i <= 100; ++i) def.samples.push_back({{0, 5, static_cast<float>(i)}, kVecUp});
  const Mesh whole = BuildTrackMesh(def);
  const std::vector<Mesh> chunks = BuildTrackMeshes(def, 30.0f);
  // 100 units cut every 30 give three full chunks and one of 10.
  ASSERT_EQ(chunks.size(), 4u);
  int triangles = 0;
  Vec3 lo(1e9f), hi(-1e9f);
  for (const Mesh& c : chunks) {
    triangles += c.triangleCount();
    lo = glm::min(lo, c.bounds().min());
    hi = glm::max(hi, c.bounds().max());
    // A tie or support at a cut stays whole in one chunk, so a chunk may stick out past its 30
    // units by their thickness.
    EXPECT_LE(c.bounds().size().z, 30.0f + def.tieSize.z + 2.0f * def.supportRadius + 1e-3f);
  }
  // Equal totals together with equal outer bounds show that the cuts neither drop nor repeat
  // pieces.
  EXPECT_EQ(triangles, whole.triangleCount());
  EXPECT_NEAR(glm::length(lo - whole.bounds().min()), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(hi - whole.bounds().max()), 0.0f, 1e-4f);
}

// The far twin and the shadow's outline stand in for the near pieces one to
// one; the outline keeps every tie (the ladder its shadow shows), so it sits
// between the two in triangles.
TEST(TrackMesh, TwinPiecesLineUpWithTheNearOnesAtAFractionOfTheTriangles) {
  TrackMeshDef def;
  for (int i = 0; i <= 120; ++i) def.samples.push_back({{std::sin(i * 0.05f) * 10, 6, static_cast<float>(i)}, kVecUp});
  const std::vector<Mesh> nearPieces = BuildTrackMeshes(def, 40.0f);
  def.shadowCaster = true;
  const std::vector<Mesh> outlinePieces = BuildTrackMeshes(def, 40.0f);
  // The definition is reused, so the outline flag must be cleared before the far form is built.
  def.shadowCaster = false;
  def.simplified = true;
  const std::vector<Mesh> farPieces = BuildTrackMeshes(def, 40.0f);
  struct Twin {
    const char* name;
    const std::vector<Mesh>& pieces;
    float boundsSlack;  // how far the twin's bounds may differ from the near piece's
  } twins[] = {{"far", farPieces, 0.5f}, {"outline", outlinePieces, 0.05f}};
  for (const Twin& twin : twins) {
    // The pieces are compared by index below, so a differing count has to end the test here.
    ASSERT_EQ(nearPieces.size(), twin.pieces.size()) << twin.name;
    for (size_t i = 0; i < nearPieces.size(); ++i) {
      SCOPED_TRACE(std::string(twin.name) + " piece " + std::to_string(i));
      // Whole-number form of "under two thirds": against 900 near triangles a twin must have fewer
      // than 600.
      EXPECT_LT(twin.pieces[i].triangleCount() * 3, nearPieces[i].triangleCount() * 2);
      EXPECT_NEAR(glm::length(twin.pieces[i].bounds().min() - nearPieces[i].bounds().min()), 0.0f, twin.boundsSlack);
      EXPECT_NEAR(glm::length(twin.pieces[i].bounds().max() - nearPieces[i].bounds().max()), 0.0f, twin.boundsSlack);
    }
  }
  for (size_t i = 0; i < nearPieces.size(); ++i) {
    // The far form has a stricter limit, under half: fewer than 450 against 900.
    EXPECT_LT(farPieces[i].triangleCount() * 2, nearPieces[i].triangleCount()) << i;
    EXPECT_GT(outlinePieces[i].triangleCount(), farPieces[i].triangleCount()) << "every tie stays, piece " << i;
  }
}

TEST(ProceduralMesh, MissingNormalsAndColoursAreFilledFromTheTriangles) {
  const Mesh box = ProceduralMesh::Box({1, 2, 3});
  Mesh bare = box;
  bare.normals.clear();
  bare.colors.clear();
  bare.uvs.resize(3);  // the wrong size: dropped
  bare.Complete();
  ASSERT_EQ(bare.normals.size(), box.positions.size());
  // The builder's own normals are the expected answer for those worked out from the triangles.
  for (size_t i = 0; i < box.normals.size(); ++i) EXPECT_NEAR(glm::length(bare.normals[i] - box.normals[i]), 0, 1e-5f);
  // Missing colours become opaque white, one for each vertex.
  EXPECT_EQ(bare.colors, std::vector<Vec4>(box.positions.size(), Vec4(1)));
  EXPECT_TRUE(bare.uvs.empty());
}
