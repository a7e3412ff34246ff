/*
 * Fades a label frame by frame; at speed 0.8 it takes 1 / 0.8 = 1.25 s.
 */
#include "ui/text_fade.h"

#include "platform/core/time.h"
#include "platform/ui/text.h"

namespace ulvo {

Task FadeText(Handle<Text> label, float speed) {
    if (!label) co_return;
    label->color.a = 1;
    while (Text* text = label.Get()) {
        if (text->color.a <= 0) co_return;
        co_await NextFrame{};
        // Looked up again because the label may have been destroyed during the wait.
        if (Text* t = label.Get()) t->color.a -= Time::deltaTime() * speed;
    }
}

}  // namespace ulvo
