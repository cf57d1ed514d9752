#pragma once
// A vertex array with its vertex and index buffers for one interleaved
// vertex layout, deleted with it: what each streaming pass draws from.
#include <cstddef>
#include <initializer_list>

#include <epoxy/gl.h>

namespace engine::detail {

struct VertexAttribute {
  GLuint location;
  GLint floats;        // components, all GL_FLOAT
  std::size_t offset;  // within one vertex
};

class GlVertexArray {
 public:
  GlVertexArray() = default;
  ~GlVertexArray() {
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
  }
  GlVertexArray(const GlVertexArray&) = delete;
  GlVertexArray& operator=(const GlVertexArray&) = delete;

  // Creates the three objects and describes vertices of `stride` bytes.
  void Create(std::size_t stride, std::initializer_list<VertexAttribute> attributes) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    for (const VertexAttribute& a : attributes) {
      glEnableVertexAttribArray(a.location);
      glVertexAttribPointer(a.location, a.floats, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                            reinterpret_cast<void*>(a.offset));
    }
    glBindVertexArray(0);
  }
  GLuint vao() const { return vao_; }
  GLuint vbo() const { return vbo_; }

 private:
  GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
};

}  // namespace engine::detail
