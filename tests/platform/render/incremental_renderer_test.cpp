// IncrementalRenderer over a recording output: what it draws again, where, and over the layer.
#include "platform/render/incremental_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

namespace ulvo {
namespace {

// An output that keeps its picture and has a layer, and writes down what it is asked to draw.
class RecordingOutput final : public Renderer {
public:
    bool hasLayer = true;
    std::vector<std::string> calls;
    Texture textures[4] = {{32, 32, 1}, {32, 32, 2}, {540, 960, 3}, {32, 32, 4}};

    Vec2 OutputSize() const override { return {540, 960}; }
    void BeginFrame(Color) override { calls.emplace_back("clear"); }
    bool BeginKeptFrame(Color clear) override {
        if (frames_++ == 0) {
            BeginFrame(clear);
            return false;
        }
        return true;
    }
    void EndFrame() override {}
    const Texture* Picture(std::string_view, int, int) override { return &textures[0]; }
    void DrawQuad(const QuadCommand& q) override {
        calls.push_back(q.texture ? fmt::format("quad {} at {}", q.texture->serial, q.dest.x) : "fill");
    }
    void DrawGeometry(const Texture*, std::span<const Vertex>, std::span<const int>) override {
        calls.emplace_back("geometry");
    }
    void PushClip(const RectF& r) override { calls.push_back(fmt::format("clip {} {} {} {}", r.x, r.y, r.w, r.h)); }
    void PopClip() override { calls.emplace_back("pop"); }
    Vec2 MeasureText(std::string_view, int, FontStyle) override { return {}; }
    float LineHeight(int, FontStyle) override { return 10; }
    void DrawText(std::string_view, int, FontStyle, Color, Vec2) override {}
    const Texture* TextRun(std::string_view, int, FontStyle) override { return &textures[3]; }
    LayerState BeginLayer() override {
        if (!hasLayer) return LayerState::Unsupported;
        calls.emplace_back("into layer");
        return layers_++ == 0 ? LayerState::Fresh : LayerState::Kept;
    }
    void EndLayer() override { calls.emplace_back("onto output"); }
    void DrawLayer(const PixelRect& a) override {
        calls.push_back(fmt::format("layer {} {} {} {}", a.x, a.y, a.w, a.h));
    }
    bool SaveFrame(const std::filesystem::path&) override { return false; }
    RenderStats stats() const override { return {}; }

private:
    int frames_ = 0, layers_ = 0;
};

QuadCommand At(const Texture* t, float x, float y = 100, float w = 32, float h = 32, float alpha = 1) {
    QuadCommand q;
    q.texture = t;
    q.dest = {x, y, w, h};
    q.color.a = alpha;
    return q;
}

class IncrementalRendererTest : public ::testing::Test {
protected:
    // One frame of the output's textures 0 and 1 at x0 and x1, and, when alpha > 0, a full-screen
    // quad over them.
    void Frame(float x0, float x1, float alpha = 0) {
        out.calls.clear();
        r.BeginFrame({0, 0, 0, 1});
        r.DrawQuad(At(&out.textures[0], x0));
        r.DrawQuad(At(&out.textures[1], x1));
        if (alpha > 0) r.DrawQuad(At(&out.textures[2], 0, 0, 540, 960, alpha));
        r.EndFrame();
    }

    RecordingOutput out;
    IncrementalRenderer r{&out};
};

TEST_F(IncrementalRendererTest, DrawsTheFirstFrameWholeThenOnlyWhatChanged) {
    Frame(10, 300);
    EXPECT_EQ(out.calls, (std::vector<std::string>{"clear", "quad 1 at 10", "quad 2 at 300"}));
    EXPECT_TRUE(r.lastRedraw().whole);
    Frame(10, 300);
    EXPECT_TRUE(out.calls.empty());
    EXPECT_EQ(r.lastRedraw().rects, 0u);
    // The second quad moves: its old and new places are cleared and drawn again, and only what
    // reaches them is drawn there.
    Frame(10, 310);
    EXPECT_EQ(out.calls, (std::vector<std::string>{"clip 299 99 44 34", "fill", "quad 2 at 310", "pop"}));
}

TEST_F(IncrementalRendererTest, AFullScreenChangeOverASteadyLowerPartGoesOverTheLayer) {
    Frame(10, 300, 0.5f);
    Frame(10, 300, 0.6f);
    // The lower part is drawn into the layer once; the picture is the layer with the quad over it.
    EXPECT_EQ(out.calls, (std::vector<std::string>{"into layer", "fill", "quad 1 at 10", "quad 2 at 300", "onto output",
                                                   "layer 0 0 540 960", "quad 3 at 0"}));
    EXPECT_TRUE(r.lastRedraw().layered);
    // While it holds, the layer is only brought up to date where the lower part changed.
    Frame(10, 300, 0.7f);
    EXPECT_EQ(out.calls, (std::vector<std::string>{"into layer", "onto output", "layer 0 0 540 960", "quad 3 at 0"}));
    Frame(20, 300, 0.8f);
    EXPECT_EQ(out.calls, (std::vector<std::string>{"into layer", "clip 9 99 44 34", "fill", "quad 1 at 20", "pop",
                                                   "onto output", "layer 0 0 540 960", "quad 3 at 0"}));
    // Once the full-screen quad settles, frames are drawn on the output again.
    Frame(20, 300, 0.8f);
    EXPECT_TRUE(out.calls.empty());
    EXPECT_FALSE(r.lastRedraw().layered);
}

TEST_F(IncrementalRendererTest, WithoutALayerTheFrameIsDrawnWhole) {
    out.hasLayer = false;
    Frame(10, 300, 0.5f);
    Frame(10, 300, 0.6f);
    EXPECT_EQ(out.calls, (std::vector<std::string>{"fill", "quad 1 at 10", "quad 2 at 300", "quad 3 at 0"}));
    EXPECT_FALSE(r.lastRedraw().layered);
}

}  // namespace
}  // namespace ulvo
