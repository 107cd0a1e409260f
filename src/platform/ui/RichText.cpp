/*
 * Splits marked-up text into runs of equal style in one pass from left to right. ParseRichText
 * offers each tag to a StyleStack, which changes the style or refuses the tag, and hands plain
 * text with the current style to a RunBuilder, which joins neighbouring pieces that share one. A
 * refused tag stays visible in the text. A tag left open lasts to the end.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

namespace lh {

namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

// The web's colour names, the ones writers of dialogue reach for.
constexpr std::array kNamedColors{
    NamedColor{"black", Color::FromBytes(0, 0, 0)},
    NamedColor{"white", Color::FromBytes(255, 255, 255)},
    NamedColor{"red", Color::FromBytes(255, 0, 0)},
    NamedColor{"green", Color::FromBytes(0, 128, 0)},
    NamedColor{"lime", Color::FromBytes(0, 255, 0)},
    NamedColor{"blue", Color::FromBytes(0, 0, 255)},
    NamedColor{"yellow", Color::FromBytes(255, 255, 0)},
    NamedColor{"orange", Color::FromBytes(255, 165, 0)},
    NamedColor{"grey", Color::FromBytes(128, 128, 128)},
    NamedColor{"gray", Color::FromBytes(128, 128, 128)},
    NamedColor{"silver", Color::FromBytes(192, 192, 192)},
    NamedColor{"cyan", Color::FromBytes(0, 255, 255)},
    NamedColor{"aqua", Color::FromBytes(0, 255, 255)},
    NamedColor{"magenta", Color::FromBytes(255, 0, 255)},
    NamedColor{"fuchsia", Color::FromBytes(255, 0, 255)},
    NamedColor{"purple", Color::FromBytes(128, 0, 128)},
    NamedColor{"brown", Color::FromBytes(165, 42, 42)},
    NamedColor{"maroon", Color::FromBytes(128, 0, 0)},
    NamedColor{"navy", Color::FromBytes(0, 0, 128)},
    NamedColor{"teal", Color::FromBytes(0, 128, 128)},
    NamedColor{"olive", Color::FromBytes(128, 128, 0)},
    NamedColor{"pink", Color::FromBytes(255, 192, 203)},
    NamedColor{"lightblue", Color::FromBytes(173, 216, 230)},
    NamedColor{"darkblue", Color::FromBytes(0, 0, 139)},
};

// Folds ASCII letters only, whatever the locale; the bytes of UTF-8 characters pass unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Given both ends, so texts of different length are unequal and neither is read past its end.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return Lower(x) == Lower(y); });
}

std::optional<Color> ParseHex(std::string_view digits) {
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    // Alpha starts opaque and is overwritten only by eight digits: FF8000 gives 255, 128, 0, 255.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 < digits.size(); ++i) {
        const char* first = digits.data() + i * 2;
        const auto [end, error] = std::from_chars(first, first + 2, bytes[i], 16);
        // Parsing stops at the first character that is no hex digit, so 1G would pass as 1 without
        // the check on the end.
        if (error != std::errc() || end != first + 2) return std::nullopt;
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// The style in force at a point of the text: the open tags, innermost last.
class StyleStack {
  public:
    bool Open(std::string_view tag) {
        if (EqualsIgnoringCase(tag, "b")) {
            // A count rather than a flag, so nested bold needs as many closing tags as opening
            // ones.
            ++bold_;
            return true;
        }
        constexpr std::string_view kColorTag = "color=";
        if (tag.size() < kColorTag.size() ||
            !EqualsIgnoringCase(tag.substr(0, kColorTag.size()), kColorTag)) {
            return false;
        }
        std::string_view value = tag.substr(kColorTag.size());
        // A lone quote is both front and back; the size test keeps it from counting as a pair.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        const std::optional<Color> color = ParseRichTextColor(value);
        if (color) colors_.push_back(*color);
        return color.has_value();
    }

    // Bold and colour are tracked apart, so they may close in either order. A closing tag with
    // nothing open is refused.
    bool Close(std::string_view tag) {
        if (EqualsIgnoringCase(tag, "b") && bold_ > 0) {
            --bold_;
            return true;
        }
        if (EqualsIgnoringCase(tag, "color") && !colors_.empty()) {
            colors_.pop_back();
            return true;
        }
        return false;
    }

    std::optional<Color> color() const {
        return colors_.empty() ? std::nullopt : std::optional<Color>(colors_.back());
    }
    bool bold() const { return bold_ > 0; }

  private:
    std::vector<Color> colors_;
    int bold_ = 0;
};

class RunBuilder {
  public:
    void Append(std::string_view text, const StyleStack& style) {
        if (text.empty()) return;
        // A new run starts only where the style changes, so text arriving in pieces, such as
        // around a line break, stays in one run.
        if (runs_.empty() || runs_.back().color != style.color() ||
            runs_.back().bold != style.bold()) {
            runs_.push_back(RichTextRun{"", style.color(), style.bold()});
        }
        runs_.back().text += text;
    }

    std::vector<RichTextRun> Take() { return std::move(runs_); }

  private:
    std::vector<RichTextRun> runs_;
};

}  // namespace

std::optional<Color> ParseRichTextColor(std::string_view value) {
    // A leading # means hex digits and is never looked up as a name; an empty value matches no
    // name.
    if (!value.empty() && value.front() == '#') return ParseHex(value.substr(1));
    for (const NamedColor& named : kNamedColors) {
        if (EqualsIgnoringCase(value, named.name)) return named.color;
    }
    return std::nullopt;
}

std::vector<RichTextRun> ParseRichText(std::string_view text) {
    StyleStack style;
    RunBuilder runs;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '\r') {
            runs.Append("\n", style);
            // A carriage return with its line feed is skipped as one, so either form yields a
            // single line break.
            at += at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
            continue;
        }
        if (c != '<') {
            // With no further tag or carriage return the search gives npos, which min turns into
            // the end of the text.
            const std::size_t next = std::min(text.find_first_of("<\r", at), text.size());
            runs.Append(text.substr(at, next - at), style);
            at = next;
            continue;
        }
        // A tag runs to the next '>'; another '<' first means this one was never a tag.
        const std::size_t end = text.find_first_of("<>", at + 1);
        if (end != std::string_view::npos && text[end] == '>') {
            const std::string_view inner = text.substr(at + 1, end - at - 1);
            const bool applied = !inner.empty() && inner.front() == '/'
                                     ? style.Close(inner.substr(1))
                                     : style.Open(inner);
            if (applied) {
                at = end + 1;
                continue;
            }
        }
        // Only the bracket is kept as text and the scan resumes right behind it, so a real tag
        // later on is still found. Each pass moves at least one character, which ends the loop.
        runs.Append("<", style);
        ++at;
    }
    return runs.Take();
}

}  // namespace lh
