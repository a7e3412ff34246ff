// A software-rendered picture in memory.
#include "platform/headless/offscreen_target.h"

#include <SDL.h>

#include <fmt/format.h>

#include "platform/sdl/sdl_renderer.h"

namespace ulvo {
namespace {

// Owns the surface and the SDL renderer that draws into its memory, so both pixel readers take
// their data straight from the surface.
class SdlOffscreenTarget final : public OffscreenTarget {
public:
    SdlOffscreenTarget(SDL_Surface* surface, SDL_Renderer* renderer)
        : surface_(surface), sdlRenderer_(renderer), renderer_(std::make_unique<SdlRenderer>(renderer)) {
        renderer_->SetViewport({0, 0, surface->w, surface->h});
    }
    // The order matters: the wrapper uses the SDL renderer, which in turn draws into the surface,
    // so each goes before what it depends on. Without the explicit reset, renderer_ would outlive
    // both, as members are destroyed after this body.
    ~SdlOffscreenTarget() override {
        renderer_.reset();
        SDL_DestroyRenderer(sdlRenderer_);
        SDL_FreeSurface(surface_);
    }
    Renderer& renderer() override { return *renderer_; }
    int width() const override { return surface_->w; }
    int height() const override { return surface_->h; }
    // Gives the pixel as 0xRRGGBBAA, or 0 outside the picture. Opaque red, stored as 0xFFFF0000,
    // comes back as 0xFF0000FF.
    uint32_t PixelAt(int x, int y) const override {
        if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
        // The pitch is in bytes and may include padding, hence the byte pointer.
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        Uint32 value;
        SDL_memcpy(&value, row + x * 4, 4);
        Uint8 r, g, b, a;
        SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
        return (uint32_t(r) << 24) | (uint32_t(g) << 16) | (uint32_t(b) << 8) | a;
    }
    // Copies row by row to drop any padding. Values keep the surface's ARGB layout, unlike
    // PixelAt's, so the two can't be compared directly.
    std::vector<uint32_t> Pixels() const override {
        std::vector<uint32_t> out(static_cast<size_t>(surface_->w) * static_cast<size_t>(surface_->h));
        for (int y = 0; y < surface_->h; ++y)
            SDL_memcpy(out.data() + static_cast<size_t>(y) * static_cast<size_t>(surface_->w),
                       static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch,
                       static_cast<size_t>(surface_->w) * 4);
        return out;
    }

private:
    SDL_Surface* surface_;
    SDL_Renderer* sdlRenderer_;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int width, int height, std::string& error) {
    // The readers' four bytes per pixel rely on this 32-bit format.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = fmt::format("no offscreen surface: {}", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = fmt::format("no software renderer: {}", SDL_GetError());
        // No target exists yet to free the surface.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<SdlOffscreenTarget>(surface, renderer);
}

}  // namespace ulvo
