/*
 * Holds one push subscription from Awake to OnDestroy and keeps the latest token it is given.
 */
#include "util/push_subscriber.h"

#include "platform/push/push_messaging.h"
#include "util/l_logger.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(PushSubscriber)

void PushSubscriber::Awake() {
    // A handle instead of this: a token that comes once the component is gone finds nullptr and is
    // dropped.
    Handle<PushSubscriber> self = this;
    subscription_ = PushMessaging::Subscribe(
        [self](const std::string& token) {
            if (PushSubscriber* subscriber = self.Get()) subscriber->registrationToken_ = token;
        },
        [](const PushMessage& message) { LLogger::D("Received a new Message from: " + message.from); });
}

void PushSubscriber::OnDestroy() { PushMessaging::Unsubscribe(subscription_); }

}  // namespace ulvo
