/*
 * Hands each line to the sink, or prints it to stderr without one.
 */
#include "platform/store/StoreLog.h"

#include <cstdio>

namespace lh {

void StoreLog::Write(std::string_view line) const {
    if (sink_) {
        sink_(line);
        return;
    }
    // A string_view need not end in a null, so the length bounds the print.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace lh
