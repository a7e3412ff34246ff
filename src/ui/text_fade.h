// The fade shared by floating numbers: full alpha at once, then down by speed per second.
#pragma once

#include "platform/core/object.h"
#include "platform/task/task.h"

namespace ulvo {

class Text;

// Sets the label's alpha to 1 (keeping its colour), then lowers it by frame time × speed each frame
// until it is 0. Host it on the label's own component so that hiding the label ends it.
Task FadeText(Handle<Text> label, float speed);

}  // namespace ulvo
