/*
 * Keeps one process-wide list of subscribers and the last registration token, and passes tokens
 * and messages on to the subscribers' handlers. A token goes to those present when it is set and
 * is stored for whoever subscribes later, while a message is not kept, so a late subscriber misses
 * it. Handlers run synchronously inside the call that triggers them, and an empty handler is
 * skipped.
 */
#include "platform/push/push_messaging.h"

#include <utility>
#include <vector>

#include "platform/core/debug_commands.h"

namespace ulvo {
namespace {

struct Subscriber {
    int id;
    PushMessaging::TokenHandler onToken;
    PushMessaging::MessageHandler onMessage;
};

std::vector<Subscriber>& Subscribers() {
    static std::vector<Subscriber> subscribers;
    return subscribers;
}

std::string& KnownToken() {
    static std::string token;
    return token;
}

}  // namespace

int PushMessaging::Subscribe(TokenHandler onToken, MessageHandler onMessage) {
    // Ids count up from 1 and are not reused after Unsubscribe, so 0 matches no subscriber.
    static int lastId = 0;
    Subscribers().push_back({++lastId, std::move(onToken), std::move(onMessage)});
    if (!KnownToken().empty() && Subscribers().back().onToken) Subscribers().back().onToken(KnownToken());
    return lastId;
}

void PushMessaging::Unsubscribe(int id) {
    std::erase_if(Subscribers(), [id](const Subscriber& s) { return s.id == id; });
}

void PushMessaging::SetRegistrationToken(const std::string& token) {
    KnownToken() = token;
    const std::vector<Subscriber> copy = Subscribers();  // a handler may unsubscribe
    for (const Subscriber& s : copy)
        if (s.onToken) s.onToken(token);
}

void PushMessaging::Deliver(const PushMessage& message) {
    // The loop runs over a snapshot, so a subscriber removed by an earlier handler still gets this
    // message.
    const std::vector<Subscriber> copy = Subscribers();
    for (const Subscriber& s : copy)
        if (s.onMessage) s.onMessage(message);
}

void PushMessaging::RegisterDebugCommand() {
    DebugCommands::Register("push-message", "push-message FROM [KEY=VALUE...]: delivers a push message",
                            [](const DebugCommands::Args& args) -> std::string {
                                if (args.empty()) return "it needs the sender";
                                PushMessage message{args[0], {}};
                                for (size_t i = 1; i < args.size(); ++i) {
                                    // Splits at the first '=', so a=b=c gives key a and value b=c;
                                    // a repeated key keeps its last value.
                                    const size_t equals = args[i].find('=');
                                    if (equals == std::string::npos) return "a payload word is KEY=VALUE";
                                    message.data[args[i].substr(0, equals)] = args[i].substr(equals + 1);
                                }
                                Deliver(message);
                                return {};
                            });
}

}  // namespace ulvo
