#pragma once
// Draws the object's MeshFilter mesh with its materials while the component
// is enabled and the object active. Every material draws the whole mesh
// (sub-mesh 0), the first at the bottom, so a second material overlays the
// first.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<Material> m) { materials.push_back(std::move(m)); }

  // Drawing order of the materials; empty draws a plain white surface.
  std::vector<std::shared_ptr<Material>> materials;
  // Darkens what lies under the object in the sun's shadow. Default true.
  bool castShadow = true;
  // Shows shadows cast onto it. Default true.
  bool receiveShadow = true;

  // The first material (nullptr when there is none).
  std::shared_ptr<Material> material() const { return materials.empty() ? nullptr : materials[0]; }
  // Replaces the first material (adds one when the list is empty).
  void SetMaterial(std::shared_ptr<Material> m);

  // The object's MeshFilter, nullptr when there is none.
  MeshFilter* filter() const;
};

}  // namespace engine
