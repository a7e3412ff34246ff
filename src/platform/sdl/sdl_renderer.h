// The Renderer over SDL_Renderer: pictures (SVG rasterised per size, PNG), quads, geometry, clipping,
// text runs through SDL_ttf with the DejaVu fonts, kept frames, and frame read-back to PNG.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/letterbox.h"
#include "platform/render/renderer.h"
#include "platform/sdl/raster_prefetch.h"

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
    // The kept picture is gone (SDL reported its render targets or device lost): the next kept
    // frame starts afresh, and so does the layer.
    void ForgetFrame() { kept_ = layerKept_ = false; }

    // Folder of the DejaVu fonts (default /usr/share/fonts/truetype/dejavu).
    static void SetFontFolder(std::string folder);

    Vec2 OutputSize() const override;
    void BeginFrame(Color clear) override;
    // A software surface keeps its pixels; a window's are kept in a target texture, copied into
    // the viewport at EndFrame, when the renderer has render targets (else it draws directly and
    // keeps nothing).
    bool BeginKeptFrame(Color clear) override;
    void EndFrame() override;
    const Texture* Picture(std::string_view path, int pixelWidth, int pixelHeight) override;
    void DrawQuad(const QuadCommand& quad) override;
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    void PushClip(const RectF& rect) override;
    void PopClip() override;
    Vec2 MeasureText(std::string_view text, int pixelSize, FontStyle style) override;
    float LineHeight(int pixelSize, FontStyle style) override;
    void DrawText(std::string_view text, int pixelSize, FontStyle style, Color color, Vec2 topLeft) override;
    const Texture* TextRun(std::string_view text, int pixelSize, FontStyle style) override;
    // SDL's software renderer aims a scaled picture's samples from the clip's edge, and turns
    // and mirrors through scaled copies: only unscaled copies and plain fills clip exactly there.
    bool ClipsExactly(const QuadCommand& quad) const override;
    bool ClipsGeometryExactly() const override { return !software_; }
    // Colours in bytes; on the software renderer an upright picture also at the whole pixels SDL
    // cuts its destination to.
    QuadCommand PixelForm(const QuadCommand& quad) const override;
    // A render target of the viewport's size, when the renderer has render targets.
    LayerState BeginLayer() override;
    void EndLayer() override;
    void DrawLayer(const PixelRect& area) override;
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
        // The width step asked for in a frame, when only one was: a step that grew since the last
        // frame has the next one made ahead (RasterPrefetch).
        uint64_t stepFrame = 0, lastStepFrame = 0;
        int step = 0, lastStep = 0;
        bool oneStep = true;
    };
    struct TextEntry {
        std::unique_ptr<SdlTexture> texture;
    };

    // The source part and destination of a textured quad as DrawQuad hands them to SDL.
    struct Placement {
        bool whole = true;  // the whole texture (src unused)
        SDL_Rect src{};
        SDL_FRect dst{};
    };
    static Placement Place(const QuadCommand& quad, const SdlTexture& texture);

    PictureSource& Source(std::string_view path);
    // Rasterises an SVG at a width step (natural aspect); null when it cannot be read.
    SDL_Surface* Rasterise(PictureSource& src, std::string_view path, int step);
    const Texture* ExactPicture(PictureSource& src, std::string_view path, int step, int width, int height);
    // Notes step as asked for and, when the art grew since the last frame, has the step after it
    // made ahead.
    void FollowSize(PictureSource& src, std::string_view path, int step);
    // Starts the thread that makes rasters ahead, once; false when there is none.
    bool StartPrefetch();
    // The raster of path at step: made ahead, or rasterised now; null when it cannot be read.
    SDL_Surface* RasterFor(PictureSource& src, std::string_view path, int step);
    // The raster last made of path at step while it is still kept, else null; the renderer owns it.
    SDL_Surface* KeptRaster(std::string_view path, int step) const;
    // Keeps surface (owned from now on) as the raster of path at step, dropping the oldest kept
    // rasters beyond kRecentRasterBytes.
    void KeepRaster(std::string_view path, int step, SDL_Surface* surface);
    std::unique_ptr<SdlTexture> MakeTexture(SDL_Surface* surface);
    TTF_Font* Font(int pixelSize, FontStyle style);
    void ApplyClip();
    void Evict();
    // A target texture at the viewport's size in slot (made or remade when missing or of another
    // size, fresh then); false when there can be none.
    bool PrepareTarget(SDL_Texture*& slot, bool& fresh);
    void PresentTarget();
    // Turns drawing to texture (null: the output) over its whole size, unclipped.
    void DrawInto(SDL_Texture* texture);

    SDL_Renderer* renderer_;
    PixelRect viewport_{0, 0, 540, 960};
    std::unordered_map<std::string, PictureSource> pictures_;
    // The SVG rasters made last, kept as surfaces a while, so that the exact raster of a size that
    // settles is stretched from its step's raster instead of rasterising the art again.
    struct RecentRaster {
        std::string path;
        int step;
        SDL_Surface* surface;
    };
    static constexpr size_t kRecentRasterBytes = size_t{16} << 20;
    std::deque<RecentRaster> recentRasters_;
    size_t recentRasterBytes_ = 0;
    std::unique_ptr<RasterPrefetch> prefetch_;  // started when first needed
    bool noPrefetch_ = false;                   // it could not start: no thread on this platform
    std::unordered_map<std::string, TextEntry> texts_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::vector<RectF> clips_;
    std::vector<SDL_Vertex> vertexScratch_;
    std::string keyScratch_;
    bool fontMissing_ = false;
    bool software_ = false;  // SDL's software renderer
    bool surface_ = false;   // drawing into a surface, which keeps its pixels between frames
    bool kept_ = false;      // the output still holds the last frame's picture
    PixelRect keptViewport_;
    SDL_Texture* target_ = nullptr;  // a window's kept picture
    bool onTarget_ = false;          // this frame draws into target_
    SDL_Texture* layer_ = nullptr;   // the backdrop layer
    bool layerKept_ = false;         // layer_ holds what was last drawn into it
    bool onLayer_ = false;
    uint64_t frame_ = 0;
    uint64_t serials_ = 0;
    RenderStats stats_;
};

}  // namespace ulvo
