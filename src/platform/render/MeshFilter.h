#pragma once
// Which mesh an object shows. Meshes are shared: several filters may point
// at one mesh, and replacing `sharedMesh` (a merged mesh) costs no copy.
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  explicit MeshFilter(std::shared_ptr<Mesh> mesh) : sharedMesh(std::move(mesh)) {}
  // The mesh drawn by the object's MeshRenderer; nullptr draws nothing.
  std::shared_ptr<Mesh> sharedMesh;
  // A cheaper stand-in drawn instead once the object is further than
  // farDistance (world units, from the centre of sharedMesh's bounds) from
  // the camera, e.g. far track pieces. nullptr (default): always sharedMesh.
  std::shared_ptr<Mesh> farMesh;
  float farDistance = 70.0f;
  // A stand-in between the two, drawn from midDistance up to farDistance:
  // for what the camera sometimes sees from close by and mostly from a
  // few units off (the riders). nullptr (default): sharedMesh up to
  // farDistance.
  std::shared_ptr<Mesh> midMesh;
  float midDistance = 0.0f;
  // Drawn into the sun's shadow map instead of sharedMesh: a coarse
  // stand-in with the same outline (train cars, riders, track pieces), as a
  // shadow stays soft and small on screen. From half farDistance on the far
  // twin casts instead when it has fewer triangles. nullptr (default):
  // sharedMesh casts.
  std::shared_ptr<Mesh> shadowMesh;
};

}  // namespace engine
