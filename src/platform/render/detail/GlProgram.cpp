/*
 * Compiles two shader stages, links them with fixed attribute slots and remembers uniform
 * locations as they are first asked for. Build must succeed before Use, and Use must come before
 * Set, since the glUniform calls write to the program in use.
 */
#include "platform/render/detail/GlProgram.h"

#include <vector>

namespace engine::detail {

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

static GLuint Compile(GLenum type, const char* source, std::string& log) {
  // GLSL wants the version directive ahead of other code, so it goes in as a separate first string
  // and sources can start with their own defines.
  const char* parts[] = {"#version 330 core\n", source};
  const GLuint s = glCreateShader(type);
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed char keeps the text a valid empty string when the driver reports no log.
    std::vector<char> text(static_cast<size_t>(len > 0 ? len : 1));
    glGetShaderInfoLog(s, static_cast<GLsizei>(text.size()), nullptr, text.data());
    log = text.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

bool GlProgram::Build(const char* name, const char* vs, const char* fs, std::string& error) {
  std::string log;
  const GLuint v = Compile(GL_VERTEX_SHADER, vs, log);
  if (!v) {
    error = std::string(name) + " vertex shader: " + log;
    return false;
  }
  const GLuint f = Compile(GL_FRAGMENT_SHADER, fs, log);
  if (!f) {
    glDeleteShader(v);
    error = std::string(name) + " fragment shader: " + log;
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, v);
  glAttachShader(id_, f);
  // Attribute slots shared by every vertex layout of the renderer.
  glBindAttribLocation(id_, 0, "aPosition");
  glBindAttribLocation(id_, 1, "aNormal");
  glBindAttribLocation(id_, 2, "aColor");
  glBindAttribLocation(id_, 3, "aUv");
  // Per-instance model matrix, one column per slot (instanced mesh draws).
  glBindAttribLocation(id_, 4, "aModel0");
  glBindAttribLocation(id_, 5, "aModel1");
  glBindAttribLocation(id_, 6, "aModel2");
  glBindAttribLocation(id_, 7, "aModel3");
  // Per-instance normal matrix (inverse transpose of the model's 3 x 3), one column per slot.
  glBindAttribLocation(id_, 8, "aNormal0");
  glBindAttribLocation(id_, 9, "aNormal1");
  glBindAttribLocation(id_, 10, "aNormal2");
  // Attribute bindings take effect only at link time, so they all have to be made before this
  // call.
  glLinkProgram(id_);
  // The shaders are still attached, so GL only marks them here and frees them along with the
  // program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> text(static_cast<size_t>(len > 0 ? len : 1));
    glGetProgramInfoLog(id_, static_cast<GLsizei>(text.size()), nullptr, text.data());
    error = std::string(name) + " link: " + text.data();
    glDeleteProgram(id_);
    // Back to 0, so that id() tells callers nothing is built and the destructor has nothing to
    // delete.
    id_ = 0;
    return false;
  }
  return true;
}

// Keyed by the literal's address: callers pass string literals.
GLint GlProgram::Location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  const GLint loc = glGetUniformLocation(id_, uniform);
  // A name the program does not use gives -1, which is cached as well; GL silently ignores writes
  // to that location.
  locations_.emplace(uniform, loc);
  return loc;
}

}  // namespace engine::detail
