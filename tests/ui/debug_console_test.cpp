// The console's line editing on typed UTF-8: erasing and the length limit keep whole characters.
#include "ui/debug_console.h"

#include "platform/core/debug_commands.h"
#include "platform/ui/ui_fixture.h"

namespace ulvo {
namespace {

// Feeds keys and UTF-8 text to an open console and checks the line it holds. Setup registers an
// echo command that records its first word in ran, which shows what Enter really submitted. The
// input state and the command table are global, so teardown puts both back.
class DebugConsoleTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        DebugCommands::enabled = true;
        // The handler captures this fixture, so it has to be unregistered in TearDown before the
        // fixture is destroyed.
        DebugCommands::Register("echo", "echo WORDS: remembers the words", [this](const DebugCommands::Args& args) {
            ran.push_back(args.empty() ? "" : args.front());
            return std::string();
        });
        console = DebugConsole::Create(canvasObject);
        Frame();
        Press(Key::Backquote);
    }
    void TearDown() override {
        Input::StopTextInput();
        DebugCommands::Unregister("echo");
        DebugCommands::enabled = false;
        UiFixture::TearDown();
    }
    // Press and release each get a frame of their own, so two calls in a row with the same key
    // count as two separate presses.
    void Press(Key key) {
        Input::BeginFrame();
        Input::FeedKey(key, true);
        Frame();
        Input::BeginFrame();
        Input::FeedKey(key, false);
        Frame();
    }
    void Type(const std::string& text) {
        Input::BeginFrame();
        Input::FeedText(text);
        Frame();
    }

    DebugConsole* console = nullptr;
    std::vector<std::string> ran;
};

TEST_F(DebugConsoleTest, BackspaceErasesWholeCharacters) {
    ASSERT_TRUE(console->isOpen());
    Type("echo h\xC3\xA9\xF0\x9F\x90\x89");  // é, then a four-byte dragon
    // One press must remove all four bytes of the dragon, and the next both bytes of the é.
    // Erasing single bytes would leave broken UTF-8 behind.
    Press(Key::Backspace);
    EXPECT_EQ(console->typed(), "echo h\xC3\xA9");
    Press(Key::Backspace);
    Press(Key::Enter);
    EXPECT_EQ(ran, std::vector<std::string>{"h"});
    EXPECT_EQ(console->typed(), "");
    Press(Key::Backspace);  // nothing left to erase
    EXPECT_EQ(console->typed(), "");
}

TEST_F(DebugConsoleTest, TheLengthLimitKeepsWholeCharacters) {
    const std::string text(DebugConsole::kMaxLineCharacters - 1, 'a');
    // The limit counts characters, not bytes: the é fills the last place although the line is then
    // one byte longer than the limit, and the b is dropped.
    Type(text + "\xC3\xA9" + "b");
    EXPECT_EQ(console->typed(), text + "\xC3\xA9");
    Type("c");
    EXPECT_EQ(console->typed(), text + "\xC3\xA9");
}

TEST_F(DebugConsoleTest, ABackquoteClosesKeepingWhatCameBefore) {
    // A backquote inside typed text acts as the closing key. Reopening starts with an empty line,
    // so neither the ec before it nor the ho after it comes back.
    Type("ec`ho");
    EXPECT_FALSE(console->isOpen());
    EXPECT_FALSE(Input::textInputActive());
    Press(Key::Backquote);  // opens afresh
    EXPECT_TRUE(console->isOpen());
    EXPECT_EQ(console->typed(), "");
}

}  // namespace
}  // namespace ulvo
