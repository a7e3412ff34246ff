// Turns SDL events into Input state: the mouse or the fingers as the primary pointer, keys, typed
// text.
#pragma once

#include <SDL.h>

#include <deque>

#include "platform/input/input.h"
#include "platform/render/letterbox.h"

namespace ulvo {

class SdlInput {
public:
    // Window size in points, output size in pixels and the game viewport inside the output, so that
    // window coordinates can be turned into screen space.
    void SetGeometry(int windowWidth, int windowHeight, int outputWidth, int outputHeight, const PixelRect& viewport);
    // Turns SDL's text input (and the on-screen keyboard) on or off as Input asks; call it once a
    // frame before reading events. SDL starts with text input on, so the first call turns it off.
    static void SyncTextInput();
    // Records one event in Input; true when it asks the program to close.
    bool Handle(const SDL_Event& event);
    // After a frame's events: presses the next finger that touched down, so that several fingers
    // are several taps. Each touch is one press of the primary pointer, one per frame; a finger that
    // touches down while another holds the pointer takes it over, after a frame in which the other
    // is released. A finger lifted before its press is released the frame after.
    void EndEvents();

    // Window point to screen space (viewport pixels, origin bottom-left).
    Vec2 ToScreen(float windowX, float windowY) const;
    static Key TranslateKey(SDL_Keycode key);

private:
    float scaleX_ = 1, scaleY_ = 1;
    float windowW_ = 540, windowH_ = 960;
    PixelRect viewport_{0, 0, 540, 960};
    // A touch waiting for its press.
    struct Touch {
        SDL_FingerID finger = 0;
        Vec2 at;
        bool lifted = false;
    };
    std::deque<Touch> touches_;
    SDL_FingerID finger_ = 0;  // the finger holding the pointer
    bool fingerDown_ = false;
    bool releaseNext_ = false;  // the press of a finger already lifted
};

}  // namespace ulvo
