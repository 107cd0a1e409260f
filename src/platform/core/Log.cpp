/*
 * Hands each message to the sink if one is set, and otherwise prints it to standard error with a
 * prefix for its level.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace lh {

void Log::Write(LogLevel level, std::string_view message) const {
    if (sink_) {
        sink_(level, message);
        return;
    }
    const char* prefix = level == LogLevel::Error     ? "error: "
                         : level == LogLevel::Warning ? "warning: "
                                                      : "";
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

}  // namespace lh
