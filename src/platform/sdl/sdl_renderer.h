// The Renderer over SDL_Renderer: pictures (SVG rasterised per size, PNG), quads, geometry, clipping,
// text runs through SDL_ttf with the DejaVu fonts, and frame read-back to PNG.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/letterbox.h"
#include "platform/render/renderer.h"

namespace ulvo {

class SdlRenderer final : public Renderer {
public:
    // Draws through renderer (not owned; it must outlive this object).
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Where the game picture lies in the output (drawable pixels); the rest is bars.
    void SetViewport(const PixelRect& viewport);
    const PixelRect& viewport() const { return viewport_; }

    // Folder of the DejaVu fonts (default /usr/share/fonts/truetype/dejavu).
    static void SetFontFolder(std::string folder);

    Vec2 OutputSize() const override;
    void BeginFrame(Color clear) override;
    void EndFrame() override;
    const Texture* Picture(std::string_view path, int pixelWidth, int pixelHeight) override;
    void DrawQuad(const QuadCommand& quad) override;
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    void PushClip(const RectF& rect) override;
    void PopClip() override;
    Vec2 MeasureText(std::string_view text, int pixelSize, FontStyle style) override;
    float LineHeight(int pixelSize, FontStyle style) override;
    void DrawText(std::string_view text, int pixelSize, FontStyle style, Color color, Vec2 topLeft) override;
    bool SaveFrame(const std::filesystem::path& file) override;
    RenderStats stats() const override { return stats_; }

    // Size steps at which SVG art is rasterised: the smallest step at or above pixels.
    static int RasterStep(int pixels);

private:
    struct SdlTexture : Texture {
        SdlTexture() = default;
        SdlTexture(const SdlTexture&) = delete;
        SdlTexture& operator=(const SdlTexture&) = delete;
        ~SdlTexture() {
            if (texture) SDL_DestroyTexture(texture);
        }
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
        bool exact = false;  // rasterised at exactly the size it is drawn
    };
    struct PictureSource {
        bool failed = false;
        bool svg = false;
        std::string bytes;
        float naturalWidth = 0, naturalHeight = 0;  // SVG size in its own units, when known
        std::unique_ptr<SdlTexture> png;
        std::map<int, std::unique_ptr<SdlTexture>> sizes;  // SVG rasters by width step
        // SVG rasters stretched to exactly width × height (key w << 16 | h), for sizes drawn in
        // consecutive frames; they blit without scaling.
        std::unordered_map<uint32_t, std::unique_ptr<SdlTexture>> exact;
        std::unordered_map<uint32_t, uint64_t> sightings;  // exact sizes asked for, by last frame
    };
    struct TextEntry {
        std::unique_ptr<SdlTexture> texture;
    };

    PictureSource& Source(std::string_view path);
    // Rasterises an SVG at a width step (natural aspect); null when it cannot be read.
    SDL_Surface* Rasterise(PictureSource& src, std::string_view path, int step);
    const Texture* ExactPicture(PictureSource& src, std::string_view path, int step, int width, int height);
    std::unique_ptr<SdlTexture> MakeTexture(SDL_Surface* surface);
    TTF_Font* Font(int pixelSize, FontStyle style);
    void ApplyClip();
    void Evict();

    SDL_Renderer* renderer_;
    PixelRect viewport_{0, 0, 540, 960};
    std::unordered_map<std::string, PictureSource> pictures_;
    std::unordered_map<std::string, TextEntry> texts_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::vector<RectF> clips_;
    std::vector<SDL_Vertex> vertexScratch_;
    std::string keyScratch_;
    bool fontMissing_ = false;
    uint64_t frame_ = 0;
    RenderStats stats_;
};

}  // namespace ulvo
