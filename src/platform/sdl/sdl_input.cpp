// Turns SDL events into Input state.
#include "platform/sdl/sdl_input.h"

namespace ulvo {

// Stores what ToScreen needs to turn window units into viewport pixels. The two sizes differ on a
// high-density display: a 400-wide window with an 800-wide output gives scaleX_ = 2. The viewport
// is in output pixels.
void SdlInput::SetGeometry(int windowWidth, int windowHeight, int outputWidth, int outputHeight,
                           const PixelRect& viewport) {
    // A size of zero or less becomes 1, so the divisions below never divide by zero.
    windowW_ = static_cast<float>(windowWidth > 0 ? windowWidth : 1);
    windowH_ = static_cast<float>(windowHeight > 0 ? windowHeight : 1);
    scaleX_ = outputWidth / windowW_;
    scaleY_ = outputHeight / windowH_;
    viewport_ = viewport;
}

// Scales to output pixels, takes off the viewport's corner, then flips y to point up. With scale 2
// and a 1600-high viewport at (100, 0), window point (200, 100) gives (300, 1400). Nothing is
// clamped: a point on the bars lands outside the viewport's range.
Vec2 SdlInput::ToScreen(float windowX, float windowY) const {
    const float x = windowX * scaleX_ - viewport_.x;
    const float y = windowY * scaleY_ - viewport_.y;
    return {x, static_cast<float>(viewport_.h) - y};
}

Key SdlInput::TranslateKey(SDL_Keycode key) {
    // The offset arithmetic needs Key's letters, and below its digits, to be consecutive and in
    // SDL's order.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (key - SDLK_0));
    // SDL places keypad 0 after keypad 9, so this range starts at 1 and the switch takes 0.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (key - SDLK_KP_1));
    switch (key) {
        case SDLK_KP_0: return Key::Digit0;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_BACKQUOTE: return Key::Backquote;
        default: return Key::Unknown;
    }
}

void SdlInput::SyncTextInput() {
    const bool wanted = Input::textInputActive();
    // Calls SDL only when its state differs from the wanted one, so repeated calls are harmless.
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (wanted) SDL_StartTextInput();
    else SDL_StopTextInput();
}

// Returns true only for a quit request. Mouse and key events reach Input at once, while a new
// touch waits in touches_ for EndEvents.
bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry touches
            Input::FeedTouchActive(false);
            Input::FeedPointerMove(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // Left is 0, right is 1, and every other button counts as 2.
            const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            Input::FeedTouchActive(false);
            Input::FeedPointerButton(button, e.type == SDL_MOUSEBUTTONDOWN,
                                     ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        }
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports reversed amounts; the sign turns them back.
            const float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::FeedWheel({e.wheel.preciseX * sign, e.wheel.preciseY * sign});
            break;
        }
        case SDL_FINGERDOWN:
            // Finger positions are fractions of the window, so they are multiplied up to window
            // units before ToScreen.
            touches_.push_back({e.tfinger.fingerId, ToScreen(e.tfinger.x * windowW_, e.tfinger.y * windowH_)});
            break;
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const Vec2 p = ToScreen(e.tfinger.x * windowW_, e.tfinger.y * windowH_);
            // Only the finger that holds the pointer moves or releases it.
            if (fingerDown_ && e.tfinger.fingerId == finger_) {
                Input::FeedTouchActive(true);
                if (e.type == SDL_FINGERMOTION) {
                    Input::FeedPointerMove(p);
                } else {
                    Input::FeedPointerButton(0, false, p);
                    fingerDown_ = false;
                }
                break;
            }
            // The finger went up before its press was fed. Marking it keeps the tap, which
            // EndEvents then plays as a press and a later release. Motion of a waiting finger is
            // ignored.
            if (e.type == SDL_FINGERUP)
                for (Touch& touch : touches_)
                    if (touch.finger == e.tfinger.fingerId) touch.lifted = true;
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats matter only to typing (a held Backspace keeps deleting).
            if (e.key.repeat && !Input::textInputActive()) break;
            Input::FeedKey(TranslateKey(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT: Input::FeedText(e.text.text); break;
        case SDL_WINDOWEVENT:
            // Keys released while the window was away would otherwise stay held.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::Reset();
            break;
        default: break;
    }
    return false;
}

// Run after a frame's events, it feeds at most one press or release per call, so quick taps stay
// distinct. Two taps within one frame become press, release, press, release over four calls.
void SdlInput::EndEvents() {
    if (Input::GetMouseButtonDown(0)) return;  // the mouse pressed in this frame
    // Second half of a tap whose finger had already lifted when its press was fed.
    if (releaseNext_) {
        Input::FeedPointerButton(0, false, Input::mousePosition().xy());
        releaseNext_ = false;
        return;
    }
    // A press waits while a release is showing in this frame, so both are not seen at once.
    if (touches_.empty() || Input::GetMouseButtonUp(0)) return;
    if (fingerDown_) {
        // The finger holding the pointer lets go of it; the next one presses in the next frame.
        Input::FeedPointerButton(0, false, Input::mousePosition().xy());
        fingerDown_ = false;
        return;
    }
    // Copied, since pop_front destroys the element.
    const Touch touch = touches_.front();
    touches_.pop_front();
    Input::FeedTouchActive(true);
    // The pointer moves to the touch before the button goes down there.
    Input::FeedPointerMove(touch.at);
    Input::FeedPointerButton(0, true, touch.at);
    if (touch.lifted) {
        releaseNext_ = true;
    } else {
        // From here Handle feeds this finger's motion and release directly.
        finger_ = touch.finger;
        fingerDown_ = true;
    }
}

}  // namespace ulvo
