// Where the 9:16 game picture sits inside a window.
#include "platform/render/letterbox.h"

#include <cstdint>

namespace ulvo {

PixelRect Letterbox::Fit(int width, int height) {
    if (width <= 0 || height <= 0) return {0, 0, 1, 1};
    PixelRect r;
    // Integer arithmetic so an exact 9:16 output maps onto itself with no bar.
    if (int64_t(width) * kAspectHeight > int64_t(height) * kAspectWidth) {
        r.h = height;
        r.w = static_cast<int>(int64_t(height) * kAspectWidth / kAspectHeight);
    } else {
        r.w = width;
        r.h = static_cast<int>(int64_t(width) * kAspectHeight / kAspectWidth);
    }
    if (r.w < 1) r.w = 1;
    if (r.h < 1) r.h = 1;
    r.x = (width - r.w) / 2;
    r.y = (height - r.h) / 2;
    return r;
}

}  // namespace ulvo
