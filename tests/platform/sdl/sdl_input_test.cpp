// SDL pointer events land in screen space through the letterbox, also after the window changed
// shape and on outputs denser than the window's points.
#include "platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

namespace ulvo {
namespace {

struct Geometry {
    int windowW, windowH, outputW, outputH;
};

// A window point, given as a fraction of the game viewport inside the window, and where it lands.
struct Case {
    Geometry geometry;
    float u, v;  // 0..1 across the viewport from its top-left corner (window orientation)
};

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// One frame of the backend: the events, then the presses of the touches that came.
struct Frame {
    bool down, up, held;
};
Frame Play(SdlInput& input, std::initializer_list<SDL_Event> events) {
    Input::BeginFrame();
    for (const SDL_Event& e : events) input.Handle(e);
    input.EndEvents();
    return {Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), Input::GetMouseButton(0)};
}

// Several fingers are several taps: each touch presses once, one press a frame, and a finger that
// touches down while another holds the pointer takes it over after a release.
TEST(SdlInputTest, EveryFingerThatTouchesDownIsOnePress) {
    Input::Reset();
    SdlInput input;
    input.SetGeometry(540, 960, 540, 960, Letterbox::Fit(540, 960));
    Frame f = Play(input, {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
    EXPECT_TRUE(f.down && f.held);
    // A second finger while the first holds: released first, pressed in the next frame, where it is.
    f = Play(input, {Finger(SDL_FINGERDOWN, 2, 0.25f, 0.75f)});
    EXPECT_TRUE(f.up && !f.held);
    f = Play(input, {});
    EXPECT_TRUE(f.down && f.held);
    EXPECT_NEAR(Input::mousePosition().x, 540 * 0.25f, 1);
    EXPECT_NEAR(Input::mousePosition().y, 960 * 0.25f, 1);
    // The first finger lifting changes nothing now; the second lifting releases.
    f = Play(input, {Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    EXPECT_TRUE(!f.down && !f.up && f.held);
    f = Play(input, {Finger(SDL_FINGERUP, 2, 0.25f, 0.75f)});
    EXPECT_TRUE(f.up && !f.held);
    // Two quick taps within one frame: two presses, in two frames, each released after.
    f = Play(input, {Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), Finger(SDL_FINGERUP, 3, 0.5f, 0.5f),
                     Finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f), Finger(SDL_FINGERUP, 4, 0.5f, 0.5f)});
    int presses = f.down ? 1 : 0;
    for (int frame = 0; frame < 4; ++frame) presses += Play(input, {}).down ? 1 : 0;
    EXPECT_EQ(presses, 2);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(SdlInputTest, WindowPointsMapIntoTheViewportAfterAResize) {
    const Case cases[] = {
        {{540, 960, 540, 960}, 0.5f, 0.5f},     // the window is the viewport
        {{1200, 900, 1200, 900}, 0.25f, 0.1f},  // resized wider: bars left and right
        {{600, 1500, 600, 1500}, 0.9f, 0.75f},  // resized taller: bars above and below
        {{800, 600, 1600, 1200}, 0.0f, 1.0f},   // a dense output: two pixels per point
    };
    for (const Case& c : cases) {
        const Geometry& g = c.geometry;
        const PixelRect viewport = Letterbox::Fit(g.outputW, g.outputH);
        SdlInput input;
        input.SetGeometry(g.windowW, g.windowH, g.outputW, g.outputH, viewport);
        const float pointsPerPixel = static_cast<float>(g.windowW) / static_cast<float>(g.outputW);
        const float windowX = (static_cast<float>(viewport.x) + c.u * static_cast<float>(viewport.w)) * pointsPerPixel;
        const float windowY = (static_cast<float>(viewport.y) + c.v * static_cast<float>(viewport.h)) * pointsPerPixel;
        const Vec2 screen = input.ToScreen(windowX, windowY);
        EXPECT_NEAR(screen.x, c.u * static_cast<float>(viewport.w), 1e-3) << g.windowW << "x" << g.windowH;
        EXPECT_NEAR(screen.y, (1 - c.v) * static_cast<float>(viewport.h), 1e-3) << g.windowW << "x" << g.windowH;
    }
}

TEST(SdlInputTest, AClickInTheLeftBarLiesLeftOfTheViewport) {
    const PixelRect viewport = Letterbox::Fit(1200, 900);
    SdlInput input;
    input.SetGeometry(1200, 900, 1200, 900, viewport);
    Input::Reset();
    Input::BeginFrame();
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = viewport.x / 2;
    press.button.y = 450;
    EXPECT_FALSE(input.Handle(press));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_LT(Input::mousePosition().x, 0);
    EXPECT_NEAR(Input::mousePosition().y, viewport.h / 2.0f, 1e-3);
}

TEST(SdlInputTest, TypingTakesTextEventsAndBackspaceRepeatsOnlyWhileTextInputIsOn) {
    SdlInput input;
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, "g\xC3\xA9", sizeof typed.text.text);
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.sym = SDLK_BACKSPACE;
    repeat.key.repeat = 1;
    Input::Reset();
    Input::BeginFrame();
    input.Handle(typed);
    input.Handle(repeat);
    EXPECT_TRUE(Input::textEvents().empty());
    Input::StartTextInput();
    input.Handle(typed);
    input.Handle(repeat);
    const std::vector<TextEvent> expected{{TextEvent::Kind::Text, "g\xC3\xA9"}, {TextEvent::Kind::Backspace, {}}};
    EXPECT_EQ(Input::textEvents(), expected);
    Input::StopTextInput();
    Input::Reset();
}

}  // namespace
}  // namespace ulvo
