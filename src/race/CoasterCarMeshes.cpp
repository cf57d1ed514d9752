#include "race/CoasterCarMeshes.h"

#include <algorithm>
#include <deque>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Mesh.h"
#include "platform/render/ProceduralMesh.h"
#include "race/Coaster.h"

using engine::Mat4;
using engine::Mesh;
using engine::ProceduralMesh;
using engine::Vec3;
using engine::Vec4;

namespace {

enum Shape { kRounded = 0, kWedge = 1, kBullet = 2, kBoxy = 3, kRocket = 4 };

// Pose of a part in car space: moved to p, turned by Euler degrees, then scaled.
Mat4 At(const Vec3& p, const Vec3& euler = Vec3(0), const Vec3& scale = Vec3(1)) {
  return glm::translate(Mat4(1.0f), p) * glm::mat4_cast(engine::Euler(euler)) * glm::scale(Mat4(1.0f), scale);
}

// Turns a y-axis shape (cylinder, cone, capsule) to lie along +z or along x.
const Vec3 kAlongZ{90, 0, 0};
const Vec3 kAlongX{0, 0, 90};

Vec4 Shade(const Vec4& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

const Vec4 kLamp{1.0f, 0.95f, 0.6f, 1};
const Vec4 kGold{1.0f, 0.8f, 0.2f, 1};
const Vec4 kInk{0.08f, 0.08f, 0.1f, 1};

// Meshes kept alive until they are merged into one.
class Parts {
 public:
  void Add(Mesh mesh, const Mat4& at, const Vec4& tint = Vec4(1)) {
    store_.push_back(std::move(mesh));
    parts_.push_back({&store_.back(), at, tint});
  }
  void Add(const Parts& other, const Vec4& tint = Vec4(1)) {
    for (const auto& p : other.parts_) parts_.push_back({p.mesh, p.toWorld, p.tint * tint});
  }
  std::shared_ptr<Mesh> Merge(const char* name) const {
    auto mesh = std::make_shared<Mesh>(ProceduralMesh::Merge(parts_));
    mesh->name = name;
    return mesh;
  }

 private:
  std::deque<Mesh> store_;
  std::vector<ProceduralMesh::Part> parts_;
};

// The parts of `a`, then those of `b` tinted by `tint`; it points into both,
// which must outlive it.
Parts Joined(const Parts& a, const Parts& b, const Vec4& tint = Vec4(1)) {
  Parts p;
  p.Add(a);
  p.Add(b, tint);
  return p;
}

// How finely a part is built: Full for the cars seen up close, Coarse for
// the stand-ins (far cars, and every car's shadow): half the sides or
// fewer, the smallest parts left out. Middle is for the riders as the
// chase camera sees them, a few units off: three quarters of the sides.
enum class Detail { Full, Middle, Coarse };

// Sides of a round part: the full count, three quarters of it, or half of
// it (at least 4).
int Sides(int full, Detail d) {
  switch (d) {
    case Detail::Full: return full;
    case Detail::Middle: return std::max(4, full * 3 / 4);
    default: return std::max(4, full / 2);
  }
}

Parts Shell(int shape, Detail d) {
  Parts p;
  const int bevel = d == Detail::Full ? 3 : 1;
  switch (shape) {
    case kWedge:
      p.Add(ProceduralMesh::RoundedBox({0.9f, 0.22f, 0.64f}, 0.05f, bevel), At({0, 0.21f, 0}));
      p.Add(ProceduralMesh::RoundedBox({0.9f, 0.16f, 0.36f}, 0.05f, bevel), At({0, 0.36f, -0.14f}));
      break;
    case kBullet:
      p.Add(ProceduralMesh::Capsule(0.16f, 0.66f, Sides(16, d)), At({0, 0.26f, 0}, kAlongZ, {2.8f, 1, 1}));
      break;
    case kBoxy:
      p.Add(ProceduralMesh::Facet(ProceduralMesh::Box({0.9f, 0.3f, 0.64f})), At({0, 0.25f, 0}));
      break;
    case kRocket:
      p.Add(ProceduralMesh::Cylinder(0.155f, 0.64f, Sides(16, d)), At({0, 0.26f, 0}, kAlongZ, {2.9f, 1, 1}));
      break;
    default:
      p.Add(ProceduralMesh::RoundedBox({0.9f, 0.3f, 0.64f}, 0.12f, bevel), At({0, 0.25f, 0}));
      break;
  }
  return p;
}

// The running gear's outline for the shadow map, whose texels are some
// ten centimetres wide: plain boxes where the car has small roundings,
// four-sided wheels, bars and posts, the parts where the car has them.
Parts RunningOutline() {
  Parts p;
  p.Add(ProceduralMesh::Box({0.82f, 0.06f, 0.6f}), At({0, 0.07f, 0}));
  for (float z : {-0.2f, 0.2f}) {
    p.Add(ProceduralMesh::Box({1.0f, 0.04f, 0.05f}), At({0, 0.03f, z}));
    for (float x : {-0.5f, 0.5f}) p.Add(ProceduralMesh::Cylinder(0.065f, 0.05f, 4), At({x, 0.02f, z}, kAlongX));
  }
  p.Add(ProceduralMesh::Box({0.92f, 0.035f, 0.62f}), At({0, 0.22f, 0}));
  p.Add(ProceduralMesh::Box({0.76f, 0.22f, 0.07f}), At({0, 0.5f, -0.26f}));
  p.Add(ProceduralMesh::Box({0.76f, 0.05f, 0.3f}), At({0, 0.415f, -0.08f}));
  p.Add(ProceduralMesh::Box({0.74f, 0.044f, 0.044f}), At({0, 0.56f, 0.12f}));
  for (float x : {-0.36f, 0.36f}) p.Add(ProceduralMesh::Box({0.04f, 0.16f, 0.04f}), At({x, 0.48f, 0.12f}));
  p.Add(ProceduralMesh::Box({0.7f, 0.08f, 0.06f}), At({0, 0.16f, -0.34f}));
  return p;
}

// Chassis, bogies with wheels, stripe, seat and lap bar: what every car has.
Parts Running(const CoasterLook& look, Detail d) {
  Parts p;
  const bool full = d == Detail::Full;
  // The running gear's roundings are a few pixels wide even up close: one
  // bevel step shows them as well as more would.
  const int bevel = 1;
  const Vec4 tyre = Shade(look.accent, 0.6f);
  p.Add(ProceduralMesh::RoundedBox({0.82f, 0.06f, 0.6f}, 0.02f, bevel, look.accent), At({0, 0.07f, 0}));
  for (float z : {-0.2f, 0.2f}) {
    p.Add(ProceduralMesh::Box({1.0f, 0.04f, 0.05f}, look.accent), At({0, 0.03f, z}));
    for (float x : {-0.5f, 0.5f}) {
      p.Add(ProceduralMesh::Cylinder(0.065f, 0.05f, Sides(12, d), tyre), At({x, 0.02f, z}, kAlongX));
      if (full) p.Add(ProceduralMesh::Cylinder(0.03f, 0.06f, 8, look.trim), At({x, 0.02f, z}, kAlongX));
    }
  }
  p.Add(ProceduralMesh::Box({0.92f, 0.035f, 0.62f}, look.trim), At({0, 0.22f, 0}));
  p.Add(ProceduralMesh::RoundedBox({0.76f, 0.22f, 0.07f}, 0.03f, bevel, look.trim), At({0, 0.5f, -0.26f}));
  p.Add(ProceduralMesh::RoundedBox({0.76f, 0.05f, 0.3f}, 0.02f, bevel, Shade(look.accent, 1.3f)),
        At({0, 0.415f, -0.08f}));
  p.Add(ProceduralMesh::Cylinder(0.022f, 0.74f, Sides(8, d), kGold), At({0, 0.56f, 0.12f}, kAlongX));
  for (float x : {-0.36f, 0.36f}) {
    p.Add(ProceduralMesh::Cylinder(0.02f, 0.16f, Sides(8, d), kGold), At({x, 0.48f, 0.12f}));
  }
  p.Add(ProceduralMesh::RoundedBox({0.7f, 0.08f, 0.06f}, 0.03f, bevel, look.accent), At({0, 0.16f, -0.34f}));
  return p;
}

void Headlights(Parts& p, float x, float y, float z, Detail d) {
  const int rings = d == Detail::Full ? 6 : 3;
  for (float side : {-x, x}) p.Add(ProceduralMesh::Sphere(0.055f, rings, Sides(10, d), kLamp), At({side, y, z}));
}

// The front of a head car: each shape has its own face.
Parts Nose(const CoasterLook& look, Detail d) {
  Parts p;
  const bool full = d == Detail::Full;
  switch (look.shape) {
    case kWedge:
      p.Add(ProceduralMesh::Box({0.9f, 0.05f, 0.36f}, look.body), At({0, 0.33f, 0.24f}, {31, 0, 0}));
      p.Add(ProceduralMesh::RoundedBox({0.6f, 0.1f, 0.16f}, 0.04f, 2, look.trim), At({0, 0.17f, 0.4f}));
      for (float x : {-0.3f, 0.3f}) {
        p.Add(ProceduralMesh::Box({0.12f, 0.05f, 0.04f}, kLamp), At({x, 0.25f, 0.36f}));
      }
      break;
    case kBullet:
      p.Add(ProceduralMesh::Cone(0.16f, 0.3f, Sides(16, d), look.body), At({0, 0.26f, 0.47f}, kAlongZ, {2.8f, 1, 1}));
      p.Add(ProceduralMesh::Sphere(0.045f, full ? 6 : 3, Sides(10, d), look.trim), At({0, 0.26f, 0.61f}));
      Headlights(p, 0.22f, 0.31f, 0.38f, d);
      break;
    case kBoxy:
      p.Add(ProceduralMesh::Box({0.78f, 0.2f, 0.05f}, kInk), At({0, 0.25f, 0.335f}));
      for (float y : {0.2f, 0.25f, 0.3f}) {
        p.Add(ProceduralMesh::Box({0.7f, 0.025f, 0.02f}, look.trim), At({0, y, 0.36f}));
      }
      for (float x : {-0.36f, 0.36f}) {
        p.Add(ProceduralMesh::Box({0.12f, 0.09f, 0.04f}, kLamp), At({x, 0.3f, 0.34f}));
      }
      for (float z : {-0.32f, 0.32f}) p.Add(ProceduralMesh::Box({0.94f, 0.05f, 0.05f}, look.trim), At({0, 0.41f, z}));
      for (float x : {-0.45f, 0.45f}) p.Add(ProceduralMesh::Box({0.05f, 0.05f, 0.68f}, look.trim), At({x, 0.41f, 0}));
      p.Add(ProceduralMesh::Box({0.96f, 0.07f, 0.08f}, look.accent), At({0, 0.13f, 0.36f}));
      break;
    case kRocket:
      p.Add(ProceduralMesh::Cone(0.155f, 0.34f, Sides(16, d), look.body), At({0, 0.26f, 0.49f}, kAlongZ, {2.9f, 1, 1}));
      p.Add(ProceduralMesh::Sphere(0.04f, full ? 6 : 3, Sides(10, d), look.trailerAlt), At({0, 0.26f, 0.65f}));
      for (float side : {-1.0f, 1.0f}) {
        p.Add(ProceduralMesh::Box({0.04f, 0.24f, 0.2f}, look.trim), At({side * 0.44f, 0.4f, -0.22f}, {0, 0, -20 * side}));
      }
      p.Add(ProceduralMesh::Box({0.04f, 0.22f, 0.22f}, look.trim), At({0, 0.52f, -0.24f}));
      p.Add(ProceduralMesh::Cylinder(0.09f, 0.12f, Sides(12, d), look.accent), At({0, 0.26f, -0.38f}, kAlongZ));
      p.Add(ProceduralMesh::Cylinder(0.06f, 0.02f, Sides(12, d), kLamp), At({0, 0.26f, -0.445f}, kAlongZ));
      break;
    default:
      p.Add(ProceduralMesh::Sphere(0.12f, full ? 8 : 4, Sides(14, d), look.trim),
            At({0, 0.2f, 0.33f}, Vec3(0), {3.2f, 0.8f, 1}));
      Headlights(p, 0.27f, 0.3f, 0.32f, d);
      p.Add(ProceduralMesh::Star(0.09f, 0.04f, 0.03f, 5, kGold), At({0, 0.48f, 0.3f}));
      break;
  }
  return p;
}

struct RiderLook {
  Vec4 shirt, hair, skin;
};

const RiderLook kRiderColours[CoasterCarMeshes::kRiderLooks] = {
    {{0.95f, 0.45f, 0.2f, 1}, {0.4f, 0.25f, 0.12f, 1}, {1.0f, 0.84f, 0.7f, 1}},
    {{0.15f, 0.75f, 0.7f, 1}, {0.12f, 0.1f, 0.1f, 1}, {0.85f, 0.62f, 0.45f, 1}},
    {{0.6f, 0.35f, 0.9f, 1}, {0.98f, 0.85f, 0.4f, 1}, {0.6f, 0.4f, 0.28f, 1}},
    {{1.0f, 0.85f, 0.2f, 1}, {0.85f, 0.35f, 0.15f, 1}, {1.0f, 0.8f, 0.75f, 1}},
};

// A convex part of a figure: an ellipsoid by its centre and half-axes.
struct Solid {
  Vec3 centre, half;
};

// Drops the triangles whose three corners lie deep inside one solid (within
// nine tenths of its half-axes, deeper than its faceted surface dips between
// corners): a solid is convex, so such a triangle is wholly inside it and
// hidden from every side. Corners no triangle uses any more go too.
void DropHidden(Mesh& mesh, std::initializer_list<Solid> solids) {
  const auto deepIn = [](const Solid& s, const Vec3& p) {
    const Vec3 q = (p - s.centre) / s.half;
    return glm::dot(q, q) < 0.81f;
  };
  std::vector<std::uint32_t> kept;
  kept.reserve(mesh.indices.size());
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const Vec3& a = mesh.positions[mesh.indices[t]];
    const Vec3& b = mesh.positions[mesh.indices[t + 1]];
    const Vec3& c = mesh.positions[mesh.indices[t + 2]];
    bool hidden = false;
    for (const Solid& s : solids) hidden = hidden || (deepIn(s, a) && deepIn(s, b) && deepIn(s, c));
    if (!hidden) kept.insert(kept.end(), {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]});
  }
  constexpr std::uint32_t kUnused = ~std::uint32_t{0};
  std::vector<std::uint32_t> remap(mesh.positions.size(), kUnused);
  Mesh out;
  out.name = mesh.name;
  for (std::uint32_t& i : kept) {
    if (remap[i] == kUnused) {
      remap[i] = static_cast<std::uint32_t>(out.positions.size());
      out.positions.push_back(mesh.positions[i]);
      out.normals.push_back(mesh.normals[i]);
      if (!mesh.colors.empty()) out.colors.push_back(mesh.colors[i]);
      if (!mesh.uvs.empty()) out.uvs.push_back(mesh.uvs[i]);
    }
    i = remap[i];
  }
  out.indices = std::move(kept);
  out.RecalculateBounds();
  mesh = std::move(out);
}

// A small seated figure cheering with both arms up; origin on the seat.
std::shared_ptr<Mesh> Rider(const RiderLook& r, Detail d) {
  Parts p;
  const bool full = d == Detail::Full;
  const bool coarse = d == Detail::Coarse;
  // A head is some seventy pixels across in the close camera: seven rings
  // of twelve sides read as round as more would. From the chase camera it
  // is twenty to thirty, where five rings of nine sides stray from the
  // round by under a pixel.
  const int headRings = full ? 7 : coarse ? 4 : 5;
  const int headSides = full ? 12 : coarse ? 7 : 9;
  const Vec4 blush{1.0f, 0.55f, 0.6f, 1};
  p.Add(ProceduralMesh::Capsule(0.08f, 0.24f, Sides(12, d), r.shirt), At({0, 0.12f, 0}));
  p.Add(ProceduralMesh::Sphere(0.095f, headRings, headSides, r.skin), At({0, 0.32f, 0}));
  p.Add(ProceduralMesh::Sphere(0.1f, headRings, headSides, r.hair), At({0, 0.37f, -0.01f}, Vec3(0), {1, 0.55f, 1}));
  for (float side : {-1.0f, 1.0f}) {
    if (!coarse) {
      // Eyes and cheeks are dots of a few pixels.
      const int dotSides = full ? 6 : 4;
      p.Add(ProceduralMesh::Sphere(0.017f, 3, dotSides, kInk), At({side * 0.034f, 0.33f, 0.088f}));
      p.Add(ProceduralMesh::Sphere(0.016f, 3, dotSides, blush), At({side * 0.058f, 0.3f, 0.078f}));
    }
    p.Add(ProceduralMesh::Capsule(0.028f, 0.2f, Sides(8, d), r.shirt), At({side * 0.1f, 0.3f, 0.02f}, {0, 0, -30 * side}));
    p.Add(ProceduralMesh::Sphere(0.032f, full ? 4 : 3, full ? 6 : coarse ? 4 : 5, r.skin), At({side * 0.15f, 0.39f, 0.02f}));
  }
  std::shared_ptr<Mesh> rider = p.Merge(full ? "Rider" : coarse ? "Rider far" : "Rider middle");
  // The head's crown lies under the hair, the hair's underside and the
  // eyes' and cheeks' backs in the head, the body's top in the head, the
  // arms' roots in the body (its two cap spheres).
  DropHidden(*rider, {{{0, 0.32f, 0}, Vec3(0.095f)},
                      {{0, 0.37f, -0.01f}, {0.1f, 0.055f, 0.1f}},
                      {{0, 0.08f, 0}, Vec3(0.08f)},
                      {{0, 0.16f, 0}, Vec3(0.08f)}});
  return rider;
}

// A rider's outline for the shadow map: the body, head and hair, arms and
// hands in the fewest faces that keep their extent; a rider is one or two
// of its texels across, so the look's colours and the face do not matter.
std::shared_ptr<Mesh> RiderOutline() {
  Parts p;
  p.Add(ProceduralMesh::Cylinder(0.08f, 0.24f, 6), At({0, 0.12f, 0}));
  p.Add(ProceduralMesh::Sphere(0.095f, 3, 6), At({0, 0.32f, 0}));
  p.Add(ProceduralMesh::Sphere(0.1f, 3, 6), At({0, 0.37f, -0.01f}, Vec3(0), {1, 0.55f, 1}));
  for (float side : {-1.0f, 1.0f}) {
    p.Add(ProceduralMesh::Box({0.056f, 0.2f, 0.056f}), At({side * 0.1f, 0.3f, 0.02f}, {0, 0, -30 * side}));
    p.Add(ProceduralMesh::Box(Vec3(0.064f)), At({side * 0.15f, 0.39f, 0.02f}));
  }
  return p.Merge("Rider outline");
}

}  // namespace

CoasterCarMeshes CoasterCarMeshes::Build(const CoasterLook& look) {
  CoasterCarMeshes m;
  const Parts shell = Shell(look.shape, Detail::Full);
  const Parts running = Running(look, Detail::Full);
  const Parts nose = Nose(look, Detail::Full);
  m.shell = shell.Merge("Car shell");
  // A merged Parts points into the parts it took, so they live to the end.
  const Parts coarseRunning = Running(look, Detail::Coarse);
  const Parts coarseNose = Nose(look, Detail::Coarse);
  const Parts outline = RunningOutline();
  m.shellFar = Shell(look.shape, Detail::Coarse).Merge("Car shell far");
  m.trailerDetailsFar = coarseRunning.Merge("Trailer details far");
  m.headDetailsFar = Joined(coarseRunning, coarseNose).Merge("Head details far");
  m.trailerDetailsShadow = outline.Merge("Trailer details outline");
  m.headDetailsShadow = Joined(outline, coarseNose).Merge("Head details outline");

  m.trailerDetails = running.Merge("Trailer details");
  Parts head = Joined(running, nose);
  m.headDetails = head.Merge("Head details");
  m.trailerGhost = Joined(running, shell, look.body).Merge("Trailer ghost");
  head.Add(shell, look.body);
  m.headGhost = head.Merge("Head ghost");

  for (int i = 0; i < kRiderLooks; ++i) {
    m.riders[static_cast<size_t>(i)] = Rider(kRiderColours[i], Detail::Full);
    m.ridersMiddle[static_cast<size_t>(i)] = Rider(kRiderColours[i], Detail::Middle);
    m.ridersFar[static_cast<size_t>(i)] = Rider(kRiderColours[i], Detail::Coarse);
  }
  m.riderShadow = RiderOutline();
  m.bubble = std::make_shared<Mesh>(ProceduralMesh::Sphere(kBubbleRadius, 12, 20));
  m.bubble->name = "Shield bubble";
  return m;
}
