/*
 * Decodes one UTF-8 character per call: the lead byte gives the length and the top bits, and each
 * continuation byte adds six more.
 */
#include "platform/render/Utf8.h"

namespace lh {

// The offset must lie inside the text, since the lead byte is read without a bounds test.
char32_t NextCodePoint(std::string_view text, std::size_t& offset) {
    constexpr char32_t kReplacement = 0xFFFD;
    const auto lead = static_cast<unsigned char>(text[offset++]);
    if (lead < 0x80) return lead;
    int continuation = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        continuation = 1;
        code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        continuation = 2;
        code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        continuation = 3;
        code = lead & 0x07u;
    } else {
        return kReplacement;
    }
    // Remembers the byte after the lead, so a cut-short sequence gives up only its lead and the
    // next call starts there.
    const std::size_t start = offset;
    for (int i = 0; i < continuation; ++i) {
        if (offset >= text.size()) {
            offset = start;
            return kReplacement;
        }
        const auto next = static_cast<unsigned char>(text[offset]);
        if ((next & 0xC0) != 0x80) {
            offset = start;
            return kReplacement;
        }
        // For E2 82 AC the code grows from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (next & 0x3Fu);
        ++offset;
    }
    return code;
}

}  // namespace lh
