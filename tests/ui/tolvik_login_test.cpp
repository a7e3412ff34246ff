// The login screens against a scripted server: the account form's messages by status, the empty
// fields that send nothing, the form shown fresh and closed back to the choices, and the guest
// button that logs in once however often it is pressed.
#include "ui/tolvik_login.h"

#include "persistence/server_fixture.h"
#include "ui/loading_screen.h"

namespace ulvo::testing {
namespace {

// Presses the buttons of the login screens through their onClick events while a scripted server
// answers the path below. Each test starts with the login choices on screen, plays frames until no
// login is running, and then reads which screens are shown, what the warning says and what the
// server received. The account tests go through LogInWith, which opens the form afresh; the guest
// tests press the button on the choices directly.
constexpr const char* kLogin = "/api/v1/auth/login";

class LoginScreensTest : public ServerFixture {
protected:
    void SetUp() override {
        // Set before the base SetUp, so that the flag already holds while that runs.
        game.keepLoginScreen = true;
        ServerFixture::SetUp();
    }
    static LoadingScreen& Screen() { return *UIManager::Instance()->loading.Get(); }
    static TolvikLogin& Form() { return *Screen().tolvikLoginScreen.Get(); }
    static LoginScreen& Choices() { return *Screen().loginScreen.Get(); }
    // Looks at the whole chain of parents, so a screen under a hidden panel counts as not shown.
    static bool Shown(const Component* c) { return c->gameObject()->activeInHierarchy(); }
    // Looks only at the text's own switch and returns a marker when it is off, so a hidden warning
    // cannot be confused with one that is shown but empty.
    static std::string Warning(const Handle<Text>& text) {
        return text->gameObject()->activeSelf() ? text->text : std::string("(hidden)");
    }

    // Opens the account form, fills it in and presses its login button; plays until the login ended.
    void LogInWith(const std::string& email, const std::string& password) {
        // The form is opened before the fields are filled because opening it clears them; text set
        // earlier would be lost.
        Screen().TolvikLogin();
        game.Frame();
        Form().usernameInput->SetText(email);
        Form().passwordInput->SetText(password);
        Form().logonBtn->onClick.Invoke();
        // A failed ASSERT here leaves only this helper, and the calling test carries on with its
        // next line.
        ASSERT_TRUE(game.Until([] { return !LoadingScreen::LoginRunning(); }, 30));
        game.Frame();
    }
};

TEST_F(LoginScreensTest, TheHandOverLeavesTheLoginChoicesInFrontOfTheGame) {
    EXPECT_TRUE(Shown(&Choices()));
    EXPECT_TRUE(UIManager::Instance()->loadingPanel->activeSelf());
    EXPECT_FALSE(Shown(&Form()));
}

TEST_F(LoginScreensTest, AFailedAccountLoginWarnsByStatus) {
    const struct {
        int status;
        std::string_view warning;
    } cases[] = {{500, TolvikLogin::WRONG_MESSAGE}, {503, TolvikLogin::CONNECTION_MESSAGE}, {401, "(hidden)"}};
    for (const auto& c : cases) {
        server.Answer("POST", kLogin, c.status);
        LogInWith("ana@example.org", "pw");
        EXPECT_EQ(Warning(Form().warningText), c.warning) << c.status;
        EXPECT_TRUE(Shown(&Form())) << "the form stays for another try";
        EXPECT_FALSE(Rest().onLogin);
        // Closing the form makes the next status start from a reopened one, so a warning from this
        // round cannot satisfy the next check.
        Screen().CloseTolvikLogin();
        game.Frame();
    }
}

TEST_F(LoginScreensTest, AnEmptyFieldWarnsAndSendsNothing) {
    for (const auto& [email, password] : {std::pair{"", "pw"}, {"ana@example.org", ""}, {"", ""}}) {
        LogInWith(email, password);
        EXPECT_EQ(Warning(Form().warningText), TolvikLogin::EMPTY_MESSAGE) << email << "/" << password;
    }
    // Checked after the loop, so a request sent by any of the three attempts would show up here.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(LoginScreensTest, TheFormComesBackEmptyAndCloseReturnsToTheChoices) {
    // The failed login comes first so that there is a warning and typed text for the reopened form
    // to clear.
    server.Answer("POST", kLogin, 500);
    LogInWith("ana@example.org", "secret");
    ASSERT_EQ(Warning(Form().warningText), TolvikLogin::WRONG_MESSAGE);
    Form().closeBtn->onClick.Invoke();
    game.Frame();
    EXPECT_FALSE(Shown(&Form()));
    EXPECT_TRUE(Shown(&Choices()));
    Choices().tolvikLogin->onClick.Invoke();
    game.Frame();
    EXPECT_TRUE(Shown(&Form()));
    EXPECT_FALSE(Shown(&Choices()));
    EXPECT_EQ(Form().usernameInput->text(), "");
    EXPECT_EQ(Form().passwordInput->text(), "");
    EXPECT_EQ(Warning(Form().warningText), "(hidden)");
}

TEST_F(LoginScreensTest, AnAccountLoginThatSucceedsOpensTheGame) {
    server.Answer("POST", kLogin, 200, Account().dump());
    LogInWith("ana@example.org", "secret");
    EXPECT_TRUE(Rest().onLogin);
    EXPECT_EQ(Screen().loginMode, LoginMode::account);
    EXPECT_FALSE(UIManager::Instance()->loadingPanel->activeSelf());
    EXPECT_EQ(game.Game().level, 7);
}

TEST_F(LoginScreensTest, TwoQuickGuestPressesLogInOnce) {
    server.Answer("POST", kLogin, 200, Account().dump());
    Choices().guestLogin->onClick.Invoke();
    // No frame runs between the two presses, so the second arrives while the first login is still
    // under way.
    Choices().guestLogin->onClick.Invoke();
    ASSERT_TRUE(game.Until([] { return !LoadingScreen::LoginRunning(); }, 30));
    game.Frame();
    EXPECT_EQ(server.Count("POST", kLogin), 1u);
    EXPECT_EQ(Screen().loginMode, LoginMode::guest);
    EXPECT_FALSE(UIManager::Instance()->loadingPanel->activeSelf());
}

TEST_F(LoginScreensTest, AGuestLoginTheServerDoesNotAnswerSaysSoAndAPressTriesAgain) {
    // Kept so that the second half can point the client back at the scripted server.
    const std::string reachable = Rest().apiBase;
    Rest().apiBase = "http://127.0.0.1:9/";  // nothing listens on the discard port
    Choices().guestLogin->onClick.Invoke();
    ASSERT_TRUE(game.Until([] { return !LoadingScreen::LoginRunning(); }, 30));
    EXPECT_EQ(Warning(Choices().warningText), TolvikLogin::CONNECTION_MESSAGE);
    EXPECT_TRUE(UIManager::Instance()->loadingPanel->activeSelf());

    Rest().apiBase = reachable;
    server.Answer("POST", kLogin, 200, Account().dump());
    // The second press only gets through if the failed login has fully ended; a guard against
    // double presses that stayed set would swallow it.
    Choices().guestLogin->onClick.Invoke();
    ASSERT_TRUE(game.Until([] { return !LoadingScreen::LoginRunning(); }, 30));
    game.Frame();
    EXPECT_TRUE(Rest().onLogin);
    EXPECT_FALSE(UIManager::Instance()->loadingPanel->activeSelf());
}

}  // namespace
}  // namespace ulvo::testing
