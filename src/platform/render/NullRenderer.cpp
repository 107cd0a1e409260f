/*
 * Answers a screenshot request with an error that names the file, and writes nothing.
 */
#include "platform/render/NullRenderer.h"

#include <fmt/format.h>

namespace lh {

Status NullRenderer::Screenshot(const std::filesystem::path& file) {
    return Error{fmt::format("cannot write the screenshot {}: a headless run draws no picture",
                             file.string())};
}

}  // namespace lh
