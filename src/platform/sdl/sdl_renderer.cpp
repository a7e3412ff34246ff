// The Renderer over SDL_Renderer.
//
//   pictures   Source / Picture: bytes read once per path; SVG rasterised per width step, PNG once
//   drawing    DrawQuad / DrawGeometry / clipping
//   text       Font / MeasureText / DrawText: one texture per run (text, size, style), tinted per draw
//   frames     BeginFrame (bars + background) / BeginKeptFrame (the window's target) / EndFrame
//              (eviction) / SaveFrame
#include "platform/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "platform/core/platform_log.h"
#include "platform/store/resource_store.h"

namespace ulvo {
namespace {

// Shared by the whole process. Font reads it only when it opens a file, so a folder set later does
// not change fonts already open, and comes too late once a font has failed to open.
std::string g_fontFolder = "/usr/share/fonts/truetype/dejavu";

// Textures unused for this many frames are dropped; checked every kEvictEvery frames. A raster of
// at least kLargeRaster pixels (a full-screen dim or backdrop) costs tens of milliseconds to make
// again, a long frame, so it is kept for kKeepLargeFrames.
constexpr uint64_t kKeepFrames = 600;
constexpr uint64_t kKeepLargeFrames = 6000;
// An area of 262144 pixels, not a side length: a strip of 1024 x 256 counts as large too.
constexpr int64_t kLargeRaster = int64_t{512} * 512;
// Checking only now and then stretches the real lifetime: a small texture last used in frame 1 is
// still kept at frame 600 (599 unused) and goes at frame 720.
constexpr uint64_t kEvictEvery = 120;
// Also limits exact sizes, which lets Picture pack a width and a height into 16 bits each.
constexpr int kMaxRaster = 4096;
// Size steps of a growing picture rasterised ahead (RasterPrefetch) at most.
constexpr int kStepsAhead = 4;

// The clamp comes first, so a value outside 0 to 1 saturates instead of wrapping round in the
// byte. 0.5 gives 127.5, rounded to 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Width and height of an SVG from its viewBox, else its width and height attributes.
bool SvgSize(const std::string& bytes, float& w, float& h) {
    // Only the opening svg tag is searched, so that a width on an element inside the drawing is
    // not taken for the picture's own.
    const size_t open = bytes.find("<svg");
    if (open == std::string::npos) return false;
    const size_t close = bytes.find('>', open);
    const std::string tag = bytes.substr(open, close == std::string::npos ? std::string::npos : close - open);
    auto attribute = [&](const char* name) -> std::string {
        // The space in front keeps a search for width from stopping inside stroke-width.
        const std::string key = std::string(" ") + name + "=";
        size_t at = tag.find(key);
        if (at == std::string::npos) return {};
        at += key.size();
        if (at >= tag.size()) return {};
        // The value ends at the same kind of quote it began with, so the other kind may stand
        // inside it.
        const char quote = tag[at];
        if (quote != '"' && quote != '\'') return {};
        const size_t end = tag.find(quote, at + 1);
        return end == std::string::npos ? std::string() : tag.substr(at + 1, end - at - 1);
    };
    const std::string box = attribute("viewBox");
    if (!box.empty()) {
        float v[4];
        std::string s = box;
        // Commas become spaces because strtof skips white space but stops at a comma.
        std::replace(s.begin(), s.end(), ',', ' ');
        char* p = s.data();
        // Each number starts where the last one ended; end left at p means nothing could be read.
        // "0 0 24 48" gives a width of 24 and a height of 48, as the first two numbers are only
        // the origin.
        for (float& f : v) {
            char* end = nullptr;
            f = std::strtof(p, &end);
            if (end == p) return false;
            p = end;
        }
        w = v[2], h = v[3];
        return w > 0 && h > 0;
    }
    const std::string ws = attribute("width"), hs = attribute("height");
    if (ws.empty() || hs.empty()) return false;
    // strtof stops at the first character that is not part of a number, so "24px" reads as 24.
    w = std::strtof(ws.c_str(), nullptr);
    h = std::strtof(hs.c_str(), nullptr);
    return w > 0 && h > 0;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    // A failure is only logged: the renderer still draws pictures and shapes, and text is skipped
    // once Font cannot open its file.
    if (!TTF_WasInit() && TTF_Init() != 0)
        PlatformLog::Write(LogSeverity::Error, fmt::format("SDL_ttf: {}", TTF_GetError()));
    // Without blending, solid fills would ignore their alpha.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    // Steers ClipsExactly and PixelForm, which follow the rounding of SDL's software renderer.
    if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // A renderer with no window draws into a surface of its own.
    surface_ = SDL_RenderGetWindow(renderer_) == nullptr;
}

// The SDL_Renderer is not destroyed here. It must outlive this object, because the textures freed
// here belong to it.
SdlRenderer::~SdlRenderer() {
    pictures_.clear();
    texts_.clear();
    if (target_) SDL_DestroyTexture(target_);
    if (layer_) SDL_DestroyTexture(layer_);
    // These surfaces are plain pointers owned by the list, so they have to be freed by hand.
    for (const RecentRaster& r : recentRasters_) SDL_FreeSurface(r.surface);
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

void SdlRenderer::SetFontFolder(std::string folder) { g_fontFolder = std::move(folder); }

// Only stores the rectangle. SDL gets it when the next frame begins, and PrepareTarget then
// remakes the target and the layer if the size has changed.
void SdlRenderer::SetViewport(const PixelRect& viewport) { viewport_ = viewport; }

// The size of the game area, without the bars around it.
Vec2 SdlRenderer::OutputSize() const { return {static_cast<float>(viewport_.w), static_cast<float>(viewport_.h)}; }

// Rounds a width up to the next step, so a raster is never smaller than asked for, short of the
// cap. 100 pixels: log2(6.25) * 8 is about 21.2, rounded up to 22, and 16 * 2^(22/8) is about
// 107.6, so the raster is 108 wide.
int SdlRenderer::RasterStep(int pixels) {
    if (pixels <= 16) return 16;
    if (pixels >= kMaxRaster) return kMaxRaster;
    // Steps of about 9% (2^(1/8)), so an animated size reuses a handful of rasters.
    const double k = std::ceil(std::log2(pixels / 16.0) * 8.0 - 1e-9);
    return std::min(kMaxRaster, static_cast<int>(std::ceil(16.0 * std::exp2(k / 8.0))));
}

// ----- pictures -----

std::unique_ptr<SdlRenderer::SdlTexture> SdlRenderer::MakeTexture(SDL_Surface* surface) {
    // Takes over the surface and frees it whether or not a texture comes of it. Null passes
    // straight through, so callers can hand in the result of a load or a scaling unchecked.
    if (!surface) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
    // Read before the surface is freed, since the texture's size is needed afterwards.
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    auto t = std::make_unique<SdlTexture>();
    t->texture = tex;
    t->width = w;
    t->height = h;
    t->serial = ++serials_;
    // Counts as used from birth, or Evict could drop it before it is drawn.
    t->lastUsed = frame_;
    return t;
}

// Loads a path on its first request and keeps the entry, failures included, so a missing picture
// is looked up and logged once and not in every frame.
SdlRenderer::PictureSource& SdlRenderer::Source(std::string_view path) {
    auto it = pictures_.find(std::string(path));
    if (it != pictures_.end()) return it->second;
    PictureSource& src = pictures_[std::string(path)];
    const ResourceStore* store = ResourceStore::Installed();
    const auto entry = store ? store->Find(path, AssetKind::Picture) : std::nullopt;
    std::optional<std::string> bytes = entry ? store->ReadBytes(*entry) : std::nullopt;
    if (!entry || !bytes) {
        PlatformLog::Write(LogSeverity::Warning, fmt::format("picture \"{}\" not found; it is not drawn", path));
        src.failed = true;
        return src;
    }
    src.svg = entry->file.extension() == ".svg";
    // An SVG keeps its bytes for as long as the entry lives, because every new size is rasterised
    // from them.
    src.bytes = std::move(*bytes);
    if (src.svg) {
        // An SVG without a readable size is still usable: zero tells Picture to go by the
        // requested width alone.
        if (!SvgSize(src.bytes, src.naturalWidth, src.naturalHeight)) src.naturalWidth = src.naturalHeight = 0;
        return src;
    }
    // SDL reads straight from src.bytes without copying, so they may be cleared only after
    // decoding. The 1 makes IMG_Load_RW close the stream.
    SDL_RWops* rw = SDL_RWFromConstMem(src.bytes.data(), static_cast<int>(src.bytes.size()));
    src.png = MakeTexture(IMG_Load_RW(rw, 1));
    ++stats_.picturesRasterised;
    src.bytes.clear();
    if (!src.png) {
        PlatformLog::Write(LogSeverity::Warning,
                           fmt::format("picture \"{}\" could not be read ({}); it is not drawn", path, IMG_GetError()));
        src.failed = true;
    }
    return src;
}

// Tries the cheapest answer first: the one PNG texture, a raster of exactly this size, a texture
// of the step, then a new raster. The renderer keeps ownership, and eviction may drop the texture
// later, so ask again each frame rather than store the pointer.
const Texture* SdlRenderer::Picture(std::string_view path, int pixelWidth, int pixelHeight) {
    if (path.empty()) return nullptr;
    PictureSource& src = Source(path);
    if (src.failed) return nullptr;
    if (!src.svg) {
        src.png->lastUsed = frame_;
        return src.png.get();
    }
    // Rasterise at the art's own aspect, wide enough that neither axis is scaled up.
    float wantW = static_cast<float>(std::max(1, pixelWidth));
    // Art of 200 x 100 asked for at 100 x 100 needs a width of 200, as a width of 100 would give
    // only 50 rows to stretch over 100. The step then makes it 216.
    if (src.naturalWidth > 0 && src.naturalHeight > 0)
        wantW = std::max(wantW, pixelHeight * src.naturalWidth / src.naturalHeight);
    const int step = RasterStep(static_cast<int>(std::ceil(wantW)));
    // Comes before the early returns below, so that the trend is recorded even when a finished
    // texture is found.
    FollowSize(src, path, step);
    // A size asked for again in the next frame is a settled size: give it a raster of its own.
    const int w = std::clamp(pixelWidth, 1, kMaxRaster), h = std::clamp(pixelHeight, 1, kMaxRaster);
    // Both sizes are at most 4096 and fit their 16 bits, so two sizes never share a key.
    // ExactPicture builds the same key.
    const uint32_t key = (static_cast<uint32_t>(w) << 16) | static_cast<uint32_t>(h);
    if (auto e = src.exact.find(key); e != src.exact.end()) {
        e->second->lastUsed = frame_;
        return e->second.get();
    }
    // A new key is stored with this frame and first is true. A second request within the same
    // frame does not count as settled, since the stored frame plus one must equal the current
    // frame.
    const auto [sighting, first] = src.sightings.try_emplace(key, frame_);
    if (!first && sighting->second + 1 == frame_) return ExactPicture(src, path, step, w, h);
    sighting->second = frame_;
    auto found = src.sizes.find(step);
    if (found != src.sizes.end()) {
        found->second->lastUsed = frame_;
        return found->second.get();
    }
    SDL_Surface* raster = RasterFor(src, path, step);
    // A copy is kept because MakeTexture frees the raster. If the size settles in the next frame,
    // ExactPicture scales the copy instead of rasterising the SVG again.
    if (raster) KeepRaster(path, step, SDL_DuplicateSurface(raster));
    auto tex = MakeTexture(raster);
    if (!tex) return nullptr;
    // Taken before the move empties tex; the texture itself stays at the same address.
    const Texture* result = tex.get();
    src.sizes.emplace(step, std::move(tex));
    return result;
}

// Compares the picture's step with that of the frame before and, when it grows, asks for the
// coming steps in advance.
void SdlRenderer::FollowSize(PictureSource& src, std::string_view path, int step) {
    // The first request of a frame moves the previous frame's step into lastStep, or 0 if that
    // frame used several steps, which rules out a trend.
    if (src.stepFrame != frame_) {
        src.lastStep = src.oneStep ? src.step : 0;
        src.lastStepFrame = src.stepFrame;
        src.stepFrame = frame_;
        src.step = step;
        src.oneStep = true;
    } else if (step != src.step) {
        src.oneStep = false;  // drawn at two sizes: no trend to follow
        return;
    } else {
        return;
    }
    // Goes on only if the picture was also drawn in the frame directly before, at one smaller
    // step. Going from 108 to 118 asks for 128, 140, 153 and 166.
    if (src.lastStepFrame + 1 != frame_ || src.lastStep == 0 || step <= src.lastStep || step >= kMaxRaster) return;
    // Growing: the next kStepsAhead steps, whatever the pace. An animation grows a step every
    // frame or two, faster than one raster is made; asked for together they are made side by
    // side and are ready when the frames reach them.
    int next = step;
    for (int n = 0; n < kStepsAhead && next < kMaxRaster; ++n) {
        next = RasterStep(next + 1);
        // Steps that already have a texture or a kept raster need no work.
        if (src.sizes.count(next) || KeptRaster(path, next)) continue;
        if (!StartPrefetch()) return;
        prefetch_->Ask(std::string(path), src.bytes, next);
    }
}

bool SdlRenderer::StartPrefetch() {
    // The outcome is remembered either way, so a platform that refuses threads is asked only once.
    if (prefetch_ || noPrefetch_) return prefetch_ != nullptr;
    try {
        prefetch_ = std::make_unique<RasterPrefetch>();
    } catch (const std::system_error&) {
        // A platform without threads (the browser's page): every raster is made when drawn.
        noPrefetch_ = true;
    }
    return prefetch_ != nullptr;
}

// Takes the raster made ahead if there is one, else makes it now. The caller owns the result in
// both cases.
SDL_Surface* SdlRenderer::RasterFor(PictureSource& src, std::string_view path, int step) {
    if (prefetch_) {
        if (SDL_Surface* made = prefetch_->Take(std::string(path), step)) {
            // Counted here because this raster did not pass through Rasterise, which counts its
            // own.
            ++stats_.picturesRasterised;
            return made;
        }
    }
    return Rasterise(src, path, step);
}

// The surface stays owned by recentRasters_ and lasts only until KeepRaster drops it, so callers
// must not free or store it.
SDL_Surface* SdlRenderer::KeptRaster(std::string_view path, int step) const {
    for (const RecentRaster& r : recentRasters_)
        if (r.step == step && r.path == path) return r.surface;
    return nullptr;
}

// Takes over the surface and drops the oldest ones once the total exceeds kRecentRasterBytes.
void SdlRenderer::KeepRaster(std::string_view path, int step, SDL_Surface* surface) {
    // Null arrives when the copy in Picture could not be made; the picture is still drawn, only
    // without a raster to reuse.
    if (!surface) return;
    recentRasterBytes_ += static_cast<size_t>(surface->h) * static_cast<size_t>(surface->pitch);
    recentRasters_.push_back({std::string(path), step, surface});
    // The newest raster stays even if it exceeds the limit by itself. ExactPicture depends on
    // this, as it goes on reading a raster it has just handed over.
    while (recentRasterBytes_ > kRecentRasterBytes && recentRasters_.size() > 1) {
        const RecentRaster& oldest = recentRasters_.front();
        // The same sum as when the raster was added, taken off before the surface is freed, so
        // that the total stays right.
        recentRasterBytes_ -= static_cast<size_t>(oldest.surface->h) * static_cast<size_t>(oldest.surface->pitch);
        SDL_FreeSurface(oldest.surface);
        recentRasters_.pop_front();
    }
}

SDL_Surface* SdlRenderer::Rasterise(PictureSource& src, std::string_view path, int step) {
    SDL_RWops* rw = SDL_RWFromConstMem(src.bytes.data(), static_cast<int>(src.bytes.size()));
    // A height of 0 lets SDL_image work it out from the aspect of the art.
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, step, 0);
    // IMG_LoadSizedSVG_RW leaves the stream open, unlike IMG_Load_RW with its closing argument.
    SDL_RWclose(rw);
    ++stats_.picturesRasterised;
    const bool empty = surface && (surface->w <= 0 || surface->h <= 0);
    if (surface && !empty) return surface;
    if (surface) SDL_FreeSurface(surface);
    PlatformLog::Write(LogSeverity::Warning, fmt::format("picture \"{}\" is not a readable SVG ({}); it is not drawn",
                                                         path, empty ? "empty image" : IMG_GetError()));
    // Marks the whole picture as failed and drops its textures, so Picture returns null from now
    // on without another attempt or another warning.
    src.failed = true;
    src.sizes.clear();
    src.exact.clear();
    return nullptr;
}

// Scales the step's raster to the exact size on both axes, so the texture takes the requested
// aspect even where it differs from the art's.
const Texture* SdlRenderer::ExactPicture(PictureSource& src, std::string_view path, int step, int width, int height) {
    // Usually the step's raster was made a frame or two ago, as the size settled.
    SDL_Surface* raster = KeptRaster(path, step);
    if (!raster) {
        raster = RasterFor(src, path, step);
        if (!raster) return nullptr;
        // The list owns the raster from here on, which is why it is not freed below.
        KeepRaster(path, step, raster);
    }
    // Made in the raster's own format because SDL_SoftStretchLinear does not convert between
    // formats.
    SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, raster->format->format);
    if (exact && SDL_SoftStretchLinear(raster, nullptr, exact, nullptr) != 0) {
        SDL_FreeSurface(exact);
        exact = nullptr;
    }
    auto tex = MakeTexture(exact);
    if (!tex) return nullptr;
    // Lets Place put this texture on whole pixels.
    tex->exact = true;
    const Texture* result = tex.get();
    src.exact.emplace((static_cast<uint32_t>(width) << 16) | static_cast<uint32_t>(height), std::move(tex));
    return result;
}

// ----- drawing -----

void SdlRenderer::DrawQuad(const QuadCommand& q) {
    ++stats_.drawCalls;
    const SDL_Color c = ToSdl(q.color);
    if (c.a == 0) return;
    if (!q.texture) {
        if (q.rotation == 0) {
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            const SDL_FRect r{q.dest.x, q.dest.y, q.dest.w, q.dest.h};
            SDL_RenderFillRectF(renderer_, &r);
            return;
        }
        // A turned solid quad is two triangles.
        const float rad = -q.rotation * static_cast<float>(M_PI) / 180.0f;
        // The angle is negated because y grows downward here: a positive rotation turns
        // counter-clockwise on the screen. At 90 degrees a point to the right of the pivot moves
        // above it.
        const float cs = std::cos(rad), sn = std::sin(rad);
        // The pivot is a fraction of the quad: 0.5, 0.5 is its centre.
        const Vec2 pivot{q.dest.x + q.pivot.x * q.dest.w, q.dest.y + q.pivot.y * q.dest.h};
        auto turn = [&](float x, float y) {
            const float dx = x - pivot.x, dy = y - pivot.y;
            return Vec2{pivot.x + dx * cs - dy * sn, pivot.y + dx * sn + dy * cs};
        };
        const Vertex v[4] = {{turn(q.dest.x, q.dest.y), q.color, {}},
                             {turn(q.dest.x + q.dest.w, q.dest.y), q.color, {}},
                             {turn(q.dest.x + q.dest.w, q.dest.y + q.dest.h), q.color, {}},
                             {turn(q.dest.x, q.dest.y + q.dest.h), q.color, {}}};
        static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
        DrawGeometry(nullptr, v, kIdx);
        return;
    }
    auto* tex = static_cast<const SdlTexture*>(q.texture);
    // The tint is state of the shared texture and stays after the draw, so it is set again for
    // every quad.
    SDL_SetTextureColorMod(tex->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex->texture, c.a);
    const Placement p = Place(q, *tex);
    const int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
    if (q.rotation == 0 && flip == 0) {
        SDL_RenderCopyF(renderer_, tex->texture, p.whole ? nullptr : &p.src, &p.dst);
        return;
    }
    // SDL measures the centre from the destination's corner, so the quad's position is not added
    // as it is for a solid quad. The angle is negated to turn the same way as there.
    const SDL_FPoint center{q.pivot.x * q.dest.w, q.pivot.y * q.dest.h};
    SDL_RenderCopyExF(renderer_, tex->texture, p.whole ? nullptr : &p.src, &p.dst, -q.rotation, &center,
                      static_cast<SDL_RendererFlip>(flip));
}

// Works out the source and destination of a copy. DrawQuad, ClipsExactly and PixelForm all use it,
// so that what the latter two tell matches what is drawn; a change to the rounding belongs here.
SdlRenderer::Placement SdlRenderer::Place(const QuadCommand& q, const SdlTexture& tex) {
    Placement p;
    p.whole = q.u0 <= 0 && q.v0 <= 0 && q.u1 >= 1 && q.v1 >= 1;
    if (!p.whole) {
        // The part is widened to whole texels and is at least one wide. For a texture 25 wide, u
        // from 0.1 to 0.5 covers 2.5 to 12.5, which becomes 2 to 13, a width of 11.
        p.src.x = static_cast<int>(std::floor(q.u0 * tex.width));
        p.src.y = static_cast<int>(std::floor(q.v0 * tex.height));
        p.src.w = std::max(1, static_cast<int>(std::ceil(q.u1 * tex.width)) - p.src.x);
        p.src.h = std::max(1, static_cast<int>(std::ceil(q.v1 * tex.height)) - p.src.y);
    }
    // The snapping below moves an exact raster of 100 x 50, placed at 10.6, 20.3 with a size of
    // 100.4 x 50.2, to 11, 20 with a size of 100 x 50.
    p.dst = {q.dest.x, q.dest.y, q.dest.w, q.dest.h};
    // A raster made for this size lands on whole pixels, so the software renderer copies it unscaled.
    if (p.whole && tex.exact && std::fabs(p.dst.w - tex.width) < 1 && std::fabs(p.dst.h - tex.height) < 1)
        p.dst = {std::round(p.dst.x), std::round(p.dst.y), static_cast<float>(tex.width),
                 static_cast<float>(tex.height)};
    return p;
}

bool SdlRenderer::ClipsExactly(const QuadCommand& q) const {
    if (!software_) return true;
    // A turned plain quad becomes triangles, which the software renderer may turn into copies.
    if (!q.texture) return q.rotation == 0;
    if (q.rotation != 0 || q.flipX || q.flipY) return false;
    const Placement p = Place(q, static_cast<const SdlTexture&>(*q.texture));
    // The software renderer cuts the destination to whole pixels; equal sizes copy unscaled.
    const int srcW = p.whole ? q.texture->width : p.src.w, srcH = p.whole ? q.texture->height : p.src.h;
    // The casts cut toward zero, so a destination 64.9 wide counts as equal to a source 64 wide.
    return static_cast<int>(p.dst.w) == srcW && static_cast<int>(p.dst.h) == srcH;
}

void SdlRenderer::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    ++stats_.drawCalls;
    if (vertices.empty() || indices.empty()) return;
    // Keeps its memory between calls, so repeated draws need not allocate.
    vertexScratch_.clear();
    for (const Vertex& v : vertices)
        vertexScratch_.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
    // Without a texture SDL fills the triangles with the vertex colours alone.
    SDL_Texture* tex = texture ? static_cast<const SdlTexture*>(texture)->texture : nullptr;
    if (tex) {
        // Vertex colours carry the tint; a tint left on the texture by a quad would apply twice.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    SDL_RenderGeometry(renderer_, tex, vertexScratch_.data(), static_cast<int>(vertexScratch_.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlRenderer::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // The top entry is enough, since PushClip has already cut it to all those below.
    const RectF& c = clips_.back();
    // Rounded outward so that pixels covered in part stay visible: x 10.4 with a width of 5.2 ends
    // at 15.6 and becomes 10 to 16.
    const int x0 = static_cast<int>(std::floor(c.x)), y0 = static_cast<int>(std::floor(c.y));
    const int x1 = static_cast<int>(std::ceil(c.x + c.w)), y1 = static_cast<int>(std::ceil(c.y + c.h));
    // An empty clip must hide everything; SDL reads a zero-sized rectangle as "no clipping".
    const SDL_Rect r = x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::PushClip(const RectF& rect) {
    // A nested clip can only shrink the visible area, never reach outside the one around it.
    clips_.push_back(clips_.empty() ? rect : rect.Intersect(clips_.back()));
    ApplyClip();
}

void SdlRenderer::PopClip() {
    // A pop on an empty stack changes nothing, and ApplyClip then leaves clipping off.
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

// Gives the quad as it reaches the pixels, so that differences too small to show disappear: red
// 0.5 and red 0.501 both become 128 / 255.
QuadCommand SdlRenderer::PixelForm(const QuadCommand& q) const {
    QuadCommand form = q;
    const SDL_Color c = ToSdl(q.color);
    form.color = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    if (!software_ || !q.texture || q.rotation != 0 || q.flipX || q.flipY) return form;
    // SDL's software renderer cuts the destination of a copy toward zero, position and size.
    const Placement p = Place(q, static_cast<const SdlTexture&>(*q.texture));
    form.dest = {std::trunc(p.dst.x), std::trunc(p.dst.y), std::trunc(p.dst.w), std::trunc(p.dst.h)};
    if (!p.whole) {
        const auto tw = static_cast<float>(q.texture->width), th = static_cast<float>(q.texture->height);
        // The whole texels chosen by Place are turned back into fractions of the texture.
        form.u0 = static_cast<float>(p.src.x) / tw;
        form.v0 = static_cast<float>(p.src.y) / th;
        form.u1 = static_cast<float>(p.src.x + p.src.w) / tw;
        form.v1 = static_cast<float>(p.src.y + p.src.h) / th;
    }
    // The pivot has no effect on a quad that is neither turned nor flipped, so it must not make
    // two equal ones differ.
    form.pivot = {};
    return form;
}

// ----- text -----

TTF_Font* SdlRenderer::Font(int pixelSize, FontStyle style) {
    // After one font file fails to open, no further font is tried, whatever its size or style.
    if (fontMissing_ || pixelSize < 1) return nullptr;
    // Sizes above 512 share the font of 512.
    const auto key = std::make_pair(std::min(pixelSize, 512), style.bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string file = g_fontFolder + (style.bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
    TTF_Font* font = TTF_OpenFont(file.c_str(), key.first);
    if (!font) {
        PlatformLog::Write(LogSeverity::Error,
                           fmt::format("font {} could not be opened ({}); install fonts-dejavu-core. Text is not drawn",
                                       file, TTF_GetError()));
        fontMissing_ = true;
        return nullptr;
    }
    fonts_[key] = font;
    return font;
}

Vec2 SdlRenderer::MeasureText(std::string_view text, int pixelSize, FontStyle style) {
    TTF_Font* font = Font(pixelSize, style);
    // Empty text still has the height of its font, so an empty line keeps its place in a layout.
    if (!font || text.empty()) return {0, font ? static_cast<float>(TTF_FontHeight(font)) : 0.0f};
    // SDL_ttf needs a string that ends in a zero byte, which a string_view does not promise.
    keyScratch_.assign(text);
    int w = 0, h = 0;
    TTF_SizeUTF8(font, keyScratch_.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

float SdlRenderer::LineHeight(int pixelSize, FontStyle style) {
    TTF_Font* font = Font(pixelSize, style);
    // Keeps lines apart even without a font: size 20 gives 23.4.
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : pixelSize * 1.17f;
}

const Texture* SdlRenderer::TextRun(std::string_view text, int pixelSize, FontStyle style) {
    if (text.empty()) return nullptr;
    TTF_Font* font = Font(pixelSize, style);
    if (!font) return nullptr;
    keyScratch_.assign(text);
    // Separates text from size. Without it "1" at size 12 and "11" at size 2 would both begin with
    // "112".
    keyScratch_ += '\x1f';
    keyScratch_ += std::to_string(pixelSize);
    keyScratch_ += style.bold ? 'b' : 'r';
    auto it = texts_.find(keyScratch_);
    if (it == texts_.end()) {
        // A string of its own, because keyScratch_ now holds the key with the size and style
        // added.
        const std::string plain(text);
        // Rendered white once; the colour is a tint at draw time, so recolouring never re-renders.
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, plain.c_str(), SDL_Color{255, 255, 255, 255});
        ++stats_.textRasterised;
        // A run that could not be rendered is stored with a null texture, so it is not tried again
        // in every frame.
        it = texts_.emplace(keyScratch_, TextEntry{MakeTexture(surface)}).first;
    }
    SdlTexture* tex = it->second.texture.get();
    if (tex) tex->lastUsed = frame_;
    return tex;
}

void SdlRenderer::DrawText(std::string_view text, int pixelSize, FontStyle style, Color color, Vec2 topLeft) {
    const SDL_Color c = ToSdl(color);
    // Checked before TextRun, so invisible text is not rasterised.
    if (c.a == 0) return;
    const auto* tex = static_cast<const SdlTexture*>(TextRun(text, pixelSize, style));
    if (!tex) return;
    ++stats_.drawCalls;
    SDL_SetTextureColorMod(tex->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex->texture, c.a);
    // Drawn at the size of its raster, so glyphs are not scaled.
    const SDL_FRect dst{topLeft.x, topLeft.y, static_cast<float>(tex->width), static_cast<float>(tex->height)};
    SDL_RenderCopyF(renderer_, tex->texture, nullptr, &dst);
}

// ----- frames -----

void SdlRenderer::BeginFrame(Color clear) {
    ++frame_;
    // The picture is painted over here, so a later BeginKeptFrame must not count on the old one.
    kept_ = false;
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Clears the entire output to black, which becomes the bars. The viewport set next limits the
    // background and all later drawing to the game area.
    SDL_RenderClear(renderer_);
    const SDL_Rect vp{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
    SDL_RenderSetViewport(renderer_, &vp);
    const SDL_Color c = ToSdl(clear);
    // Alpha is forced to 255, since blending is on and a translucent background would mix with the
    // black below.
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(renderer_, nullptr);
}

// Returns true when the pixels of the last kept frame are still in place and only changes need
// drawing; false means that everything must be drawn.
bool SdlRenderer::BeginKeptFrame(Color clear) {
    if (surface_) {
        // A surface keeps its pixels by itself, so it needs no target texture. A BeginFrame in
        // between or another viewport makes them useless.
        const bool kept = kept_ && keptViewport_ == viewport_;
        if (kept) {
            ++frame_;
            clips_.clear();
            SDL_RenderSetClipRect(renderer_, nullptr);
            const SDL_Rect vp{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
            SDL_RenderSetViewport(renderer_, &vp);
        } else {
            BeginFrame(clear);
        }
        // Set after BeginFrame, which has just reset it.
        kept_ = true;
        keptViewport_ = viewport_;
        return kept;
    }
    bool fresh = false;
    if (!PrepareTarget(target_, fresh)) {
        BeginFrame(clear);
        return false;
    }
    // Counted only after PrepareTarget succeeds, because BeginFrame in the fallback counts the
    // frame itself.
    ++frame_;
    clips_.clear();
    DrawInto(target_);
    // A target made just now holds nothing of the earlier frame, even if kept_ is still set.
    const bool kept = kept_ && !fresh;
    if (!kept) {
        const SDL_Color c = ToSdl(clear);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        // The target covers only the game area, so all of it takes the background; PresentTarget
        // adds the bars.
        SDL_RenderClear(renderer_);
    }
    // Tells EndFrame to copy the target to the window, and EndLayer where to return.
    onTarget_ = true;
    kept_ = true;
    return kept;
}

// Makes sure that slot holds a target texture of the viewport's size. On failure slot is null.
// fresh is set only when a texture is made, so callers must start it at false.
bool SdlRenderer::PrepareTarget(SDL_Texture*& slot, bool& fresh) {
    int w = 0, h = 0;
    if (slot) SDL_QueryTexture(slot, nullptr, nullptr, &w, &h);
    if (slot && w == viewport_.w && h == viewport_.h) return true;
    if (slot) SDL_DestroyTexture(slot);
    slot = nullptr;
    if (!SDL_RenderTargetSupported(renderer_)) return false;
    // The format of the software target's surface, so that its blits are the very same.
    slot = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, viewport_.w, viewport_.h);
    if (!slot) {
        PlatformLog::Write(LogSeverity::Warning,
                           fmt::format("no render target ({}); frames are drawn without it", SDL_GetError()));
        return false;
    }
    // Copying the texture then replaces the pixels below instead of blending with them.
    SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_NONE);
    fresh = true;
    return true;
}

void SdlRenderer::DrawInto(SDL_Texture* texture) {
    SDL_SetRenderTarget(renderer_, texture);
    // A target is as large as the viewport and starts at its corner, so the same coordinates serve
    // for the window and for a texture.
    if (texture) {
        SDL_RenderSetViewport(renderer_, nullptr);
    } else {
        const SDL_Rect vp{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
        SDL_RenderSetViewport(renderer_, &vp);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::PresentTarget() {
    // Must come first: the target cannot be copied while it is still being drawn into.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect vp{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
    SDL_RenderCopy(renderer_, target_, nullptr, &vp);
    // Leaves the viewport on the game area, which is the part SaveFrame then reads.
    SDL_RenderSetViewport(renderer_, &vp);
    onTarget_ = false;
}

// Sends drawing to the layer until EndLayer. A Fresh layer is not cleared here, so the caller has
// to paint all of it; Kept means that its earlier pixels are still there.
Renderer::LayerState SdlRenderer::BeginLayer() {
    bool fresh = false;
    if (!PrepareTarget(layer_, fresh)) return LayerState::Unsupported;
    // Clips pushed before the layer are dropped and do not come back after EndLayer.
    clips_.clear();
    DrawInto(layer_);
    onLayer_ = true;
    const bool kept = layerKept_ && !fresh;
    layerKept_ = true;
    return kept ? LayerState::Kept : LayerState::Fresh;
}

void SdlRenderer::EndLayer() {
    if (!onLayer_) return;
    clips_.clear();
    // Returns to the kept frame's target if there is one, else to the window.
    DrawInto(onTarget_ ? target_ : nullptr);
    onLayer_ = false;
}

void SdlRenderer::DrawLayer(const PixelRect& area) {
    // Nothing is copied while the layer is itself being drawn into, since a texture cannot be its
    // own source.
    if (!layer_ || onLayer_) return;
    ++stats_.drawCalls;
    const SDL_Rect r{area.x, area.y, area.w, area.h};
    // One rectangle serves as source and destination, as the layer lines up with the viewport
    // pixel for pixel.
    SDL_RenderCopy(renderer_, layer_, &r, &r);
}

void SdlRenderer::EndFrame() {
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Comes before eviction and leaves the window as the render target. Presenting the window is
    // left to the caller.
    if (onTarget_) PresentTarget();
    if (frame_ % kEvictEvery == 0) Evict();
}

void SdlRenderer::Evict() {
    auto stale = [&](const SdlTexture* t) {
        // A run that failed to render has no texture and stays, which keeps it from being tried
        // again.
        if (!t) return false;
        const bool large = int64_t{t->width} * t->height >= kLargeRaster;
        return frame_ - t->lastUsed > (large ? kKeepLargeFrames : kKeepFrames);
    };
    if (prefetch_) prefetch_->DropUntaken();
    for (auto it = texts_.begin(); it != texts_.end();)
        it = stale(it->second.texture.get()) ? texts_.erase(it) : std::next(it);
    // The PNG texture is left alone: its bytes were dropped after decoding and it could not be
    // made again, while SVG sizes can.
    for (auto& [path, src] : pictures_) {
        for (auto it = src.sizes.begin(); it != src.sizes.end();)
            it = stale(it->second.get()) ? src.sizes.erase(it) : std::next(it);
        for (auto it = src.exact.begin(); it != src.exact.end();)
            it = stale(it->second.get()) ? src.exact.erase(it) : std::next(it);
        // Sizes seen once during an animation are forgotten quickly.
        for (auto it = src.sightings.begin(); it != src.sightings.end();)
            it = frame_ - it->second > 2 ? src.sightings.erase(it) : std::next(it);
    }
}

bool SdlRenderer::SaveFrame(const std::filesystem::path& file) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, viewport_.w, viewport_.h, 32, SDL_PIXELFORMAT_RGBA32);
    // With no rectangle given, SDL reads the current viewport, so the bars are left out. Call it
    // before the window is presented, as the pixels are not guaranteed afterwards.
    bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (ok) {
        // Screenshots are opaque pictures of the screen.
        auto* px = static_cast<Uint8*>(shot->pixels);
        // Rows are stepped by pitch, which may be wider than the pixels. In RGBA32 alpha is the
        // fourth byte on every platform.
        for (int y = 0; y < shot->h; ++y)
            for (int x = 0; x < shot->w; ++x) px[y * shot->pitch + x * 4 + 3] = 255;
        ok = IMG_SavePNG(shot, file.string().c_str()) == 0;
    }
    if (!ok)
        PlatformLog::Write(LogSeverity::Error,
                           fmt::format("could not save the frame to {}: {}", file.string(), SDL_GetError()));
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

}  // namespace ulvo
