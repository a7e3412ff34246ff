// Size of the game viewport in pixels: the letterboxed 9:16 picture the backend draws into.
#pragma once

namespace ulvo {

// Set by the backend every frame; 540×960 until one does (tests run without a backend).
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
};

}  // namespace ulvo
