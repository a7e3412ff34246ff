// The drawing interface the engine draws through; backends implement it (platform/sdl).
//
// Coordinates are pixels of the game viewport with the origin at its top-left corner and y down
// (draw space). Screen space (Input, Camera) has y up; DrawY() converts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "platform/core/color.h"
#include "platform/core/vector_math.h"
#include "platform/render/pixel_rect.h"

namespace ulvo {

// An axis-aligned rectangle: left, top, width, height.
struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    RectF Intersect(const RectF& o) const;
};

// A picture held by the renderer; valid until the renderer drops it (at the earliest at the next
// frame's start), so look it up each frame rather than keeping it.
struct Texture {
    int width = 0;
    int height = 0;
    // Distinct for every texture a renderer makes, so that one made later at the same address is
    // not taken for an older one.
    uint64_t serial = 0;
};

struct FontStyle {
    bool bold = false;
    bool operator==(const FontStyle&) const = default;
};

// One textured or coloured quad.
struct QuadCommand {
    const Texture* texture = nullptr;      // null: a solid quad in color
    RectF dest;                            // where it lands before rotation
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // part of the texture drawn (0..1, v down)
    float rotation = 0;                    // degrees, counter-clockwise as seen
    Vec2 pivot{0.5f, 0.5f};                // centre of rotation, relative to dest (0..1 from top-left)
    Color color{1, 1, 1, 1};               // tint and alpha
    bool flipX = false;
    bool flipY = false;
};

// One corner of triangle geometry: draw-space position, colour, texture coordinate.
struct Vertex {
    Vec2 position;
    Color color{1, 1, 1, 1};
    Vec2 uv;
};

// Work the renderer did, for benchmarks and tests.
struct RenderStats {
    uint64_t textRasterised = 0;      // text runs turned into textures
    uint64_t picturesRasterised = 0;  // SVG rasterisations and PNG decodes
    uint64_t drawCalls = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // The renderer the running program draws through; null when none (tests).
    static Renderer* Installed() { return installed_; }
    static void Install(Renderer* renderer) { installed_ = renderer; }

    // Size of the game viewport in pixels.
    virtual Vec2 OutputSize() const = 0;
    // Starts a frame: the whole output cleared to color (the bars included).
    virtual void BeginFrame(Color clear) = 0;
    // Starts a frame drawn over the pixels of the last one, nothing cleared, and returns true; when
    // those pixels are gone (the first frame, a new size, a lost target) it starts as BeginFrame
    // does and returns false.
    virtual bool BeginKeptFrame(Color clear) {
        BeginFrame(clear);
        return false;
    }
    // Finishes the frame's drawing (before it is presented or read back).
    virtual void EndFrame() = 0;

    // The picture at an asset path without extension (SVG rasterised for about pixelWidth×pixelHeight,
    // PNG at its own size); null when it is missing or broken, which is logged once per path.
    virtual const Texture* Picture(std::string_view path, int pixelWidth, int pixelHeight) = 0;
    virtual void DrawQuad(const QuadCommand& quad) = 0;
    // Triangles: every three indices name one; texture may be null for plain colours.
    virtual void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                              std::span<const int> indices) = 0;

    // Clipping: drawing is limited to the intersection of the pushed rectangles.
    virtual void PushClip(const RectF& rect) = 0;
    virtual void PopClip() = 0;

    // Text of one line at a pixel size. Measuring never rasterises; drawing reuses the run drawn
    // before when the text, size and style are unchanged (the colour is applied as a tint).
    virtual Vec2 MeasureText(std::string_view text, int pixelSize, FontStyle style) = 0;
    virtual float LineHeight(int pixelSize, FontStyle style) = 0;
    virtual void DrawText(std::string_view text, int pixelSize, FontStyle style, Color color, Vec2 topLeft) = 0;
    // The run DrawText draws for one line, in white: a quad of its size at the top-left corner,
    // tinted with the colour, draws the same pixels. Null when there is no font or no text; valid
    // as Picture's textures are.
    virtual const Texture* TextRun(std::string_view text, int pixelSize, FontStyle style) = 0;

    // Whether drawing quad under a clip gives, inside the clip, the very pixels it gives with no
    // clip (a scaler that aims its samples from the clip's edge does not), and the same for
    // triangle geometry. A renderer that clips pixel by pixel keeps the defaults.
    virtual bool ClipsExactly(const QuadCommand& /*quad*/) const { return true; }
    virtual bool ClipsGeometryExactly() const { return true; }
    // The quad with only what decides its pixels left: two quads with equal pixel forms draw the
    // same pixels. A renderer that places quads on whole pixels or colours in bytes snaps them.
    virtual QuadCommand PixelForm(const QuadCommand& quad) const { return quad; }

    // The backdrop layer: a picture of the output's size, apart from it, that drawing can be turned
    // to and whose pixels can be copied onto the output unchanged (IncrementalRenderer keeps the
    // lower part of a frame there while only its upper part changes much). BeginLayer turns
    // drawing to the layer, made when needed, until EndLayer; it says whether the layer still holds
    // what was last drawn into it (Kept), holds nothing yet (Fresh), or cannot be had (Unsupported,
    // and drawing stays on the output).
    enum class LayerState { Unsupported, Fresh, Kept };
    virtual LayerState BeginLayer() { return LayerState::Unsupported; }
    virtual void EndLayer() {}
    // Replaces the output's pixels in area with the layer's, with no blending; outside a layer.
    virtual void DrawLayer(const PixelRect& /*area*/) {}

    // Writes the current frame to a PNG file; false (logged) on failure.
    virtual bool SaveFrame(const std::filesystem::path& file) = 0;

    virtual RenderStats stats() const = 0;

private:
    static inline Renderer* installed_ = nullptr;
};

}  // namespace ulvo
