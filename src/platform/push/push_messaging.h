// Push messages, a small layer of our own: a platform provider (none on the desktop; a developer
// command posts messages locally) hands the registration token and the messages it receives to
// the subscribers, on the main thread.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace ulvo {

struct PushMessage {
    std::string from;                         // the sender
    std::map<std::string, std::string> data;  // the payload's key-value pairs
};

class PushMessaging {
public:
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage& message)>;

    // Adds a subscriber; a registration token known already is handed to onToken at once.
    // Returns the id for Unsubscribe.
    static int Subscribe(TokenHandler onToken, MessageHandler onMessage);
    static void Unsubscribe(int id);

    // A provider's new registration token: kept, and handed to every subscriber.
    static void SetRegistrationToken(const std::string& token);
    // A received message, handed to every subscriber in the order they subscribed.
    static void Deliver(const PushMessage& message);

    // The developer command "push-message FROM [KEY=VALUE...]", which delivers a message.
    static void RegisterDebugCommand();
};

}  // namespace ulvo
