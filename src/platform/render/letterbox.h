// Where the 9:16 game picture sits inside a window of another shape: scaled uniformly, centred.
#pragma once

namespace ulvo {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

class Letterbox {
public:
    static constexpr int kAspectWidth = 9;
    static constexpr int kAspectHeight = 16;
    // The largest 9:16 rectangle centred in an output of width × height pixels (bars fill the rest).
    static PixelRect Fit(int width, int height);
};

}  // namespace ulvo
