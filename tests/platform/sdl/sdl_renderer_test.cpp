// The SDL renderer through the software target: pictures, fills, text caching, bad art, screenshots.
#include "platform/sdl/sdl_renderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/frame_loop.h"
#include "platform/core/platform_log.h"
#include "platform/core/scene.h"
#include "platform/headless/offscreen_target.h"
#include "platform/render/screen.h"
#include "platform/store/resource_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace ulvo {
namespace {

namespace fs = std::filesystem;

// Runs the SDL renderer on a 540 by 960 offscreen target, with art read from a temporary folder,
// and checks pixels, counters and log lines. SetUp installs the store, renderer, log sink and
// active scene globally, and TearDown takes them out again before the fixture's members go. A test
// either asks the renderer for a picture directly, or builds nodes under the canvas and calls
// Draw, which steps the frame loop and then runs the UI between BeginFrame and EndFrame.
constexpr const char* kGoodSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32" viewBox="0 0 64 32">)"
    R"(<rect width="64" height="32" fill="#ff0000"/></svg>)";

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder, which TearDown deletes whole.
        root = fs::temp_directory_path() / ("ulvo_render_test_" + std::to_string(::getpid()));
        fs::create_directories(root / "Art");
        std::ofstream(root / "Art" / "Red.svg") << kGoodSvg;
        std::ofstream(root / "Art" / "Broken.svg") << "<svg this is not svg";
        store = std::make_unique<ResourceStore>(root);
        ResourceStore::Install(store.get());
        std::string error;
        target = OffscreenTarget::Create(540, 960, error);
        ASSERT_TRUE(target) << error;
        Renderer::Install(&target->renderer());
        Screen::SetSize(540, 960);
        // The sink captures this fixture, so the previous one must be put back before the fixture
        // is destroyed.
        previousSink = PlatformLog::SetSink([this](LogSeverity, std::string_view line) { log.emplace_back(line); });
        Scene::SetActive(&scene);
        canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvasObject->AddComponent<Canvas>();
    }
    void TearDown() override {
        Scene::SetActive(nullptr);
        PlatformLog::SetSink(previousSink);
        // The renderer belongs to target and the store to this fixture, so both are uninstalled
        // before target is reset; otherwise the global pointer would outlive the renderer.
        Renderer::Install(nullptr);
        ResourceStore::Install(nullptr);
        target.reset();
        fs::remove_all(root);
    }

    // A full-canvas-coordinate node (reference units, centre-anchored at pos).
    GameObject* Node(Vec2 pos, Vec2 size) {
        GameObject* go = GameObject::Create("Node", canvasObject);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return go;
    }
    void Draw() {
        loop.RunFrame(1 / 60.0);
        Renderer& r = target->renderer();
        // Opaque black is the background that the pixel checks expect, as 0x000000FF, wherever
        // nothing was drawn.
        r.BeginFrame({0, 0, 0, 1});
        ui.Run(scene, &r);
        r.EndFrame();
    }
    // Pixel at reference coordinates from the canvas centre (y up).
    uint32_t PixelAtRef(float x, float y) const {
        // The canvas is 1080 by 1920 reference units on 540 by 960 pixels, so a unit is half a
        // pixel and y is flipped. For example (350, 50) gives 270 + 175 = 445 and 480 - 25 = 455.
        return target->PixelAt(static_cast<int>(270 + x * 0.5f), static_cast<int>(480 - y * 0.5f));
    }

    fs::path root;
    std::unique_ptr<ResourceStore> store;
    std::unique_ptr<OffscreenTarget> target;
    PlatformLog::Sink previousSink;
    std::vector<std::string> log;
    Scene scene;
    // Holds a reference to scene, so it must stay declared after it: members are destroyed in
    // reverse order.
    FrameLoop loop{scene};
    UiSystem ui;
    GameObject* canvasObject = nullptr;
};

TEST_F(SdlRendererTest, SvgIsRasterisedPerSizeStepAndKept) {
    Renderer& r = target->renderer();
    const Texture* small = r.Picture("Art/Red", 100, 50);
    ASSERT_TRUE(small);
    EXPECT_GE(small->width, 100);
    EXPECT_EQ(small->width, 2 * small->height);  // the art's own aspect
    EXPECT_EQ(r.Picture("Art/Red", 100, 50), small);
    EXPECT_EQ(r.Picture("Art/Red", 104, 52), small);  // the same size step
    // The art is twice as wide as high, so covering a height of 400 takes a raster at least 800
    // wide.
    const Texture* large = r.Picture("Art/Red", 400, 400);
    ASSERT_TRUE(large);
    EXPECT_GE(large->height, 400);  // tall enough for the taller request
    // One raster for the step that 100 and 104 share, one for the large request.
    EXPECT_EQ(r.stats().picturesRasterised, 2u);
    // Asked for again in the next frame, a size gets a raster of exactly that size, stretched from
    // its step's raster made before: the art is not rasterised again.
    r.BeginFrame({0, 0, 0, 1});
    const Texture* settled = r.Picture("Art/Red", 100, 50);
    ASSERT_TRUE(settled);
    EXPECT_EQ(settled->width, 100);
    EXPECT_EQ(settled->height, 50);
    r.BeginFrame({0, 0, 0, 1});
    EXPECT_EQ(r.Picture("Art/Red", 100, 50), settled);
    EXPECT_EQ(r.stats().picturesRasterised, 2u);
    EXPECT_TRUE(log.empty());
}

TEST_F(SdlRendererTest, UnusedRastersAreDroppedTheFullScreenOnesMuchLater) {
    std::string error;
    // Its renderer is called directly and has its own counters; the art still comes from the store
    // installed in SetUp.
    const std::unique_ptr<OffscreenTarget> tiny = OffscreenTarget::Create(9, 16, error);  // cheap idle frames
    ASSERT_TRUE(tiny) << error;
    Renderer& r = tiny->renderer();
    auto idle = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            r.BeginFrame({0, 0, 0, 1});
            r.EndFrame();
        }
    };
    // Returns how many rasters this one request cost: 1 when it had to be made, 0 when it was
    // still kept. The request itself counts as a use.
    auto rasterisedFor = [&](int width, int height) {
        const uint64_t before = r.stats().picturesRasterised;
        EXPECT_TRUE(r.Picture("Art/Red", width, height));
        return r.stats().picturesRasterised - before;
    };
    EXPECT_EQ(rasterisedFor(100, 50), 1u);
    EXPECT_EQ(rasterisedFor(1100, 550), 1u);  // a dim's or backdrop's size: tens of ms to make
    // At 60 frames a second 1200 frames stand for 20 s, long enough for the small raster only.
    idle(1200);
    EXPECT_EQ(rasterisedFor(100, 50), 1u) << "a small raster unused for 20 s is made again";
    EXPECT_EQ(rasterisedFor(1100, 550), 0u) << "a full-screen one is kept";
    // Counted from the request just above, which renewed the large raster: 6200 frames are about
    // 103 s.
    idle(6200);
    EXPECT_EQ(rasterisedFor(1100, 550), 1u) << "unused for 100 s it is dropped too";
}

TEST_F(SdlRendererTest, MissingOrBrokenArtLogsOnceAndDrawsNothing) {
    GameObject* missing = Node({0, 0}, {200, 200});
    missing->AddComponent<Image>()->sprite = "Art/Nowhere";
    GameObject* broken = Node({300, 0}, {200, 200});
    broken->AddComponent<Image>()->sprite = "Art/Broken";
    Draw();
    // The second frame asks for both pictures again, and the log must still hold one line for
    // each, in the order the nodes were made.
    Draw();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("Art/Nowhere"), std::string::npos);
    EXPECT_NE(log[1].find("Art/Broken"), std::string::npos);
    EXPECT_EQ(PixelAtRef(0, 0), 0x000000FFu);
    EXPECT_EQ(PixelAtRef(300, 0), 0x000000FFu);
}

TEST_F(SdlRendererTest, ImagesAndRadialFillsLandWhereTheirRectanglesAre) {
    GameObject* box = Node({-300, 0}, {200, 200});
    box->AddComponent<Image>()->sprite = "Art/Red";
    GameObject* dial = Node({300, 0}, {200, 200});
    auto* fill = dial->AddComponent<Image>();
    fill->color = {0, 1, 0, 1};
    fill->fillMethod = FillMethod::Radial360;
    fill->fillOrigin = 2;  // from the top
    // A quarter of the full circle is 90 degrees.
    fill->fillAmount = 0.25f;
    Draw();
    // The mask leaves the alpha byte, the lowest one, out of the comparison.
    EXPECT_EQ(PixelAtRef(-300, 0) & 0xFFFFFF00u, 0xFF000000u);
    // A quarter clockwise from the top covers the top-right quadrant only.
    EXPECT_EQ(PixelAtRef(300 + 50, 50), 0x00FF00FFu);
    // The three samples lie 50 units from the dial's centre in different quadrants; top-left and
    // bottom-right must still show the background.
    EXPECT_EQ(PixelAtRef(300 - 50, 50), 0x000000FFu);
    EXPECT_EQ(PixelAtRef(300 + 50, -50), 0x000000FFu);
}

TEST_F(SdlRendererTest, UnchangedTextIsNotRasterisedAgain) {
    GameObject* label = Node({0, 0}, {800, 200});
    auto* text = label->AddComponent<Text>();
    text->text = "Gold <color=yellow>125</color>";
    Draw();
    // The counter runs on over frames, so later checks compare with this value and not with zero.
    const uint64_t first = target->renderer().stats().textRasterised;
    EXPECT_EQ(first, 2u);  // two colour runs
    Draw();
    text->color = {1, 0, 0, 1};  // a recolour is a tint, not new text
    Draw();
    EXPECT_EQ(target->renderer().stats().textRasterised, first);
    text->text = "Gold <color=yellow>126</color>";
    Draw();
    // Only the run with the number changed; the raster of "Gold " is used again, so one is added
    // and not two.
    EXPECT_EQ(target->renderer().stats().textRasterised, first + 1);
}

TEST_F(SdlRendererTest, SavesTheFrameAsAPicture) {
    // As large as the whole canvas in reference units, yet the saved picture has the target's 540
    // by 960 pixels.
    GameObject* box = Node({0, 0}, {1080, 1920});
    box->AddComponent<Image>()->color = {0, 0, 1, 1};
    Draw();
    const fs::path file = root / "shot.png";
    ASSERT_TRUE(target->renderer().SaveFrame(file));
    SDL_Surface* shot = IMG_Load(file.string().c_str());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    SDL_FreeSurface(shot);
    // A missing folder is not created; the save reports failure through its result.
    EXPECT_FALSE(target->renderer().SaveFrame(root / "no" / "such" / "folder" / "shot.png"));
}

}  // namespace
}  // namespace ulvo
