#pragma once
// A linked GLSL program with cached uniform locations. Compile and link
// failures come back as a message for the caller, never as a crash.
#include <string>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/core/Math.h"

namespace engine::detail {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Builds from vertex and fragment sources ("#version 330 core" is added).
  bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);
  void Use() const { glUseProgram(id_); }
  GLuint id() const { return id_; }

  GLint Location(const char* uniform);
  void Set(const char* u, int v) { glUniform1i(Location(u), v); }
  void Set(const char* u, float v) { glUniform1f(Location(u), v); }
  void Set(const char* u, const Vec2& v) { glUniform2f(Location(u), v.x, v.y); }
  void Set(const char* u, const Vec3& v) { glUniform3f(Location(u), v.x, v.y, v.z); }
  void Set(const char* u, const Vec4& v) { glUniform4f(Location(u), v.x, v.y, v.z, v.w); }
  void Set(const char* u, const Mat4& m) { glUniformMatrix4fv(Location(u), 1, GL_FALSE, &m[0][0]); }

 private:
  GLuint id_ = 0;
  std::unordered_map<const char*, GLint> locations_;
};

}  // namespace engine::detail
