/*
 * Swaps the bottom material without touching those drawn over it, and looks the mesh filter up
 * again on each call.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"

namespace engine {

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
  if (materials.empty()) {
    materials.push_back(std::move(m));
  } else {
    materials[0] = std::move(m);
  }
}

MeshFilter* MeshRenderer::filter() const { return gameObject().GetComponent<MeshFilter>(); }

}  // namespace engine
