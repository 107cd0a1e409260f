/*
 * Turns a label's marked-up text into runs of one style each. ParseRichText scans for angle
 * brackets and passes what stands between them to a TagStack, which holds the colours, sizes and
 * bold tags now open. Append then adds the text in the current style, joining it to the previous
 * run where the style is the same. ParseTextColor serves the colour tags and can also be called by
 * itself.
 */
#include "platform/render/RichText.h"

#include <array>
#include <charconv>
#include <utility>

namespace lh {

namespace {

// Names are compared exactly, so "Red" is not found. The array size has to match the number of
// entries: a larger one would add entries with an empty name, which an empty colour would match.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 23> kNamedColors{{
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
}};

// The digits must be used up to the last one: "12g456" stops at the "g" and fails. On failure out
// may already hold the part that was read.
bool ParseHex(std::string_view digits, std::uint32_t& out) {
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), out, 16);
    return error == std::errc() && end == digits.data() + digits.size();
}

// Only a pair of quotes is removed; a single one stays and makes the value fail later.
std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

struct Style {
    Color color;
    bool bold;
    float size;
};

// The state of the tags open so far; each closing tag returns to the value before its tag.
class TagStack {
  public:
    // The label's own colour lies at the bottom of colors_ and is never popped, so current()
    // always has a colour to return.
    explicit TagStack(Color base) : base_(base) { colors_.push_back(base); }

    // False when the tag is not one this parser knows, or is malformed.
    bool Apply(std::string_view tag) {
        // Bold is a count, so after two opening tags and one closing tag the text is still bold.
        // Colour, size and bold are tracked apart, so their tags may close in any order. A closing
        // tag with nothing open is refused and stays in the text.
        if (tag == "b") return ++bold_, true;
        if (tag == "/b") return bold_ > 0 ? (--bold_, true) : false;
        if (tag == "i" || tag == "/i") return true;
        if (tag == "/color") return colors_.size() > 1 ? (colors_.pop_back(), true) : false;
        if (tag == "/size") return sizes_.size() > 0 ? (sizes_.pop_back(), true) : false;
        if (tag.starts_with("color=")) {
            Color color;
            if (!ParseTextColor(Unquoted(tag.substr(6)), color)) return false;
            // The factor is the label's alpha, not that of the enclosing tag, so nested colours do
            // not fade twice: alpha 0.5 in a tag under a label of 0.5 gives 0.25.
            color.a *= base_.a;
            colors_.push_back(color);
            return true;
        }
        if (tag.starts_with("size=")) {
            const std::string_view number = Unquoted(tag.substr(5));
            float size = 0;
            const auto [end, error] =
                std::from_chars(number.data(), number.data() + number.size(), size);
            // Zero is refused because a run's size 0 already means the label's own size; "12px"
            // fails as its end is not reached.
            if (error != std::errc() || end != number.data() + number.size() || size <= 0)
                return false;
            sizes_.push_back(size);
            return true;
        }
        return false;
    }

    Style current() const {
        return {colors_.back(), bold_ > 0, sizes_.empty() ? 0.0f : sizes_.back()};
    }

  private:
    Color base_;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
    int bold_ = 0;
};

// Joining equal styles keeps the runs few: "a<i>b</i>c" gives the single run "abc", and a refused
// tag flows back into the text around it.
void Append(std::vector<TextRun>& runs, const Style& style, std::string_view text) {
    if (text.empty()) return;
    if (!runs.empty()) {
        TextRun& last = runs.back();
        if (last.color == style.color && last.bold == style.bold && last.size == style.size) {
            last.text += text;
            return;
        }
    }
    runs.push_back(TextRun{std::string(text), style.color, style.bold, style.size});
}

}  // namespace

bool ParseTextColor(std::string_view text, Color& out) {
    if (text.starts_with('#')) {
        const std::string_view digits = text.substr(1);
        std::uint32_t value = 0;
        if ((digits.size() != 6 && digits.size() != 8) || !ParseHex(digits, value)) return false;
        // Six digits get a full alpha byte, so both forms unpack alike: ff8000 becomes ff8000ff,
        // read as red ff, green 80, blue 00 and alpha ff.
        if (digits.size() == 6) value = (value << 8) | 0xff;
        out = Color::FromBytes(
            static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value));
        return true;
    }
    for (const auto& [name, rgb] : kNamedColors) {
        if (name == text) {
            out = Color::FromBytes(static_cast<std::uint8_t>(rgb >> 16),
                                   static_cast<std::uint8_t>(rgb >> 8),
                                   static_cast<std::uint8_t>(rgb));
            return true;
        }
    }
    return false;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color color, bool richText) {
    std::vector<TextRun> runs;
    TagStack tags(color);
    if (!richText) {
        Append(runs, tags.current(), text);
        return runs;
    }
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('<', at);
        if (open == std::string_view::npos) {
            Append(runs, tags.current(), text.substr(at));
            break;
        }
        Append(runs, tags.current(), text.substr(at, open - at));
        // A bracket opens a tag only if its closing one comes before the next opening one. In "1 <
        // 2 <b>" the first bracket is plain text and the second starts the tag. Scanning then goes
        // on just behind the plain bracket, so the real tag is still found.
        const std::size_t close = text.find('>', open + 1);
        const std::size_t nextOpen = text.find('<', open + 1);
        if (close == std::string_view::npos ||
            (nextOpen != std::string_view::npos && nextOpen < close)) {
            Append(runs, tags.current(), "<");
            at = open + 1;
            continue;
        }
        const Style before = tags.current();
        // A refused tag leaves the stack unchanged, so it is shown, brackets included, in the
        // style of the text around it.
        if (!tags.Apply(text.substr(open + 1, close - open - 1)))
            Append(runs, before, text.substr(open, close - open + 1));
        at = close + 1;
    }
    return runs;
}

}  // namespace lh
