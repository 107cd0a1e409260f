/*
 * Checks the console language in both directions: text to command with ParseConsoleLine, command
 * to text with FormatConsoleCommand, and whole scripts with ParseConsoleScript. A parsed line is a
 * command, an error or a blank, and the tables below cover each outcome in turn. Good lines are
 * also formatted and parsed again, so the parser and the formatter have to agree. Bad lines are
 * checked by a fragment of their message, while the script tests compare full messages together
 * with line numbers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/ConsoleParser.h"

namespace lh {

// Failures show the command as its console text. Like the overloads below, this one stays in the
// namespace of its argument type, where GoogleTest looks for it.
void PrintTo(const ConsoleCommand& command, std::ostream* out) {
    *out << "[" << FormatConsoleCommand(command) << "]";
}

void PrintTo(const ConsoleParseError& error, std::ostream* out) {
    *out << "error: " << error.message;
}

void PrintTo(const ConsoleBlankLine&, std::ostream* out) {
    *out << "blank line";
}

// Printing the parsed line reaches the overload above that fits what it holds: a command, an error
// or a blank.
void PrintTo(const ScriptLine& line, std::ostream* out) {
    *out << line.number << ": " << ::testing::PrintToString(line.parsed);
}

namespace {

using ::testing::HasSubstr;

struct GoodLine {
    std::string line;
    ConsoleCommand expected;
};

void PrintTo(const GoodLine& c, std::ostream* out) {
    *out << "'" << c.line << "'";
}

class ConsoleGoodLine : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ConsoleGoodLine, ParsesToTheCommand) {
    EXPECT_EQ(ParseConsoleLine(GetParam().line), ConsoleLine{GetParam().expected});
}

// The text is made from the expected command, not from the typed line, so it may differ from what
// was typed: 'expect text UI/Name =' comes back as 'expect text UI/Name = \"\"'. Whatever the
// formatter writes must mean the same command to the parser.
TEST_P(ConsoleGoodLine, ParsesBackFromItsCanonicalForm) {
    const std::string canonical = FormatConsoleCommand(GetParam().expected);
    EXPECT_EQ(ParseConsoleLine(canonical), ConsoleLine{GetParam().expected}) << canonical;
}

// Names may contain blanks, so numbers and key actions are taken from the end of the line.
// 'teleport Truck 2 10 0 -5 180' ends in five numbers: the last four are X, Y, Z and YAW, and the
// 2 belongs to the path. 'teleport 7 1 2 3' ends in four, but a path is required, so 7 becomes the
// path and there is no yaw. Blanks inside a name are kept and those at the end dropped. A '#'
// opens a comment only at the start of a word, and expect splits at the first ' = ', so '1 + 1 =
// 2' is a whole value.
INSTANTIATE_TEST_SUITE_P(
    Commands, ConsoleGoodLine,
    ::testing::Values(
        GoodLine{"load Main", {LoadScene{"Main"}}},
        GoodLine{"load Welcome   # the first screen", {LoadScene{"Welcome"}}},
        GoodLine{"  frames 10  ", {RunFrames{10}}}, GoodLine{"frames\t007", {RunFrames{7}}},
        GoodLine{"frames 4294967295", {RunFrames{4294967295u}}},
        GoodLine{"wait 0.5", {WaitReal{0.5}}}, GoodLine{"wait 0", {WaitReal{0.0}}},
        GoodLine{"wait 1e3", {WaitReal{1000.0}}}, GoodLine{"wait 2\r", {WaitReal{2.0}}},
        GoodLine{"click UI/Pause/Quit Button", {Click{"UI/Pause/Quit Button"}}},
        GoodLine{"press World/ParkSpot(Clone)/Sky Dome", {Press{"World/ParkSpot(Clone)/Sky Dome"}}},
        GoodLine{"release   UI/Drive  Button  ", {Release{"UI/Drive  Button"}}},
        GoodLine{"scroll UI/Jobs/Map 2", {Scroll{"UI/Jobs/Map", 2.0f}}},
        GoodLine{"scroll UI/Jobs/Map Pane -0.5", {Scroll{"UI/Jobs/Map Pane", -0.5f}}},
        GoodLine{"click UI/Tab#2 # a '#' inside a word is no comment", {Click{"UI/Tab#2"}}},
        GoodLine{"key Up down", {KeyEvent{"Up", KeyAction::Down}}},
        GoodLine{"key W up", {KeyEvent{"W", KeyAction::Up}}},
        GoodLine{"key Left Shift down", {KeyEvent{"Left Shift", KeyAction::Down}}},
        GoodLine{"key Space\t up", {KeyEvent{"Space", KeyAction::Up}}},
        GoodLine{"text UI/Money", {TextQuery{"UI/Money"}}},
        GoodLine{"active JobDone/Panel", {ActiveQuery{"JobDone/Panel"}}},
        GoodLine{"fill UI/Fuel Bar", {FillQuery{"UI/Fuel Bar"}}},
        GoodLine{"color UI/DashBoard/Headlights Button",
                 {ColorQuery{"UI/DashBoard/Headlights Button"}}},
        GoodLine{"pos Truck(Clone)", {PosQuery{"Truck(Clone)"}}},
        GoodLine{"children UI/Job List", {ChildrenQuery{"UI/Job List"}}},
        GoodLine{"get Job.JobID", {GetPref{"Job.JobID"}}},
        GoodLine{"get TruckBought.Renault", {GetPref{"TruckBought.Renault"}}},
        GoodLine{"set Money 1000", {SetPref{"Money", "1000"}}},
        GoodLine{"set Company   Big  Wheels Ltd  ", {SetPref{"Company", "Big  Wheels Ltd"}}},
        GoodLine{"set Company \"\"", {SetPref{"Company", ""}}},
        GoodLine{"set Motto € for every mile", {SetPref{"Motto", "€ for every mile"}}},
        GoodLine{"teleport Truck 1 2 3", {Teleport{"Truck", 1.0f, 2.0f, 3.0f, {}}}},
        GoodLine{"teleport Truck 1.5 -2 3e2 90", {Teleport{"Truck", 1.5f, -2.0f, 300.0f, 90.0f}}},
        GoodLine{"teleport World/Sky Dome(Clone) 0 0 0",
                 {Teleport{"World/Sky Dome(Clone)", 0.0f, 0.0f, 0.0f, {}}}},
        GoodLine{"teleport Truck 2 10 0 -5 180", {Teleport{"Truck 2", 10.0f, 0.0f, -5.0f, 180.0f}}},
        GoodLine{"teleport 7 1 2 3", {Teleport{"7", 1.0f, 2.0f, 3.0f, {}}}},
        GoodLine{"screenshot shots/first job.png", {Screenshot{"shots/first job.png"}}},
        GoodLine{"expect text UI/Money = € 10.000", {Expect{TextQuery{"UI/Money"}, "€ 10.000"}}},
        GoodLine{"expect get Level = 1", {Expect{GetPref{"Level"}, "1"}}},
        GoodLine{"expect active JobDone/Panel = false",
                 {Expect{ActiveQuery{"JobDone/Panel"}, "false"}}},
        GoodLine{"expect fill UI/Fuel Bar = 0.5", {Expect{FillQuery{"UI/Fuel Bar"}, "0.5"}}},
        GoodLine{"expect pos Truck(Clone) = 1 2 3", {Expect{PosQuery{"Truck(Clone)"}, "1 2 3"}}},
        GoodLine{"expect children UI/Jobs = Job A, Job B",
                 {Expect{ChildrenQuery{"UI/Jobs"}, "Job A, Job B"}}},
        GoodLine{"expect text UI/Name = ", {Expect{TextQuery{"UI/Name"}, ""}}},
        GoodLine{"expect text UI/Name =", {Expect{TextQuery{"UI/Name"}, ""}}},
        GoodLine{"expect text UI/Name = \"\"", {Expect{TextQuery{"UI/Name"}, ""}}},
        GoodLine{"expect text UI/Sum = 1 + 1 = 2", {Expect{TextQuery{"UI/Sum"}, "1 + 1 = 2"}}},
        GoodLine{"expect text UI/Money = € 0  # before the first job",
                 {Expect{TextQuery{"UI/Money"}, "€ 0"}}},
        GoodLine{"quit", {Quit{}}}, GoodLine{"quit # done", {Quit{}}}));

class ConsoleBlank : public ::testing::TestWithParam<std::string> {};

// A line with nothing to run is an outcome of its own, neither a command nor an error, so callers
// can skip it quietly.
TEST_P(ConsoleBlank, IsNoCommand) {
    EXPECT_EQ(ParseConsoleLine(GetParam()), ConsoleLine{ConsoleBlankLine{}});
}

// In '#click UI/Button' the mark starts the first word, so the whole line is a comment.
INSTANTIATE_TEST_SUITE_P(Lines, ConsoleBlank,
                         ::testing::Values("", "   ", "\t\r", "# a comment", "   # indented",
                                           "#click UI/Button"));

// Because only a fragment is compared, a case can pin the telling part, such as the quoted word,
// without the rest of the wording.
struct BadLine {
    std::string line;
    std::string message;  // a part of the message the line must give
};

void PrintTo(const BadLine& c, std::ostream* out) {
    *out << "'" << c.line << "'";
}

class ConsoleBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(ConsoleBadLine, SaysWhatIsWrong) {
    const ConsoleLine parsed = ParseConsoleLine(GetParam().line);
    const auto* error = std::get_if<ConsoleParseError>(&parsed);
    // This has to stop the test, as the next line reads through the pointer.
    ASSERT_NE(error, nullptr);
    EXPECT_THAT(error->message, HasSubstr(GetParam().message));
}

// Each message names the command and quotes the words at fault. 'teleport Truck 1 2' has just two
// numbers at its end, so the third word from the end, Truck, is reported where X was expected;
// 'teleport 1 2 3' has its three numbers but no path left. 'click#UI/Button' has no blank before
// the mark, so all of it is one unknown word. 'wait -0' is refused for its sign although it equals
// zero, and 1e999 because it is too large for a double. 4294967296 is one more than a 32-bit count
// can hold.
INSTANTIATE_TEST_SUITE_P(
    Commands, ConsoleBadLine,
    ::testing::Values(
        BadLine{"clik UI/Button", "unknown command 'clik' (did you mean 'click'?)"},
        BadLine{"scrensht a.png", "did you mean 'screenshot'?"},
        BadLine{"Click UI/Button", "unknown command 'Click' (commands are lower case: 'click')"},
        BadLine{"jump", "unknown command 'jump'"},
        BadLine{"click#UI/Button", "unknown command 'click#UI/Button'"},
        BadLine{"load", "load needs a scene name"},
        BadLine{"load Main Menu", "load takes one scene name, got 'Main Menu'"},
        BadLine{"frames", "frames needs a whole number of frames"},
        BadLine{"frames ten", "frames needs a whole number of frames, got 'ten'"},
        BadLine{"frames 1.5", "frames needs a whole number of frames, got '1.5'"},
        BadLine{"frames -1", "frames needs a whole number of frames, got '-1'"},
        BadLine{"frames 1 2", "frames needs a whole number of frames, got '1 2'"},
        BadLine{"frames 0", "frames needs at least 1 frame, got '0'"},
        BadLine{"frames 4294967296", "frames needs at most 4294967295 frames"},
        BadLine{"wait", "wait needs a number of seconds"},
        BadLine{"wait -1", "wait needs a non-negative number of seconds, got '-1'"},
        BadLine{"wait -0", "non-negative number of seconds, got '-0'"},
        BadLine{"wait soon", "non-negative number of seconds, got 'soon'"},
        BadLine{"wait inf", "non-negative number of seconds, got 'inf'"},
        BadLine{"wait nan", "non-negative number of seconds, got 'nan'"},
        BadLine{"wait 1e999", "non-negative number of seconds, got '1e999'"},
        BadLine{"wait 1,5", "non-negative number of seconds, got '1,5'"},
        BadLine{"click", "click needs a scene path"},
        BadLine{"press   # nothing to press", "press needs a scene path"},
        BadLine{"release", "release needs a scene path"},
        BadLine{"scroll", "scroll needs a scene path followed by NOTCHES"},
        BadLine{"scroll UI/Map", "got 'UI/Map' where a number was expected"},
        BadLine{"scroll UI/Map up", "got 'up' where a number was expected"},
        BadLine{"scroll 3", "scroll needs a scene path before the notches"},
        BadLine{"children", "children needs a scene path"},
        BadLine{"key", "key needs a key name and 'down' or 'up'"},
        BadLine{"key W", "key needs a key name and 'down' or 'up' after it, got 'W'"},
        BadLine{"key W pressed", "got 'pressed'"}, BadLine{"key W Down", "got 'Down'"},
        BadLine{"key down", "key needs a key name before 'down'"},
        BadLine{"get", "get needs a preference name"},
        BadLine{"get Job ID", "get takes one preference name, got 'Job ID'"},
        BadLine{"set", "set needs a preference name and a value"},
        BadLine{"set Money", "set needs a value after 'Money' (write \"\" for an empty value)"},
        BadLine{"set Money # a comment is no value", "set needs a value after 'Money'"},
        BadLine{"teleport", "teleport needs a path followed by X Y Z [YAW]"},
        BadLine{"teleport Truck", "got 'Truck' where a number was expected"},
        BadLine{"teleport Truck 1 2", "got 'Truck' where a number was expected"},
        BadLine{"teleport Truck 1 2 north", "got 'north' where a number was expected"},
        BadLine{"teleport Truck 1 2 nan", "got 'nan' where a number was expected"},
        BadLine{"teleport 1 2 3", "teleport needs a path before the coordinates X Y Z"},
        BadLine{"screenshot", "screenshot needs a file name"},
        BadLine{"expect", "expect needs QUERY = VALUE"},
        BadLine{"expect text UI/Money", "expect needs QUERY = VALUE"},
        BadLine{"expect text UI/Money=5", "expect needs QUERY = VALUE with blanks around '='"},
        BadLine{
            "expect click UI/Button = 1",
            "expect needs a query (text, active, fill, color, pos, children or get) before ' = ', "
            "got 'click'"},
        BadLine{"expect txt UI/Money = 1", "got 'txt'"},
        BadLine{"expect = 1", "expect needs QUERY = VALUE"},
        BadLine{"expect  = 1 = 2", "expect needs a query"},
        BadLine{"expect text = 5", "text needs a scene path"},
        BadLine{"expect get Job ID = 5", "get takes one preference name, got 'Job ID'"},
        BadLine{"quit now", "quit takes no arguments, got 'now'"},
        BadLine{std::string(kMaxConsoleLineBytes + 1, 'x'),
                "line is too long (4097 bytes, at most 4096)"}));

TEST(ConsoleParser, KeepsLongQuotedInputShortAndWholeCharacters) {
    // 39 letters then euro signs: a cut at 40 bytes would land inside the first euro sign.
    const std::string word = std::string(39, 'x') + "€€€€€€€€€€";
    const ConsoleLine parsed = ParseConsoleLine("frames " + word);
    ASSERT_TRUE(std::holds_alternative<ConsoleParseError>(parsed));
    // A euro sign takes three bytes in UTF-8, so the quote is cut back to the 39 letters before
    // it, and the dots show that something was left out.
    EXPECT_EQ(std::get<ConsoleParseError>(parsed).message,
              "frames needs a whole number of frames, got '" + std::string(39, 'x') + "...'");
}

// The limit is inclusive and counts the whole line, keyword and blank too: 'click ' takes 6 of the
// 4096 bytes and leaves 4090 for the path. The table of bad lines holds the case one byte longer.
TEST(ConsoleParser, AcceptsTheLongestAllowedLine) {
    const std::string prefix = "click ";
    const std::string path(kMaxConsoleLineBytes - prefix.size(), 'p');
    EXPECT_EQ(ParseConsoleLine(prefix + path), ConsoleLine{ConsoleCommand{Click{path}}});
}

struct Canonical {
    ConsoleCommand command;
    std::string line;
};

void PrintTo(const Canonical& c, std::ostream* out) {
    *out << "'" << c.line << "'";
}

class ConsoleCanonical : public ::testing::TestWithParam<Canonical> {};

// The round trip above accepts any spelling that parses back to the same command; this test fixes
// the exact one.
TEST_P(ConsoleCanonical, FormatsAsTyped) {
    EXPECT_EQ(FormatConsoleCommand(GetParam().command), GetParam().line);
}

// Numbers are written in their shortest form, -2.0 as '-2' and 0.0 as '0', and a given yaw follows
// the coordinates. An empty value is written as a pair of quotes, since 'set Company' with nothing
// after it is an error.
INSTANTIATE_TEST_SUITE_P(
    Commands, ConsoleCanonical,
    ::testing::Values(Canonical{{WaitReal{0.25}}, "wait 0.25"},
                      Canonical{{KeyEvent{"Left Shift", KeyAction::Up}}, "key Left Shift up"},
                      Canonical{{SetPref{"Company", ""}}, "set Company \"\""},
                      Canonical{{Teleport{"Truck 2", 1.5f, -2.0f, 0.0f, 90.0f}},
                                "teleport Truck 2 1.5 -2 0 90"},
                      Canonical{{Expect{GetPref{"Level"}, "1"}}, "expect get Level = 1"},
                      Canonical{{Expect{TextQuery{"UI/Name"}, ""}}, "expect text UI/Name = \"\""},
                      Canonical{{Quit{}}, "quit"}));

// The fields play no part in the keyword, so default-made commands and queries are enough here.
TEST(ConsoleVerb, NamesTheKeyword) {
    EXPECT_EQ(VerbName(ConsoleCommand{Teleport{}}.Verb()), "teleport");
    EXPECT_EQ(VerbName(QueryVerb(ChildrenQuery{})), "children");
}

// The two overloads let the expected lists below read alike: a braced command picks this one, a
// string literal the one for errors.
ScriptLine Line(std::size_t number, ConsoleCommand command) {
    return {number, std::move(command)};
}

ScriptLine Line(std::size_t number, std::string message) {
    return {number, ConsoleParseError{std::move(message)}};
}

TEST(ConsoleScript, KeepsLineNumbersAndSkipsBlankLines) {
    const std::string script =
        "# first job\n"
        "load Main\n"
        "\n"
        "clik UI/Jobs\n"
        "   # indented comment\n"
        "frames 2\n";
    EXPECT_THAT(ParseConsoleScript(script),
                ::testing::ElementsAre(Line(2, {LoadScene{"Main"}}),
                                       Line(4, "unknown command 'clik' (did you mean 'click'?)"),
                                       Line(6, {RunFrames{2}})));
}

// The byte order mark must be dropped, or it would become part of the first word and make 'click'
// an unknown command. Its literal is closed before 'click' because c is a hexadecimal digit and
// would otherwise be read as part of the last escape. The empty second line is skipped but
// counted, so the next entry has the number 3.
TEST(ConsoleScript, ReadsWindowsLineEndsAByteOrderMarkAndAMissingLastNewline) {
    EXPECT_THAT(ParseConsoleScript("\xEF\xBB\xBF"
                                   "click UI/Start\r\n"
                                   "\r\n"
                                   "expect text UI/Money = € 10.000\r\n"
                                   "quit"),
                ::testing::ElementsAre(Line(1, {Click{"UI/Start"}}),
                                       Line(3, {Expect{TextQuery{"UI/Money"}, "€ 10.000"}}),
                                       Line(4, {Quit{}})));
}

TEST(ConsoleScript, GoesOnAfterAnOverlongLine) {
    const std::string script = "frames 1\n" + std::string(100000, 'x') + "\nquit\n";
    EXPECT_THAT(ParseConsoleScript(script),
                ::testing::ElementsAre(Line(1, {RunFrames{1}}),
                                       Line(2, "line is too long (100000 bytes, at most 4096)"),
                                       Line(3, {Quit{}})));
}

TEST(ConsoleScript, EmptyTextHasNoLines) {
    EXPECT_THAT(ParseConsoleScript(""), ::testing::IsEmpty());
}

}  // namespace
}  // namespace lh
