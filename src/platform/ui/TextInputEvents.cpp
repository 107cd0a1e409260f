/*
 * Queues keyboard edits until Take hands them over, joining typed text that arrives in a row.
 */
#include "platform/ui/TextInputEvents.h"

#include <utility>

namespace lh {

void TextInputEvents::Type(std::string_view utf8) {
    if (utf8.empty()) return;
    // Only the last edit is extended, which preserves order: "a", a backspace and "b" stay three
    // edits.
    if (!edits_.empty() && edits_.back().kind == TextEdit::Kind::Type) {
        edits_.back().text += utf8;
    } else {
        edits_.push_back({TextEdit::Kind::Type, std::string(utf8)});
    }
}

std::vector<TextEdit> TextInputEvents::Take() {
    return std::exchange(edits_, {});
}

}  // namespace lh
