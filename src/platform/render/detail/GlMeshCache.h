#pragma once
// GPU copies of meshes, keyed by the mesh's identity and refreshed when its
// version changes. Copies of meshes nobody holds any more are freed.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/render/Mesh.h"

namespace engine::detail {

struct GlMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
};

class GlMeshCache {
 public:
  ~GlMeshCache();
  // The GPU copy of the mesh, uploaded or refreshed as needed; nullptr for an empty mesh.
  const GlMesh* Get(const std::shared_ptr<Mesh>& mesh, std::int64_t frame);
  // Frees copies of meshes that are gone or unused for a while.
  void Collect(std::int64_t frame);
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Mesh> mesh;
    std::uint64_t version = 0;
    std::int64_t lastUsed = 0;
    GlMesh gl;
  };
  static void Upload(const Mesh& mesh, GlMesh& gl);
  static void Free(GlMesh& gl);
  std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace engine::detail
