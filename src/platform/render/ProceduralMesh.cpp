/*
 * Generates coloured meshes by three routes: revolving a profile about the y axis, laying out
 * grids of quads, and emitting separate flat triangles. Cylinder, cone, sphere, capsule and coin
 * each describe a profile and hand it to Lathe, which chooses between shared smooth normals and
 * separate ones per segment. Box, rounded box, torus, plane and star place their vertices
 * directly. Facet and Merge work on finished meshes instead, rebuilding one with flat normals or
 * appending several into one.
 */
#include "platform/render/ProceduralMesh.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/detail/MeshBuilder.h"

namespace engine {

using detail::MeshBuilder;

namespace {

// One point of a profile revolved around the y axis: distance from the axis,
// height, the outward normal in (radial, y), and the colour from here on.
struct ProfilePoint {
  float radius;
  float y;
  // Read by smooth lathing alone; hard segments derive their normal from their two end points.
  Vec2 normal{0, 0};
  Vec4 color{1};
};

// Angle 0 points along +x and a quarter turn along +z.
Vec3 Radial(float angle) { return {std::cos(angle), 0.0f, std::sin(angle)}; }

// Revolves a profile that runs from the bottom of the axis outward and up.
// Smooth: one ring per point with the point's own normal. Hard: each profile
// segment gets its own rings and the segment's normal (crisp low-poly edges).
void Lathe(Mesh& mesh, const std::vector<ProfilePoint>& profile, int segments, bool smooth) {
  MeshBuilder b(mesh);
  segments = std::max(3, segments);
  auto ring = [&](const ProfilePoint& p, Vec2 n, const Vec4& color) {
    const std::uint32_t first = static_cast<std::uint32_t>(mesh.positions.size());
    // Runs one step past the last segment, so the seam has two vertices at the same place and
    // strip needs no wrap-around: 16 segments make 17 vertices. A point on the axis still gets a
    // full ring, which keeps all rings the same length.
    for (int s = 0; s <= segments; ++s) {
      const Vec3 r = Radial(2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments));
      Vec3 normal = r * n.x + kVecUp * n.y;
      const float len = glm::length(normal);
      // Two equal profile points give a zero normal, which must not be divided by its length.
      normal = len > 1e-8f ? normal / len : kVecUp;
      b.Vertex(r * p.radius + kVecUp * p.y, normal, color);
    }
    return first;
  };
  // Joins two rings by their first indices; both must come from ring, so that vertex u in one
  // faces vertex u in the other.
  auto strip = [&](std::uint32_t lo, std::uint32_t hi) {
    for (int s = 0; s < segments; ++s) {
      const auto u = static_cast<std::uint32_t>(s);
      b.Quad(lo + u, lo + u + 1, hi + u + 1, hi + u);
    }
  };
  if (smooth) {
    std::vector<std::uint32_t> rings;
    for (const ProfilePoint& p : profile) rings.push_back(ring(p, p.normal, p.color));
    // Neighbouring strips share a ring here, so both shading and colour blend across it.
    for (size_t i = 0; i + 1 < rings.size(); ++i) strip(rings[i], rings[i + 1]);
    return;
  }
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    const ProfilePoint& a = profile[i];
    const ProfilePoint& c = profile[i + 1];
    // Turns the segment's direction a quarter turn to its right, which is outward for a profile
    // running from the bottom out and up. A cylinder wall of height 2 gives (2, 0), straight out;
    // its bottom cap of radius 1 gives (0, -1), straight down. The ring scales it to unit length.
    const Vec2 n(c.y - a.y, -(c.radius - a.radius));
    // Both rings take the first point's colour, so colour changes sharply between segments and the
    // last point's colour is not used. The two ring calls may run in either order, since each
    // returns its own start index.
    strip(ring(a, n, a.color), ring(c, n, a.color));
  }
}

// Coordinates along one axis of a rounded box: the rounded strip from -half
// to -inner, then from inner to half; duplicates (no flat middle) dropped.
std::vector<float> RoundedCoords(float half, float radius, int segments) {
  // With half 1, radius 0.25 and one segment this yields -1, -0.75, 0.75, 1. With radius equal to
  // half, both runs contain 0; as the list is ascending the two are neighbours, and unique drops
  // one.
  std::vector<float> c;
  const float inner = half - radius;
  for (int i = 0; i <= segments; ++i) c.push_back(-half + radius * static_cast<float>(i) / segments);
  for (int i = 0; i <= segments; ++i) c.push_back(inner + radius * static_cast<float>(i) / segments);
  c.erase(std::unique(c.begin(), c.end(), [](float a, float b) { return std::fabs(a - b) < 1e-6f; }),
          c.end());
  return c;
}

}  // namespace

Mesh ProceduralMesh::Box(const Vec3& size, const Vec4& color) {
  Mesh mesh;
  mesh.name = "Box";
  MeshBuilder b(mesh);
  const Vec3 h = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      Vec3 n(0), u(0), v(0);
      n[axis] = sign;
      // Taking the next two axes in turn gives the face's in-plane directions: for y they are z
      // and x.
      u[(axis + 1) % 3] = 1;
      v[(axis + 2) % 3] = 1;
      const Vec3 c = n * h[axis];
      const float hu = h[(axis + 1) % 3], hv = h[(axis + 2) % 3];
      // Each face has four vertices of its own, 24 in all, because a corner shared between faces
      // could not hold three different normals.
      const auto i0 = b.Vertex(c - u * hu - v * hv, n, color, {0, 0});
      const auto i1 = b.Vertex(c + u * hu - v * hv, n, color, {1, 0});
      const auto i2 = b.Vertex(c + u * hu + v * hv, n, color, {1, 1});
      const auto i3 = b.Vertex(c - u * hu + v * hv, n, color, {0, 1});
      b.Quad(i0, i1, i2, i3);
    }
  }
  mesh.MarkChanged();
  return mesh;
}

Mesh ProceduralMesh::RoundedBox(const Vec3& size, float radius, int segments, const Vec4& color) {
  const Vec3 h = glm::abs(size) * 0.5f;
  // Keeps the inner box from getting a negative size, which would leave the clamp below with its
  // limits crossed.
  radius = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
  // Without a radius, the surface point and its nearest inner point coincide, and normalising
  // their difference would divide by zero.
  if (radius <= 1e-5f) return Box(size, color);
  segments = std::max(1, segments);
  Mesh mesh;
  mesh.name = "RoundedBox";
  MeshBuilder b(mesh);
  const Vec3 inner = h - Vec3(radius);
  for (int axis = 0; axis < 3; ++axis) {
    const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
    const std::vector<float> cu = RoundedCoords(h[ua], radius, segments);
    const std::vector<float> cv = RoundedCoords(h[va], radius, segments);
    for (float sign : {-1.0f, 1.0f}) {
      // Points on the face of the box, pulled onto the rounded surface: the
      // nearest point of the inner box plus radius along the way out.
      const auto first = static_cast<std::uint32_t>(mesh.positions.size());
      for (float v : cv) {
        for (float u : cu) {
          Vec3 q(0);
          q[axis] = sign * h[axis];
          q[ua] = u;
          q[va] = v;
          // For half sizes 1 and radius 0.25, the edge point (1, 1, 0) has core (0.75, 0.75, 0)
          // and a diagonal normal, and lands at about (0.93, 0.93, 0). In the flat middle the
          // difference points straight out, so the point stays on the face. Neighbouring faces
          // compute the same position and normal along a common edge, which closes the surface
          // without shared vertices.
          const Vec3 core = glm::clamp(q, -inner, inner);
          const Vec3 n = glm::normalize(q - core);
          b.Vertex(core + n * radius, n, color);
        }
      }
      // The row length is taken from the list, because dropped duplicates can make cu and cv
      // differ in size.
      const auto nu = static_cast<std::uint32_t>(cu.size());
      for (std::uint32_t j = 0; j + 1 < cv.size(); ++j) {
        for (std::uint32_t i = 0; i + 1 < nu; ++i) {
          const std::uint32_t a = first + j * nu + i;
          b.Quad(a, a + 1, a + nu + 1, a + nu);
        }
      }
    }
  }
  mesh.MarkChanged();
  return mesh;
}

Mesh ProceduralMesh::Cylinder(float radius, float height, int segments, const Vec4& color) {
  Mesh mesh;
  mesh.name = "Cylinder";
  const float y = height * 0.5f;
  // Three hard segments: bottom cap, wall and top cap, each with its own normal, so the rims stay
  // sharp.
  Lathe(mesh, {{0, -y, {}, color}, {radius, -y, {}, color}, {radius, y, {}, color}, {0, y, {}, color}},
        segments, false);
  mesh.MarkChanged();
  return mesh;
}

Mesh ProceduralMesh::Cone(float radius, float height, int segments, const Vec4& color) {
  Mesh mesh;
  mesh.name = "Cone";
  const float y = height * 0.5f;
  // The wall's normal comes out as (height, radius) before scaling, so it leans upward. The tip is
  // a whole ring of vertices, each with the normal of its own direction.
  Lathe(mesh, {{0, -y, {}, color}, {radius, -y, {}, color}, {0, y, {}, color}}, segments, false);
  mesh.MarkChanged();
  return mesh;
}

Mesh ProceduralMesh::Sphere(float radius, int rings, int segments, const Vec4& color) {
  Mesh mesh;
  mesh.name = "Sphere";
  // With one ring both profile points would lie on the axis and enclose nothing; two add the
  // equator.
  rings = std::max(2, rings);
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= rings; ++i) {
    // Runs from -90 to 90 degrees, pole to pole. The unit vector at each angle serves as normal
    // and, times the radius, as position.
    const float a = -0.5f * kPi + kPi * static_cast<float>(i) / static_cast<float>(rings);
    const Vec2 n(std::cos(a), std::sin(a));
    profile.push_back({radius * n.x, radius * n.y, n, color});
  }
  Lathe(mesh, profile, segments, true);
  mesh.MarkChanged();
  return mesh;
}

Mesh ProceduralMesh::Capsule(float radius, float height, int segments, const Vec4& color) {
  Mesh mesh;
  mesh.name = "Capsule";
  // Half the length of the straight wall. Radius 0.5 and height 2 give 0.5, which puts the poles
  // at 1 and -1; a height below twice the radius gives 0, and so a sphere.
  const float halfStraight = std::max(0.0f, height * 0.5f - radius);
  // A cap spans a quarter turn, so a quarter of the segments keeps its steps about as long as
  // those around the axis: 16 give 4.
  const int capRings = std::max(2, segments / 4);
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= capRings; ++i) {  // bottom cap, pole to equator
    const float a = -0.5f * kPi + 0.5f * kPi * static_cast<float>(i) / capRings;
    const Vec2 n(std::cos(a), std::sin(a));
    profile.push_back({radius * n.x, radius * n.y - halfStraight, n, color});
  }
  // The equator is added a second time, higher up; the strip between the two equators is the
  // straight wall.
  for (int i = 0; i <= capRings; ++i) {  // top cap, equator to pole
    const float a = 0.5f * kPi * static_cast<float>(i) / capRings;
    const Vec2 n(std::cos(a), std::sin(a));
    profile.push_back({radius * n.x, radius * n.y + halfStraight, n, color});
  }
  Lathe(mesh, profile, segments, true);
  mesh.MarkChanged();
  return mesh;
}

Mesh ProceduralMesh::Torus(float majorRadius, float minorRadius, int majorSegments,
                           int minorSegments, const Vec4& color) {
  Mesh mesh;
  mesh.name = "Torus";
  MeshBuilder b(mesh);
  majorSegments = std::max(3, majorSegments);
  minorSegments = std::max(3, minorSegments);
  // Both directions repeat their first vertex at the end, so a row holds one more than
  // minorSegments and no index wraps.
  const auto stride = static_cast<std::uint32_t>(minorSegments + 1);
  for (int i = 0; i <= majorSegments; ++i) {
    const Vec3 r = Radial(2.0f * kPi * static_cast<float>(i) / majorSegments);
    for (int j = 0; j <= minorSegments; ++j) {
      const float a = 2.0f * kPi * static_cast<float>(j) / minorSegments;
      // Points from the tube's centre line outward: angle 0 is the outer edge of the ring, half a
      // turn the edge facing the hole.
      const Vec3 n = r * std::cos(a) + kVecUp * std::sin(a);
      b.Vertex(r * majorRadius + n * minorRadius, n, color);
    }
  }
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(majorSegments); ++i) {
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(minorSegments); ++j) {
      const std::uint32_t a = i * stride + j;
      b.Quad(a, a + 1, a + stride + 1, a + stride);
    }
  }
  mesh.MarkChanged();
  return mesh;
}

Mesh ProceduralMesh::Coin(float radius, float thickness, int segments, const Vec4& faceColor,
                          const Vec4& rimColor) {
  // Lathed about y, then stood up so the faces look along z.
  const float rim = 0.5f * thickness, face = 0.3f * thickness;
  const float inner = 0.78f * radius, rimInner = 0.82f * radius;
  Mesh flat;
  Lathe(flat,
        {{0, -face, {}, faceColor},
         {inner, -face, {}, rimColor},
         {rimInner, -rim, {}, rimColor},
         {radius, -rim, {}, rimColor},
         {radius, rim, {}, rimColor},
         {rimInner, rim, {}, rimColor},
         {inner, face, {}, faceColor},
         {0, face, {}, faceColor}},
        segments, false);
  Mesh mesh;
  mesh.name = "Coin";
  // A quarter turn about x carries +y to +z, so the upper face ends up looking along +z.
  AppendMesh(mesh, flat, glm::rotate(Mat4(1.0f), 0.5f * kPi, kVecRight));
  return mesh;
}

Mesh ProceduralMesh::Star(float outerRadius, float innerRadius, float thickness, int points,
                          const Vec4& color) {
  Mesh mesh;
  mesh.name = "Star";
  MeshBuilder b(mesh);
  points = std::max(3, points);
  const float halfT = thickness * 0.5f;
  // The centre rises above the faces so each arm shows two lit facets.
  const float bulge = thickness * 0.6f;
  std::vector<Vec2> outline;
  for (int i = 0; i < 2 * points; ++i) {
    // Starts at 90 degrees, so the first outer corner points up. Five points make ten corners 36
    // degrees apart, with even ones outer and odd ones inner.
    const float a = 0.5f * kPi + kPi * static_cast<float>(i) / points;
    const float r = (i % 2 == 0) ? outerRadius : innerRadius;
    outline.emplace_back(std::cos(a) * r, std::sin(a) * r);
  }
  const Vec3 centre(0);
  for (float side : {-1.0f, 1.0f}) {
    // The tip is 1.1 times the thickness from the middle: 0.22 for a thickness of 0.2, where the
    // outline lies at 0.1.
    const Vec3 tip(0, 0, side * (halfT + bulge));
    for (size_t i = 0; i < outline.size(); ++i) {
      // The remainder joins the last corner back to the first and closes the outline.
      const Vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
      b.FlatTri(tip, Vec3(p, side * halfT), Vec3(q, side * halfT), centre, color);
    }
  }
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
    const Vec3 a(p, -halfT), c(q, -halfT), d(q, halfT), e(p, halfT);
    b.FlatTri(a, c, d, centre, color);
    b.FlatTri(a, d, e, centre, color);
  }
  mesh.MarkChanged();
  return mesh;
}

Mesh ProceduralMesh::Plane(float sizeX, float sizeZ, int cells, const Vec4& color) {
  Mesh mesh;
  mesh.name = "Plane";
  MeshBuilder b(mesh);
  b.withUv = true;
  cells = std::max(1, cells);
  const auto stride = static_cast<std::uint32_t>(cells + 1);
  for (int j = 0; j <= cells; ++j) {
    for (int i = 0; i <= cells; ++i) {
      // Texture coordinates run from 0 to 1 over the whole plane, not per cell. Two cells a side
      // share 9 vertices among 4 quads.
      const float u = static_cast<float>(i) / cells, v = static_cast<float>(j) / cells;
      b.Vertex({(u - 0.5f) * sizeX, 0, (v - 0.5f) * sizeZ}, kVecUp, color, {u, v});
    }
  }
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(cells); ++j) {
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(cells); ++i) {
      const std::uint32_t a = j * stride + i;
      b.Quad(a, a + 1, a + stride + 1, a + stride);
    }
  }
  mesh.MarkChanged();
  return mesh;
}

Mesh ProceduralMesh::Facet(const Mesh& src) {
  Mesh mesh;
  mesh.name = src.name;
  MeshBuilder b(mesh);
  // Adding to t, not subtracting from the size, keeps an empty index list from wrapping round; an
  // incomplete last triangle is ignored.
  for (size_t t = 0; t + 2 < src.indices.size(); t += 3) {
    const std::uint32_t ia = src.indices[t], ib = src.indices[t + 1], ic = src.indices[t + 2];
    if (std::max({ia, ib, ic}) >= src.positions.size()) continue;
    const Vec3 a = src.positions[ia], bb = src.positions[ib], c = src.positions[ic];
    // The length is twice the triangle's area. Near zero there is no usable direction, so the
    // triangle is dropped.
    const Vec3 face = glm::cross(bb - a, c - a);
    const float len = glm::length(face);
    if (len < 1e-8f) continue;
    const Vec3 n = face / len;
    // A source with fewer colours than positions gets white for the rest.
    auto colour = [&](std::uint32_t i) { return i < src.colors.size() ? src.colors[i] : Vec4(1); };
    // The source winding decides the side; the builder keeps it.
    b.Tri(b.Vertex(a, n, colour(ia)), b.Vertex(bb, n, colour(ib)), b.Vertex(c, n, colour(ic)));
  }
  mesh.MarkChanged();
  return mesh;
}

Mesh ProceduralMesh::Merge(const std::vector<Part>& parts) {
  Mesh mesh;
  mesh.name = "Merged";
  for (const Part& p : parts) {
    // A part without a mesh is skipped, and an empty list gives an empty mesh.
    if (p.mesh) AppendMesh(mesh, *p.mesh, p.toWorld, p.tint);
  }
  mesh.MarkChanged();
  return mesh;
}

}  // namespace engine
