// Where the 9:16 game picture sits inside a window of another shape: scaled uniformly, centred.
#pragma once

#include "platform/render/pixel_rect.h"

namespace ulvo {

class Letterbox {
public:
    static constexpr int kAspectWidth = 9;
    static constexpr int kAspectHeight = 16;
    // The largest 9:16 rectangle centred in an output of width × height pixels (bars fill the rest).
    static PixelRect Fit(int width, int height);
};

}  // namespace ulvo
