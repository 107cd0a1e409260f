#pragma once

#include <string_view>

namespace lh {

// The next code point of UTF-8 text at offset, which moves past it. A malformed byte reads
// as U+FFFD and is skipped alone, so broken text still shows everything around it.
char32_t NextCodePoint(std::string_view text, std::size_t& offset);

}  // namespace lh
