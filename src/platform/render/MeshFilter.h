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
};

}  // namespace engine
