/*
 * Gathers the meshes with their world matrices and tints, merges them once at start, and shows the
 * result through the object's own filter and renderer, adding either one if it is missing.
 */
#include "race/MeshCombine.h"

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"

namespace {

// A part keeps its renderer's colour in its vertex colours, since the merged
// mesh is drawn with one plain material.
engine::Vec4 TintOf(const engine::MeshFilter& filter) {
  const auto* renderer = filter.gameObject().GetComponent<engine::MeshRenderer>();
  const auto material = renderer ? renderer->material() : nullptr;
  // With no renderer or no material the part counts as white.
  return material ? material->color : engine::Vec4(1);
}

}  // namespace

void MeshCombine::Start() {
  std::vector<engine::ProceduralMesh::Part> parts;
  for (engine::MeshFilter* filter : gameObject().GetComponentsInChildren<engine::MeshFilter>()) {
    if (!filter->sharedMesh) continue;
    // The matrix bakes world positions into the vertices, so an object away from the origin would
    // have its own transform applied twice. The part holds a raw mesh pointer, so the merge must
    // run before a filter is given a new mesh.
    parts.push_back({filter->sharedMesh.get(), filter->transform().localToWorldMatrix(), TintOf(*filter)});
  }
  auto merged = std::make_shared<engine::Mesh>(engine::ProceduralMesh::Merge(parts));
  merged->name = gameObject().name + " (combined)";

  auto* own = gameObject().GetComponent<engine::MeshFilter>();
  if (!own) own = gameObject().AddComponent<engine::MeshFilter>();
  own->sharedMesh = std::move(merged);
  auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
  if (!renderer) renderer = gameObject().AddComponent<engine::MeshRenderer>();
  // Replaces the whole material list, including what an existing renderer had.
  renderer->materials = {engine::Material::Opaque()};

  gameObject().SetActive(true);
  for (engine::Transform* child : gameObject().transform().children()) child->gameObject().SetActive(false);
}
