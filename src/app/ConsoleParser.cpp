/*
 * Turns console text into typed commands or error messages, and turns commands back into text. A
 * line is checked for length, stripped of its comment and outer blanks, and its first word is
 * looked up among the verbs; the rest goes to the parser for that verb, which gives back a command
 * or an error as a ConsoleLine. A script takes the same path line by line. The Format overloads
 * write the forms that the parsers read, so a change to one side needs the matching change to the
 * other. No state is kept between calls, and the split pieces stay views into the caller's text
 * until a command copies them.
 */
#include "app/ConsoleParser.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

namespace lh {
namespace {

// Quoted input is cut short so that an error about a huge token stays one readable line.
constexpr std::size_t kMaxQuotedBytes = 40;
// Typos are looked for only in words about as long as a keyword.
constexpr std::size_t kMaxSuggestionWordBytes = 16;
constexpr std::string_view kEmptyValue = "\"\"";
constexpr std::string_view kExpectSeparator = " = ";

// Builds the verb table from the variant itself, in the order of its alternatives, so a command
// added to the variant enters the lookup without a second list. Each alternative must have a
// static kVerb.
template <class Variant, std::size_t... I>
constexpr auto VerbsOf(std::index_sequence<I...>) {
    return std::array<ConsoleVerb, sizeof...(I)>{std::variant_alternative_t<I, Variant>::kVerb...};
}

template <class Variant>
constexpr auto VerbsOf() {
    return VerbsOf<Variant>(std::make_index_sequence<std::variant_size_v<Variant>>{});
}

constexpr auto kAllVerbs = VerbsOf<ConsoleCommand::Args>();
constexpr auto kQueryVerbs = VerbsOf<Query>();

// A fixed set instead of std::isspace, which depends on the locale and is undefined for negative
// char values such as UTF-8 bytes. Counting '\r' as blank is what lets lines ending in "\r\n"
// parse.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A '#' inside a word is kept: "shot#1" stays whole, while "shot #1" becomes "shot " and still
// needs trimming.
std::string_view StripComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || IsBlank(line[i - 1]))) {
            return line.substr(0, i);
        }
    }
    return line;
}

bool HasBlank(std::string_view text) {
    return std::any_of(text.begin(), text.end(), IsBlank);
}

// The first word and the trimmed rest; `text` must already be trimmed.
std::pair<std::string_view, std::string_view> SplitFirstWord(std::string_view text) {
    // With a single word the rest is empty, and with empty text both parts are. "Money 1 000"
    // gives "Money" and "1 000", the inner blank kept.
    const auto end = std::find_if(text.begin(), text.end(), IsBlank);
    const auto length = static_cast<std::size_t>(end - text.begin());
    return {text.substr(0, length), Trim(text.substr(length))};
}

// The trimmed text before the last word, and the last word; `text` must already be trimmed.
std::pair<std::string_view, std::string_view> SplitLastWord(std::string_view text) {
    // Searching from the back makes the distance to the first blank the length of the last word.
    // "Big Door 3" gives length 1, so the parts are "Big Door" and "3"; with no blank at all, the
    // whole text is the last word and the first part is empty.
    const auto start = std::find_if(text.rbegin(), text.rend(), IsBlank);
    const auto length = static_cast<std::size_t>(start - text.rbegin());
    return {Trim(text.substr(0, text.size() - length)), text.substr(text.size() - length)};
}

std::string Quote(std::string_view text) {
    if (text.size() <= kMaxQuotedBytes) {
        return fmt::format("'{}'", text);
    }
    // Never cut a UTF-8 sequence in half.
    std::size_t cut = kMaxQuotedBytes;
    // The text is longer than the cut here, so text[cut] exists. A byte of the form 10xxxxxx
    // continues a character, so the cut moves back to that character's first byte: a three-byte
    // character starting at byte 39 is dropped whole and 39 bytes remain.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) {
        --cut;
    }
    return fmt::format("'{}...'", text.substr(0, cut));
}

// Turns the written form "" into a truly empty string; OrEmptyValue does the reverse when a
// command is formatted.
std::string ValueOrEmpty(std::string_view value) {
    return value == kEmptyValue ? std::string() : std::string(value);
}

// Accepts a word only if all of it is a number, so "3m" fails on the leftover 'm' and an empty
// word fails too. from_chars ignores the locale, so the decimal sign is always a point.
template <class Number>
std::optional<Number> ParseNumber(std::string_view word) {
    Number value{};
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value, std::chars_format::general);
    // from_chars also reads "inf" and "nan", so the finite check is what keeps them out of waits,
    // scrolls and coordinates. Values too large for Number already fail through ec.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

ConsoleLine Made(ConsoleCommand::Args args) {
    return ConsoleCommand{std::move(args)};
}

// User text must come in as an argument and not as part of the format, so that braces in it are
// printed and not read as placeholders. The format itself is a format_string and is checked at
// compile time.
template <class... Args>
ConsoleLine Error(fmt::format_string<Args...> format, Args&&... args) {
    return ConsoleParseError{fmt::format(format, std::forward<Args>(args)...)};
}

// The match is exact and case-sensitive; UnknownCommand lowers the word itself before it asks here
// a second time.
std::optional<ConsoleVerb> FindVerb(std::string_view word) {
    for (const ConsoleVerb verb : kAllVerbs) {
        if (VerbName(verb) == word) {
            return verb;
        }
    }
    return std::nullopt;
}

// Counts the single-letter insertions, deletions and replacements that turn `a` into `b`. One row
// of the usual table is enough: after round i, row[j] is the distance between the first i letters
// of `a` and the first j of `b`. `b` must not be longer than kMaxSuggestionWordBytes, or the row
// overflows.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::array<std::size_t, kMaxSuggestionWordBytes + 1> row{};
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is the diagonal neighbour of the next column, so it has to be saved
            // before it is overwritten.
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

ConsoleLine UnknownCommand(std::string_view word) {
    if (word.size() <= kMaxSuggestionWordBytes) {
        std::string lower(word);
        // Only ASCII letters change, so the bytes of UTF-8 characters pass through untouched.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        });
        if (const auto verb = FindVerb(lower)) {
            return Error("unknown command {} (commands are lower case: '{}')", Quote(word),
                         VerbName(*verb));
        }
        // One typo in four letters is a slip; more is probably another word.
        std::size_t best = std::max<std::size_t>(1, word.size() / 4) + 1;
        std::string_view suggestion;
        for (const ConsoleVerb verb : kAllVerbs) {
            const std::size_t distance = EditDistance(word, VerbName(verb));
            // `best` starts one above the allowed distance. "clik" has 4 letters, so it starts at
            // 2, and "click" at distance 1 is accepted; 8 letters allow a distance of 2. Being
            // strict, the comparison keeps the earlier verb on a tie.
            if (distance < best) {
                best = distance;
                suggestion = VerbName(verb);
            }
        }
        if (!suggestion.empty()) {
            return Error("unknown command {} (did you mean '{}'?)", Quote(word), suggestion);
        }
    }
    return Error("unknown command {}", Quote(word));
}

ConsoleLine ParseLoad(std::string_view args) {
    if (args.empty()) {
        return Error("load needs a scene name, e.g. 'load Main'");
    }
    if (HasBlank(args)) {
        return Error("load takes one scene name, got {}", Quote(args));
    }
    return Made(LoadScene{std::string(args)});
}

ConsoleLine ParseFrames(std::string_view args) {
    if (args.empty()) {
        return Error("frames needs a whole number of frames");
    }
    // With only digits left, from_chars reads to the end and can fail in one way, by overflow.
    // That is why the next error speaks of the upper limit, as for 4294967296, and why ptr needs
    // no check.
    if (!std::all_of(args.begin(), args.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return Error("frames needs a whole number of frames, got {}", Quote(args));
    }
    std::uint32_t count = 0;
    const auto [ptr, ec] = std::from_chars(args.data(), args.data() + args.size(), count);
    if (ec != std::errc()) {
        return Error("frames needs at most {} frames, got {}",
                     std::numeric_limits<std::uint32_t>::max(), Quote(args));
    }
    if (count == 0) {
        return Error("frames needs at least 1 frame, got {}", Quote(args));
    }
    return Made(RunFrames{count});
}

ConsoleLine ParseWait(std::string_view args) {
    if (args.empty()) {
        return Error("wait needs a number of seconds");
    }
    const auto seconds = ParseNumber<double>(args);
    // signbit also refuses "-0", which a test for less than zero would let through.
    if (!seconds || std::signbit(*seconds)) {
        return Error("wait needs a non-negative number of seconds, got {}", Quote(args));
    }
    return Made(WaitReal{*seconds});
}

// Serves the commands whose single argument is a path. The rest of the line is taken whole, so a
// path may hold blanks; Command supplies the verb for the error text.
template <class Command>
ConsoleLine ParsePath(std::string_view args) {
    if (args.empty()) {
        return Error("{} needs a scene path", VerbName(Command::kVerb));
    }
    return Made(Command{std::string(args)});
}

ConsoleLine ParseScroll(std::string_view args) {
    constexpr std::string_view kUsage = "scroll needs a scene path followed by NOTCHES";
    if (args.empty()) {
        return Error("{}", kUsage);
    }
    const auto [path, last] = SplitLastWord(args);
    const auto notches = ParseNumber<float>(last);
    // The number is checked before the path, so "scroll UI/List" complains about 'UI/List' as the
    // number, and "scroll 3" about the missing path.
    if (!notches) {
        return Error("{}, got {} where a number was expected", kUsage, Quote(last));
    }
    if (path.empty()) {
        return Error("scroll needs a scene path before the notches");
    }
    return Made(Scroll{std::string(path), *notches});
}

ConsoleLine ParseKey(std::string_view args) {
    constexpr std::string_view kUsage = "key needs a key name and 'down' or 'up'";
    if (args.empty()) {
        return Error("{}", kUsage);
    }
    // The action is the last word, so key names may hold blanks: "left shift down" gives the name
    // "left shift". A lone "down" is read as the action and leaves the name empty.
    const auto [name, last] = SplitLastWord(args);
    if (last != "down" && last != "up") {
        return Error("{} after it, got {}", kUsage, Quote(last));
    }
    if (name.empty()) {
        return Error("key needs a key name before '{}'", last);
    }
    return Made(KeyEvent{std::string(name), last == "down" ? KeyAction::Down : KeyAction::Up});
}

ConsoleLine ParseGet(std::string_view args) {
    if (args.empty()) {
        return Error("get needs a preference name, e.g. 'get Money'");
    }
    if (HasBlank(args)) {
        return Error("get takes one preference name, got {}", Quote(args));
    }
    return Made(GetPref{std::string(args)});
}

ConsoleLine ParseSet(std::string_view args) {
    // Needs no test for empty args first, since splitting an empty text gives an empty pref. The
    // value keeps its inner blanks.
    const auto [pref, value] = SplitFirstWord(args);
    if (pref.empty()) {
        return Error("set needs a preference name and a value, e.g. 'set Money 1000'");
    }
    if (value.empty()) {
        return Error("set needs a value after {} (write \"\" for an empty value)", Quote(pref));
    }
    return Made(SetPref{std::string(pref), ValueOrEmpty(value)});
}

ConsoleLine ParseTeleport(std::string_view args) {
    constexpr std::string_view kUsage = "teleport needs a path followed by X Y Z [YAW]";
    if (args.empty()) {
        return Error("{}", kUsage);
    }
    // Peel numbers off the end; what is left in front of them is the path.
    std::array<float, 4> fromLast{};
    // before[n] is the text left after n numbers have been taken off the end, and fromLast[n] is
    // the number taken in step n + 1. For "Door 1 2 3 90", fromLast becomes 90, 3, 2, 1 and
    // before[4] is "Door", so the numbers are handed over in reverse.
    std::array<std::string_view, 5> before{args};
    std::size_t count = 0;
    std::string_view notNumber;
    while (count < fromLast.size() && !before[count].empty()) {
        const auto [rest, word] = SplitLastWord(before[count]);
        const auto number = ParseNumber<float>(word);
        if (!number) {
            notNumber = word;
            break;
        }
        fromLast[count] = *number;
        before[++count] = rest;
    }
    if (count == 4 && !before[4].empty()) {
        return Made(
            Teleport{std::string(before[4]), fromLast[3], fromLast[2], fromLast[1], fromLast[0]});
    }
    // This also catches four numbers with nothing in front: for "7 1 2 3" before[4] is empty but
    // before[3] is "7", so "7" is the path and 1 2 3 are the coordinates.
    if (count >= 3 && !before[3].empty()) {
        return Made(Teleport{std::string(before[3]), fromLast[2], fromLast[1], fromLast[0], {}});
    }
    // The loop ended without meeting a word that is no number, so the text ran out and the path is
    // what is missing, as in "teleport 1 2 3".
    if (notNumber.empty()) {
        return Error("teleport needs a path before the coordinates X Y Z");
    }
    return Error("{}, got {} where a number was expected", kUsage, Quote(notNumber));
}

ConsoleLine ParseScreenshot(std::string_view args) {
    if (args.empty()) {
        return Error("screenshot needs a file name");
    }
    return Made(Screenshot{std::string(args)});
}

ConsoleLine ParseQuit(std::string_view args) {
    if (!args.empty()) {
        return Error("quit takes no arguments, got {}", Quote(args));
    }
    return Made(Quit{});
}

// Declared early because ParseArgs and ParseExpect call each other.
ConsoleLine ParseExpect(std::string_view args);

ConsoleLine ParseArgs(ConsoleVerb verb, std::string_view args) {
    switch (verb) {
        case ConsoleVerb::Load:
            return ParseLoad(args);
        case ConsoleVerb::Frames:
            return ParseFrames(args);
        case ConsoleVerb::Wait:
            return ParseWait(args);
        case ConsoleVerb::Click:
            return ParsePath<Click>(args);
        case ConsoleVerb::Press:
            return ParsePath<Press>(args);
        case ConsoleVerb::Release:
            return ParsePath<Release>(args);
        case ConsoleVerb::Scroll:
            return ParseScroll(args);
        case ConsoleVerb::Key:
            return ParseKey(args);
        case ConsoleVerb::Text:
            return ParsePath<TextQuery>(args);
        case ConsoleVerb::Active:
            return ParsePath<ActiveQuery>(args);
        case ConsoleVerb::Fill:
            return ParsePath<FillQuery>(args);
        case ConsoleVerb::Color:
            return ParsePath<ColorQuery>(args);
        case ConsoleVerb::Pos:
            return ParsePath<PosQuery>(args);
        case ConsoleVerb::Children:
            return ParsePath<ChildrenQuery>(args);
        case ConsoleVerb::Get:
            return ParseGet(args);
        case ConsoleVerb::Set:
            return ParseSet(args);
        case ConsoleVerb::Teleport:
            return ParseTeleport(args);
        case ConsoleVerb::Screenshot:
            return ParseScreenshot(args);
        case ConsoleVerb::Expect:
            return ParseExpect(args);
        case ConsoleVerb::Quit:
            return ParseQuit(args);
    }
    // Reached only when `verb` matches none of the cases above.
    return Error("unknown command '{}'", VerbName(verb));
}

// Moves the held command into a Query if its type is one of the query alternatives, and gives
// nullopt otherwise. The choice is made per type at compile time, so a new query type needs no
// change here.
std::optional<Query> AsQuery(ConsoleCommand::Args args) {
    return std::visit(
        [](auto&& command) -> std::optional<Query> {
            if constexpr (std::is_constructible_v<Query, decltype(command)>) {
                return Query{std::move(command)};
            } else {
                return std::nullopt;
            }
        },
        std::move(args));
}

std::string QueryKeywords() {
    std::string list;
    for (std::size_t i = 0; i < kQueryVerbs.size(); ++i) {
        // The first entry is tested before the last one, so a list of one gets no " or ". Three
        // entries a, b, c become "a, b or c".
        list += i == 0 ? "" : i + 1 == kQueryVerbs.size() ? " or " : ", ";
        list += VerbName(kQueryVerbs[i]);
    }
    return list;
}

ConsoleLine ParseExpect(std::string_view args) {
    std::string_view queryText;
    std::string_view expected;
    // Only the first separator splits, so a value may contain " = " itself: "get Note = a = b"
    // expects "a = b".
    if (const auto split = args.find(kExpectSeparator); split != std::string_view::npos) {
        queryText = Trim(args.substr(0, split));
        expected = Trim(args.substr(split + kExpectSeparator.size()));
    } else if (args.ends_with(" =")) {
        // The trailing blank of "expect text UI/Name = " went with the trimming.
        queryText = Trim(args.substr(0, args.size() - 2));
    } else {
        return Error(
            "expect needs QUERY = VALUE with blanks around '=', e.g. 'expect get Level = 1'");
    }
    const auto [word, queryArgs] = SplitFirstWord(queryText);
    const auto verb = FindVerb(word);
    if (!verb || std::find(kQueryVerbs.begin(), kQueryVerbs.end(), *verb) == kQueryVerbs.end()) {
        return Error("expect needs a query ({}) before ' = ', got {}", QueryKeywords(),
                     Quote(word));
    }
    // The query side goes through the ordinary parser for its verb, so its errors, such as a
    // missing path, come back unchanged. The verb test above has to come first: it guarantees that
    // AsQuery finds a query, and its result is dereferenced without a check.
    ConsoleLine parsed = ParseArgs(*verb, queryArgs);
    if (auto* command = std::get_if<ConsoleCommand>(&parsed)) {
        return Made(Expect{*AsQuery(std::move(command->args)), ValueOrEmpty(expected)});
    }
    return parsed;
}

std::string OrEmptyValue(const std::string& value) {
    return value.empty() ? std::string(kEmptyValue) : value;
}

template <class Command>
std::string FormatPath(const Command& command) {
    return fmt::format("{} {}", VerbName(Command::kVerb), command.path);
}

// One overload per command type. The std::visit in FormatConsoleCommand needs one for every
// alternative, so a new command does not compile until it has its own. Numbers are printed with
// the fewest digits that read back as the same value.
std::string Format(const LoadScene& c) {
    return fmt::format("load {}", c.name);
}
std::string Format(const RunFrames& c) {
    return fmt::format("frames {}", c.count);
}
std::string Format(const WaitReal& c) {
    return fmt::format("wait {}", c.seconds);
}
std::string Format(const Click& c) {
    return FormatPath(c);
}
std::string Format(const Press& c) {
    return FormatPath(c);
}
std::string Format(const Release& c) {
    return FormatPath(c);
}
std::string Format(const Scroll& c) {
    return fmt::format("scroll {} {}", c.path, c.notches);
}
std::string Format(const KeyEvent& c) {
    return fmt::format("key {} {}", c.name, c.action == KeyAction::Down ? "down" : "up");
}
std::string Format(const TextQuery& c) {
    return FormatPath(c);
}
std::string Format(const ActiveQuery& c) {
    return FormatPath(c);
}
std::string Format(const FillQuery& c) {
    return FormatPath(c);
}
std::string Format(const ColorQuery& c) {
    return FormatPath(c);
}
std::string Format(const PosQuery& c) {
    return FormatPath(c);
}
std::string Format(const ChildrenQuery& c) {
    return FormatPath(c);
}
std::string Format(const GetPref& c) {
    return fmt::format("get {}", c.pref);
}
std::string Format(const SetPref& c) {
    return fmt::format("set {} {}", c.pref, OrEmptyValue(c.value));
}
// Leaving out the yaw cannot turn part of the path into a coordinate for parsed commands: without
// a yaw, the path either ends in a word that is no number or is a single word.
std::string Format(const Teleport& c) {
    std::string line = fmt::format("teleport {} {} {} {}", c.path, c.x, c.y, c.z);
    if (c.yawDegrees) {
        line += fmt::format(" {}", *c.yawDegrees);
    }
    return line;
}
std::string Format(const Screenshot& c) {
    return fmt::format("screenshot {}", c.file);
}
std::string Format(const Expect& c) {
    const std::string query = std::visit([](const auto& q) { return Format(q); }, c.query);
    return fmt::format("expect {} = {}", query, OrEmptyValue(c.expected));
}
std::string Format(const Quit&) {
    return "quit";
}

}  // namespace

ConsoleLine ParseConsoleLine(std::string_view line) {
    if (line.size() > kMaxConsoleLineBytes) {
        return Error("line is too long ({} bytes, at most {})", line.size(), kMaxConsoleLineBytes);
    }
    // The comment goes before the trimming, so the blanks in front of '#' go too and a line with
    // only a comment ends up empty.
    const std::string_view text = Trim(StripComment(line));
    if (text.empty()) {
        return ConsoleBlankLine{};
    }
    const auto [word, args] = SplitFirstWord(text);
    const auto verb = FindVerb(word);
    if (!verb) {
        return UnknownCommand(word);
    }
    return ParseArgs(*verb, args);
}

std::vector<ScriptLine> ParseConsoleScript(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::vector<ScriptLine> lines;
    std::size_t number = 0;
    while (!text.empty()) {
        // Without a final '\n', find gives npos and the minimum makes the rest of the text the
        // last line. The same clamp below keeps remove_prefix within the text.
        const std::size_t end = std::min(text.find('\n'), text.size());
        // Counted before parsing, so blank lines, which are not stored, still take a number and
        // errors point at the right line.
        ++number;
        ConsoleLine parsed = ParseConsoleLine(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        if (auto* command = std::get_if<ConsoleCommand>(&parsed)) {
            lines.push_back({number, std::move(*command)});
        } else if (auto* error = std::get_if<ConsoleParseError>(&parsed)) {
            lines.push_back({number, std::move(*error)});
        }
    }
    return lines;
}

std::string FormatConsoleCommand(const ConsoleCommand& command) {
    return std::visit([](const auto& args) { return Format(args); }, command.args);
}

}  // namespace lh
