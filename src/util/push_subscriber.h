// The game's subscriber to push messages (platform/push): subscribes when the scene starts and
// logs only the sender of each message it receives, through the game's logger.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

class PushSubscriber : public Component {
    ULVO_COMPONENT(PushSubscriber)
public:
    static void DescribeFields(FieldList<PushSubscriber>&) {}
    // The provider's registration token, once one came; kept out of every log.
    const std::string& RegistrationToken() const { return registrationToken_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string registrationToken_;
    int subscription_ = 0;
};

}  // namespace ulvo
