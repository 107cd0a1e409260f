// The in-game console and typing: what the keyboard does to the console's line and to input
// fields, and that an open console keeps the keys from the game.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/Engine.h"
#include "platform/window/GameConsole.h"
#include "platform/window/SdlTextInput.h"
#include "platform/window/WindowEventRouter.h"

namespace lh {
namespace {

// The event starts zeroed, so modifiers and other fields a test does not set read as none; the
// defaults make it a first press, not a repeat.
SDL_Event Key(SDL_Keycode key, Uint32 type = SDL_KEYDOWN, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

// The copy stops one byte short of the buffer and the event starts zeroed, so the text ends in a
// null even when it is cut.
SDL_Event TextEvent(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
    return event;
}

// Stands in for the game: what is missing from its list is what the console kept to itself.
class KeyLog : public SdlEventListener {
  public:
    void OnSdlEvent(const SDL_Event& event) override { types.push_back(event.type); }
    std::vector<Uint32> types;
};

TEST(GameConsole, EditsOneLineByWholeCharacters) {
    GameConsole console;
    // The escape and the tab in the middle are dropped, and the letters on both sides of them join
    // up.
    console.Type("get Mon\x1b\tey");
    EXPECT_EQ(console.input(), "get Money");
    // A space and an é are two characters but three bytes in UTF-8. Two backspaces must take both
    // away; deleting byte by byte would leave the space behind.
    console.Type(" é");
    console.Backspace();
    console.Backspace();
    EXPECT_EQ(console.input(), "get Money");
    // The line already holds nine bytes, so this overfills it and the surplus is dropped. The é
    // after it finds no room and must not leave half of itself at the end.
    console.Type(std::string(GameConsole::kMaxInputBytes, 'x'));
    console.Type("é");
    EXPECT_EQ(console.input().size(), GameConsole::kMaxInputBytes);
    EXPECT_EQ(console.input().back(), 'x');
}

TEST(GameConsole, SubmittedLinesWaitInOrderAndAreEchoed) {
    GameConsole console;
    // The line of blanks is neither queued nor echoed: two commands come out, oldest first, and
    // then nothing.
    for (const char* line : {"get Money", "   ", "active UI/Pause"}) {
        console.Type(line);
        console.Submit();
    }
    EXPECT_EQ(console.input(), "");
    EXPECT_EQ(console.TakeSubmitted(), "get Money");
    EXPECT_EQ(console.TakeSubmitted(), "active UI/Pause");
    EXPECT_EQ(console.TakeSubmitted(), std::nullopt);
    EXPECT_EQ(console.lines(), (std::deque<std::string>{"> get Money", "> active UI/Pause"}));
}

TEST(GameConsole, HistoryWalksBackAndForth) {
    GameConsole console;
    // The repeated command is kept once in the history, so the second step up already reaches
    // "frames 10". A further step stays on the oldest, and stepping down past the newest empties
    // the line.
    for (const char* line : {"frames 10", "get Money", "get Money"}) {
        console.Type(line);
        console.Submit();
    }
    console.HistoryUp();
    EXPECT_EQ(console.input(), "get Money");
    console.HistoryUp();
    EXPECT_EQ(console.input(), "frames 10");
    console.HistoryUp();
    EXPECT_EQ(console.input(), "frames 10");
    console.HistoryDown();
    EXPECT_EQ(console.input(), "get Money");
    console.HistoryDown();
    EXPECT_EQ(console.input(), "");
}

TEST(GameConsole, OutputBecomesLinesAndOldOnesScrollAway) {
    GameConsole console;
    // The carriage return does not end up in the line. "Job.JobID" has no line end yet, so it
    // waits for the next write to complete it.
    console.output() << "Money = " << 1250 << "\r\nJob.JobID";
    console.output() << " = 0\n";
    EXPECT_EQ(console.lines(), (std::deque<std::string>{"Money = 1250", "Job.JobID = 0"}));
    for (std::size_t i = 0; i < GameConsole::kMaxLines; ++i)
        console.Print("line " + std::to_string(i) + "\n");
    EXPECT_EQ(console.lines().size(), GameConsole::kMaxLines);
    EXPECT_EQ(console.lines().front(), "line 0");
}

// The members are built in the order they are declared, and the router needs the engine as the
// text input needs the router, so that order must stay.
class TextInputTest : public ::testing::Test {
  protected:
    TextInputTest() {
        router_.AddListener(text_);
        router_.AddListener(game_);
        // Opening the console runs this too, without the window losing focus; the toggle test
        // counts on it.
        router_.OnFocusLost([this] { ++released_; });
    }

    Engine engine_{EngineConfig{.contentDir = {}, .seed = 1, .stores = {}}};
    WindowEventRouter router_{engine_, [] {}};
    SdlTextInput text_{router_};
    KeyLog game_;
    int released_ = 0;
};

TEST_F(TextInputTest, ToggleKeysOpenTheConsoleWhichTakesEveryKey) {
    for (const SDL_Keycode toggle : {SDLK_BACKQUOTE, SDLK_F12}) {
        // The previous round ends with a key that does reach the game, so its log has to be
        // emptied.
        game_.types.clear();
        router_.Route(Key(toggle));
        ASSERT_TRUE(text_.console().open());
        EXPECT_EQ(released_ > 0, true);
        // The backquote is left out of the line, whichever key opened the console.
        router_.Route(TextEvent("`get Money"));
        router_.Route(Key(SDLK_w));
        router_.Route(Key(SDLK_w, SDL_KEYUP));
        router_.Route(Key(SDLK_RETURN));
        EXPECT_EQ(text_.console().TakeSubmitted(), "get Money");
        EXPECT_TRUE(game_.types.empty());
        // The mouse still reaches the game.
        SDL_Event click{};
        click.type = SDL_MOUSEBUTTONDOWN;
        router_.Route(click);
        EXPECT_EQ(game_.types, std::vector<Uint32>{SDL_MOUSEBUTTONDOWN});
        // The round opened with F12 closes with Escape, the other with its own toggle key, so both
        // ways out are tried.
        router_.Route(toggle == SDLK_F12 ? Key(SDLK_ESCAPE) : Key(toggle));
        EXPECT_FALSE(text_.console().open());
        router_.Route(Key(SDLK_w));
        EXPECT_EQ(game_.types.back(), static_cast<Uint32>(SDL_KEYDOWN));
    }
}

TEST_F(TextInputTest, ClosedConsoleTypesIntoInputFields) {
    router_.Route(TextEvent("Anna"));
    router_.Route(Key(SDLK_BACKSPACE));
    // A held key arrives as repeats, and each must delete again instead of being ignored.
    router_.Route(Key(SDLK_BACKSPACE, SDL_KEYDOWN, 1));
    router_.Route(Key(SDLK_RETURN));
    const std::vector<TextEdit> edits = text_.events().Take();
    ASSERT_EQ(edits.size(), 4u);
    EXPECT_EQ(edits[0].text, "Anna");
    EXPECT_EQ(edits[1].kind, TextEdit::Kind::Backspace);
    EXPECT_EQ(edits[2].kind, TextEdit::Kind::Backspace);
    EXPECT_EQ(edits[3].kind, TextEdit::Kind::Submit);
    // The game still hears the keys.
    EXPECT_EQ(game_.types.size(), 4u);
}

}  // namespace
}  // namespace lh
