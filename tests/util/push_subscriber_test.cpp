// The game's push subscriber: it logs the sender of a message and nothing else of it.
#include "util/push_subscriber.h"

#include <gtest/gtest.h>

#include "platform/core/debug_commands.h"
#include "platform/core/frame_loop.h"
#include "platform/core/game_object.h"
#include "platform/push/push_messaging.h"
#include "support/log_capture.h"
#include "util/l_logger.h"

namespace ulvo {
namespace {

// Attaches the subscriber to an object, delivers messages through the push service and reads the
// captured log. The token and the debug switch are static, so the tests set them back themselves.
class PushSubscriberTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::SetActive(&scene);
        LLogger::debugActive = true;
    }
    void TearDown() override { Scene::SetActive(nullptr); }
    Scene scene;
    FrameLoop loop{scene};
};

TEST_F(PushSubscriberTest, AMessageLogsOnlyItsSenderAndTheTokenIsKeptOutOfTheLog) {
    testing::LogCapture log;
    GameObject* go = GameObject::Create("push");
    const PushSubscriber* subscriber = go->AddComponent<PushSubscriber>();
    PushMessaging::SetRegistrationToken("device-token-7");
    EXPECT_EQ(subscriber->RegistrationToken(), "device-token-7");
    PushMessaging::Deliver({"news-sender", {{"body", "secret payload"}}});
    // Exactly one line: the token set just before must not have produced one of its own.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Received a new Message from: news-sender"), std::string::npos);
    EXPECT_EQ(log.lines[0].find("secret payload"), std::string::npos);
    Destroy(go);
    // Runs a frame so that the destruction has taken effect before the next message is delivered.
    loop.RunFrame(1 / 60.0);
    PushMessaging::Deliver({"after", {}});
    EXPECT_EQ(log.lines.size(), 1u) << "a destroyed subscriber hears nothing more";
    PushMessaging::SetRegistrationToken("");
}

TEST_F(PushSubscriberTest, TheDeveloperCommandDeliversAMessage) {
    testing::LogCapture log;
    GameObject* go = GameObject::Create("push");
    go->AddComponent<PushSubscriber>();
    PushMessaging::RegisterDebugCommand();
    DebugCommands::enabled = true;
    EXPECT_EQ(DebugCommands::Run("push-message ops kind=promo"), "");
    // An empty result means the command was accepted. Here the pair lacks its '=', so an error
    // text comes back, and the single logged line shows that nothing was delivered.
    EXPECT_NE(DebugCommands::Run("push-message ops promo"), "");
    DebugCommands::enabled = false;
    EXPECT_EQ(log.Count("[L >> DEBUG]: Received a new Message from: ops"), 1u);
    Destroy(go);
    loop.RunFrame(1 / 60.0);
}

}  // namespace
}  // namespace ulvo
