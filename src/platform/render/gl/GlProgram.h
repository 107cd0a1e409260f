#pragma once

#include <epoxy/gl.h>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/base/Result.h"

namespace lh {

// A linked GLSL program and its uniforms by name. Sources are GLSL 3.30 bodies without the
// version line, which Build adds with the defines that pick a variant.
class GlProgram {
  public:
    static Result<GlProgram> Build(std::string_view name, std::string_view defines,
                                   std::string_view vertex, std::string_view fragment);
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    void Use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }

    // -1 for a uniform the program does not have (the GL ignores setting it).
    GLint Location(const std::string& uniform);
    void Set(const std::string& uniform, int value) { glUniform1i(Location(uniform), value); }
    void Set(const std::string& uniform, float value) { glUniform1f(Location(uniform), value); }
    void Set(const std::string& uniform, glm::vec2 value);
    void Set(const std::string& uniform, glm::vec3 value);
    void Set(const std::string& uniform, glm::vec4 value);
    void Set(const std::string& uniform, const glm::mat4& value);

  private:
    explicit GlProgram(GLuint id) : id_(id) {}

    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace lh
