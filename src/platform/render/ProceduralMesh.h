#pragma once
// Builders of the game's low-poly shapes. Every shape is centred on the
// origin unless said otherwise, carries its colour in the vertex colours
// (draw it with a white material that uses vertex colours, or tint it) and
// has unit normals and outward-facing triangles. Sizes are world units.
#include <vector>

#include "platform/render/Mesh.h"

namespace engine {

class ProceduralMesh {
 public:
  static Mesh Box(const Vec3& size, const Vec4& color = Vec4(1));
  // A box whose edges and corners are rounded with `radius` (clamped to half
  // the smallest side), `segments` steps per rounded edge.
  static Mesh RoundedBox(const Vec3& size, float radius, int segments = 3, const Vec4& color = Vec4(1));
  // Axis along y, flat caps.
  static Mesh Cylinder(float radius, float height, int segments = 16, const Vec4& color = Vec4(1));
  // Axis along y, base at -height/2, tip at +height/2.
  static Mesh Cone(float radius, float height, int segments = 16, const Vec4& color = Vec4(1));
  static Mesh Sphere(float radius, int rings = 10, int segments = 16, const Vec4& color = Vec4(1));
  // Ring lying in the xz plane around the y axis: `majorRadius` to the tube's
  // centre, `minorRadius` the tube's own radius.
  static Mesh Torus(float majorRadius, float minorRadius, int majorSegments = 24,
                    int minorSegments = 10, const Vec4& color = Vec4(1));
  // Standing coin facing along z: a flat disc with a raised rim on both faces.
  static Mesh Coin(float radius, float thickness, int segments = 24,
                   const Vec4& faceColor = Vec4(1.0f, 0.80f, 0.15f, 1.0f),
                   const Vec4& rimColor = Vec4(1.0f, 0.66f, 0.10f, 1.0f));
  // Faceted star in the xy plane facing along z, the first point up.
  static Mesh Star(float outerRadius, float innerRadius, float thickness, int points = 5,
                   const Vec4& color = Vec4(1.0f, 0.85f, 0.2f, 1.0f));
  // Pill along y: total height (at least 2 radius) with round ends.
  static Mesh Capsule(float radius, float height, int segments = 16, const Vec4& color = Vec4(1));
  // Flat ground piece facing up (+y) at y = 0, `cells` quads along each side.
  static Mesh Plane(float sizeX, float sizeZ, int cells = 1, const Vec4& color = Vec4(1));

  // The same surface with every triangle flat-shaded (the faceted low-poly look).
  static Mesh Facet(const Mesh& mesh);
  // Every part moved by its transform and merged into one mesh (sub-mesh 0).
  struct Part {
    const Mesh* mesh = nullptr;
    Mat4 toWorld{1.0f};
    Vec4 tint{1, 1, 1, 1};
  };
  static Mesh Merge(const std::vector<Part>& parts);
};

}  // namespace engine
