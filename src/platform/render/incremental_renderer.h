// A Renderer that keeps each frame's drawing as a list and, at the frame's end, draws on the
// output renderer only the parts of the picture that differ from the last frame.
#pragma once

#include <vector>

#include "platform/render/damage_region.h"
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"

namespace ulvo {

// What the last frame drew, for tests, benchmarks and frame statistics.
struct RedrawStats {
    bool whole = true;        // the whole picture was drawn
    bool layered = false;     // over the backdrop layer
    size_t rects = 0;         // rectangles drawn again on the output
    int64_t pixels = 0;       // their area
    int64_t layerPixels = 0;  // the area drawn again in the layer
    size_t commands = 0;      // commands in the frame's list
};

// Pictures, text measures and screenshots go straight to the output renderer; quads, geometry,
// text and clips are recorded. EndFrame compares the list with the last frame's, collects the
// pixels that may differ (DamageRegion), widens that region so that every command the output
// renderer does not clip exactly is drawn whole, then clears and draws each rectangle again over
// the kept picture (Renderer::BeginKeptFrame).
//
// When a command that covers much of the picture changes (a full-screen flash, a growing burst)
// while what lies under it changes little (a battle behind a dimmed modal), the frame is split:
// the commands under it are kept drawn in the renderer's backdrop layer, which is brought up to
// date where they changed, and each rectangle of the picture is the layer's pixels copied
// unblended, with the upper commands drawn over them. The split holds while the upper part
// changes at least twice the area the lower part does.
//
// Either way the picture that results is the one a full redraw gives, pixel for pixel. Main
// thread only; the output renderer must outlive it.
class IncrementalRenderer final : public Renderer {
public:
    explicit IncrementalRenderer(Renderer* output) : output_(output) {}

    const RedrawStats& lastRedraw() const { return redraw_; }

    Vec2 OutputSize() const override { return output_->OutputSize(); }
    void BeginFrame(Color clear) override;
    void EndFrame() override;
    const Texture* Picture(std::string_view path, int pixelWidth, int pixelHeight) override {
        return output_->Picture(path, pixelWidth, pixelHeight);
    }
    void DrawQuad(const QuadCommand& quad) override;
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    void PushClip(const RectF& rect) override;
    void PopClip() override;
    Vec2 MeasureText(std::string_view text, int pixelSize, FontStyle style) override {
        return output_->MeasureText(text, pixelSize, style);
    }
    float LineHeight(int pixelSize, FontStyle style) override { return output_->LineHeight(pixelSize, style); }
    void DrawText(std::string_view text, int pixelSize, FontStyle style, Color color, Vec2 topLeft) override;
    const Texture* TextRun(std::string_view text, int pixelSize, FontStyle style) override {
        return output_->TextRun(text, pixelSize, style);
    }
    bool SaveFrame(const std::filesystem::path& file) override { return output_->SaveFrame(file); }
    RenderStats stats() const override { return output_->stats(); }

private:
    const RectF* Clip() const { return clips_.empty() ? nullptr : &clips_.back(); }
    // The whole picture, or damage_ widened when it is most of it, drawn from the list.
    void DrawSingle(bool whole);
    // A frame over the layer, split as the last one was; false (nothing drawn) when that no
    // longer pays or the layer is gone.
    bool ContinueLayered();
    // Splits this frame when a large command changed over a steady lower part; false (nothing
    // drawn) when it does not pay or there is no layer. damage_ and changed_ hold the frame's
    // changes.
    bool StartLayered();
    // Draws range in area on the current target, over the background when asked.
    void Redraw(const PixelRect& area, DrawRange range, bool background);
    // The picture in damage_: the layer's pixels with the commands from cut on over them.
    void DrawOverLayer(size_t cut);

    Renderer* output_;
    bool kept_ = false;   // the output still shows the picture of previous_
    bool drawn_ = false;  // previous_ holds a frame that was drawn
    DrawList previous_, current_;
    DamageRegion damage_, layerDamage_;
    std::vector<bool> changed_;
    std::vector<RectF> clips_;
    RedrawStats redraw_;
    // The split: the layer shows layerList_ (the first commands of previous_ up to its cut), and
    // the commands from there on, topCount_ of them, are drawn over it.
    bool layered_ = false;
    size_t topCount_ = 0;
    size_t previousCut_ = 0;
    DrawList layerList_;
};

}  // namespace ulvo
