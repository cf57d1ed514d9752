/*
 * Packs a mesh's separate attribute arrays into one vertex buffer plus an index buffer, described
 * by a vertex array that draws can bind directly. Get finds or creates the entry, runs Upload when
 * it is new or stale, and stamps the frame of use; Collect later weighs that stamp against the
 * current frame. Uploading and freeing both need the GL context to be current.
 */
#include "platform/render/detail/GlMeshCache.h"

#include <vector>

namespace engine::detail {

// Interleaved vertex: position 3, normal 3, colour 4, uv 2 floats.
static constexpr int kFloatsPerVertex = 12;
// Unused copies live this many frames before they are freed.
static constexpr std::int64_t kKeepFrames = 300;

GlMeshCache::~GlMeshCache() {
  for (auto& [id, e] : entries_) Free(e.gl);
}

void GlMeshCache::Free(GlMesh& gl) {
  if (gl.ebo) glDeleteBuffers(1, &gl.ebo);
  if (gl.vbo) glDeleteBuffers(1, &gl.vbo);
  if (gl.vao) glDeleteVertexArrays(1, &gl.vao);
  gl = GlMesh{};
}

void GlMeshCache::Upload(const Mesh& m, GlMesh& gl) {
  const size_t n = m.positions.size();
  std::vector<float> data(n * kFloatsPerVertex);
  for (size_t i = 0; i < n; ++i) {
    float* v = &data[i * kFloatsPerVertex];
    // Short or absent attribute arrays are filled in per vertex: normal up, colour white, uv (0,
    // 0).
    const Vec3 nrm = i < m.normals.size() ? m.normals[i] : kVecUp;
    const Vec4 col = i < m.colors.size() ? m.colors[i] : Vec4(1.0f);
    const Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2(0.0f);
    const float vals[kFloatsPerVertex] = {m.positions[i].x, m.positions[i].y, m.positions[i].z,
                                          nrm.x, nrm.y, nrm.z, col.r, col.g, col.b, col.a, uv.x, uv.y};
    std::copy(vals, vals + kFloatsPerVertex, v);
  }
  // Indices past the end would read outside the buffer: drop those triangles.
  std::vector<std::uint32_t> indices;
  indices.reserve(m.indices.size());
  // The t + 2 bound leaves out an incomplete last triangle: 7 indices give two triangles and the
  // seventh is ignored.
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    if (m.indices[t] < n && m.indices[t + 1] < n && m.indices[t + 2] < n) {
      indices.insert(indices.end(), m.indices.begin() + static_cast<long>(t),
                     m.indices.begin() + static_cast<long>(t) + 3);
    }
  }
  if (!gl.vao) {
    glGenVertexArrays(1, &gl.vao);
    glGenBuffers(1, &gl.vbo);
    glGenBuffers(1, &gl.ebo);
  }
  glBindVertexArray(gl.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be made while gl.vao is bound; draws then
  // find their indices by binding the vertex array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  const int sizes[4] = {3, 3, 4, 2};
  // Byte offsets come out as 0, 12, 24 and 40 within a stride of 48.
  size_t offset = 0;
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    offset += static_cast<size_t>(sizes[a]) * sizeof(float);
  }
  glBindVertexArray(0);
  gl.indexCount = static_cast<GLsizei>(indices.size());
}

const GlMesh* GlMeshCache::Get(const std::shared_ptr<Mesh>& mesh, std::int64_t frame) {
  if (!mesh || mesh->indices.empty() || mesh->positions.empty()) return nullptr;
  Entry& e = entries_[mesh->id()];
  if (e.gl.vao == 0 || e.version != mesh->version()) {
    Upload(*mesh, e.gl);
    e.version = mesh->version();
    e.mesh = mesh;
  }
  e.lastUsed = frame;
  // A mesh whose triangles were all dropped keeps its entry, so it is not uploaded again on each
  // call. The pointer survives later insertions into the map, but not the entry's removal in
  // Collect.
  return e.gl.indexCount > 0 ? &e.gl : nullptr;
}

void GlMeshCache::Collect(std::int64_t frame) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // A copy last used in frame 100 stays through frame 400 and goes in frame 401.
    if (it->second.mesh.expired() || frame - it->second.lastUsed > kKeepFrames) {
      Free(it->second.gl);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::detail
