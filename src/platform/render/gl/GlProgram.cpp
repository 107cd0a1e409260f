/*
 * Turns GLSL bodies into a linked program and sets its uniforms by name. Build compiles both
 * stages, links them and returns either the program or an error carrying the driver's log. The
 * object owns the GL program, so moving it empties the source. Every Set acts on the program in
 * use, so Use must come first.
 */
#include "platform/render/gl/GlProgram.h"

#include <fmt/format.h>

#include <glm/gtc/type_ptr.hpp>
#include <utility>

namespace lh {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // At least one character, so that data() has room even when the GL reports no log.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    return log;
}

GLuint Compile(GLenum stage, std::string_view defines, std::string_view body) {
    const std::string source = fmt::format("#version 330 core\n{}\n#line 1\n{}", defines, body);
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

}  // namespace

Result<GlProgram> GlProgram::Build(std::string_view name, std::string_view defines,
                                   std::string_view vertex, std::string_view fragment) {
    // Both stages are compiled before either is checked, so a failure has two shaders to delete.
    const GLuint stages[2] = {Compile(GL_VERTEX_SHADER, defines, vertex),
                              Compile(GL_FRAGMENT_SHADER, defines, fragment)};
    for (const GLuint stage : stages) {
        GLint ok = 0;
        glGetShaderiv(stage, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            Error error{
                fmt::format("the shader {} does not compile:\n{}", name, InfoLog(stage, false))};
            glDeleteShader(stages[0]);
            glDeleteShader(stages[1]);
            return error;
        }
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, stages[0]);
    glAttachShader(program, stages[1]);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion and go with the program.
    glDeleteShader(stages[0]);
    glDeleteShader(stages[1]);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        // The log is read before the program that holds it is deleted.
        Error error{fmt::format("the shader {} does not link:\n{}", name, InfoLog(program, true))};
        glDeleteProgram(program);
        return error;
    }
    return GlProgram(program);
}

// The source is left with id 0, which its destructor skips. Locations belong to one program and
// move along with it.
GlProgram::GlProgram(GlProgram&& other) noexcept
    : id_(std::exchange(other.id_, 0)), locations_(std::move(other.locations_)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (id_) glDeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
        locations_ = std::move(other.locations_);
    }
    return *this;
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

// Misses are cached as well, so an absent uniform costs one GL query and not one per frame.
GLint GlProgram::Location(const std::string& uniform) {
    const auto found = locations_.find(uniform);
    if (found != locations_.end()) return found->second;
    const GLint location = glGetUniformLocation(id_, uniform.c_str());
    locations_.emplace(uniform, location);
    return location;
}

void GlProgram::Set(const std::string& uniform, glm::vec2 value) {
    glUniform2fv(Location(uniform), 1, glm::value_ptr(value));
}
void GlProgram::Set(const std::string& uniform, glm::vec3 value) {
    glUniform3fv(Location(uniform), 1, glm::value_ptr(value));
}
void GlProgram::Set(const std::string& uniform, glm::vec4 value) {
    glUniform4fv(Location(uniform), 1, glm::value_ptr(value));
}
// GL_FALSE because glm already stores matrices by column, as the GL expects.
void GlProgram::Set(const std::string& uniform, const glm::mat4& value) {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace lh
