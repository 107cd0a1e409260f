/*
 * Turns a UiDrawList into alpha-blended triangles in the bound target. Create builds the shader,
 * the constructor records the vertex layout in a vertex array, and Draw uploads the whole list
 * into one buffer before issuing a draw call per non-empty command. Commands run in list order
 * because later ones blend over earlier ones. Draw leaves depth testing, culling, blending and the
 * scissor test off, so a later pass has to enable what it needs.
 */
#include "platform/render/gl/GlUiPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/RenderStats.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/gl/UiShaderSource.h"

namespace lh {

namespace {

// With a buffer bound, glVertexAttribPointer takes its pointer argument as a byte offset into that
// buffer.
GLvoid* Offset(std::size_t bytes) {
    return reinterpret_cast<GLvoid*>(bytes);
}

// The list's pixels are the target's: the vertex shader maps them by the target's size, so the
// clip rectangle cuts the same pixels the triangles cover. A pixel is kept when its centre lies
// inside the rectangle, as the triangles' own edges do.
void Scissor(const Rect& clip) {
    // Edges are rounded, not the size: 10.4 to 20.6 becomes 10 to 21, which keeps pixel 10 (centre
    // 10.5) and pixel 20 (centre 20.5).
    const long left = std::lround(clip.min.x);
    const long bottom = std::lround(clip.min.y);
    const long right = std::lround(clip.max().x);
    const long top = std::lround(clip.max().y);
    // GL rejects a negative size and would keep the previous rectangle; an inverted clip becomes
    // zero-sized and cuts everything.
    glScissor(static_cast<GLint>(left), static_cast<GLint>(bottom),
              static_cast<GLsizei>(std::max(right - left, 0L)),
              static_cast<GLsizei>(std::max(top - bottom, 0L)));
}

}  // namespace

Result<std::unique_ptr<GlUiPass>> GlUiPass::Create(GlResources& resources) {
    auto program = GlProgram::Build("UI", "", shaders::kUiVertex, shaders::kUiFragment);
    if (!program) return program.error();
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<GlUiPass>(new GlUiPass(resources, std::move(program.value())));
}

GlUiPass::GlUiPass(GlResources& resources, GlProgram program)
    : resources_(resources), program_(std::move(program)) {
    program_.Use();
    // A sampler's unit is stored in the program, so setting it once is enough; Draw binds its
    // textures on unit 0 to match.
    program_.Set("u_texture", 0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    // Must be bound before the attribute pointers are set: each pointer captures the buffer bound
    // at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          Offset(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          Offset(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          Offset(offsetof(UiVertex, color)));
    glBindVertexArray(0);
}

GlUiPass::~GlUiPass() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &buffer_);
}

void GlUiPass::Draw(const UiDrawList& list, int width, int height, PassStats& stats) {
    // Returns before any GL state or statistic changes.
    if (list.vertices().empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: alpha 0.5 over an opaque target gives
    // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    program_.Set("u_screen", glm::vec2(static_cast<float>(width), static_cast<float>(height)));
    glBindVertexArray(vao_);
    // The vertex array does not restore this binding, and glBufferData writes to whatever is bound
    // here.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.vertices().size() * sizeof(UiVertex)),
                 list.vertices().data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    // Mirrors the GL scissor switch to avoid needless toggles. It starts as false, so the test has
    // to be off when Draw is entered.
    bool scissor = false;
    for (const UiDrawCommand& command : list.commands()) {
        if (command.count == 0) continue;
        if (command.clip.has_value() != scissor) {
            scissor = command.clip.has_value();
            if (scissor) {
                glEnable(GL_SCISSOR_TEST);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
        }
        // Set for each clipped command, since two in a row may have different rectangles.
        if (scissor) Scissor(*command.clip);
        glBindTexture(GL_TEXTURE_2D, resources_.Texture(command.texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(command.first),
                     static_cast<GLsizei>(command.count));
        ++stats.drawCalls;
        // Vertices are drawn as separate triangles, so 6 of them count as 2.
        stats.triangles += command.count / 3;
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

}  // namespace lh
