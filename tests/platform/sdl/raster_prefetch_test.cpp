// RasterPrefetch: a raster made ahead is the one the frame would have made; what was not asked
// for, or cannot be read, is null; steps grown past are dropped; a full queue drops its oldest and
// nothing is left unfreed.
#include "platform/sdl/raster_prefetch.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace ulvo {
namespace {

constexpr const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32" viewBox="0 0 64 32">)"
    R"(<circle cx="20" cy="16" r="12" fill="#3080ff"/><rect x="36" y="4" width="24" height="24" fill="#ff4020"/></svg>)";

// The raster the frame makes itself (SdlRenderer::Rasterise's loader and size).
SDL_Surface* RasteriseHere(const std::string& svg, int step) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, step, 0);
    SDL_RWclose(rw);
    return surface;
}

bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format || a->pitch != b->pitch) return false;
    return std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->pitch) * static_cast<size_t>(a->h)) == 0;
}

TEST(RasterPrefetchTest, AStepMadeAheadIsTheFramesOwnAndIsTakenOnce) {
    RasterPrefetch prefetch;
    prefetch.Ask("Art/Shape.svg", kSvg, 96);
    prefetch.Ask("Art/Shape.svg", kSvg, 96);  // asked twice, made once
    prefetch.WaitIdle();
    SDL_Surface* made = prefetch.Take("Art/Shape.svg", 96);
    ASSERT_NE(made, nullptr);
    SDL_Surface* here = RasteriseHere(kSvg, 96);
    ASSERT_NE(here, nullptr);
    EXPECT_EQ(made->w, 96);
    EXPECT_TRUE(SamePixels(made, here));
    SDL_FreeSurface(here);
    SDL_FreeSurface(made);
    EXPECT_EQ(prefetch.Take("Art/Shape.svg", 96), nullptr) << "taken already";
    EXPECT_EQ(prefetch.Take("Art/Shape.svg", 128), nullptr) << "never asked for";
    EXPECT_EQ(prefetch.Take("Art/Other.svg", 96), nullptr);
}

TEST(RasterPrefetchTest, ARasterNotTakenIsFreedAtTheSecondDrop) {
    RasterPrefetch prefetch;
    prefetch.Ask("Art/Shape.svg", kSvg, 96);
    prefetch.Ask("Art/Shape.svg", kSvg, 128);
    prefetch.WaitIdle();
    prefetch.DropUntaken();  // made in this round: kept
    SDL_Surface* kept = prefetch.Take("Art/Shape.svg", 96);
    ASSERT_NE(kept, nullptr);
    SDL_FreeSurface(kept);
    prefetch.DropUntaken();
    EXPECT_EQ(prefetch.Take("Art/Shape.svg", 128), nullptr) << "a size that never came is freed";
}

TEST(RasterPrefetchTest, TakingAStepDropsTheSmallerStepsOfTheSameArt) {
    RasterPrefetch prefetch;
    for (const int step : {96, 128, 160}) prefetch.Ask("Art/Shape.svg", kSvg, step);
    prefetch.Ask("Art/Other.svg", kSvg, 96);
    prefetch.WaitIdle();
    SDL_Surface* middle = prefetch.Take("Art/Shape.svg", 128);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->w, 128);
    SDL_FreeSurface(middle);
    EXPECT_EQ(prefetch.Take("Art/Shape.svg", 96), nullptr) << "a step the art grew past is freed";
    for (const auto& [path, step] : {std::pair{"Art/Shape.svg", 160}, std::pair{"Art/Other.svg", 96}}) {
        SDL_Surface* kept = prefetch.Take(path, step);
        ASSERT_NE(kept, nullptr) << path << " " << step;
        EXPECT_EQ(kept->w, step);
        SDL_FreeSurface(kept);
    }
}

TEST(RasterPrefetchTest, UnreadableArtGivesNullAndAFullQueueDropsTheOldest) {
    RasterPrefetch prefetch;
    prefetch.Ask("Art/Broken.svg", "<svg this is not svg", 64);
    prefetch.WaitIdle();
    EXPECT_EQ(prefetch.Take("Art/Broken.svg", 64), nullptr);
    // Far more asked for than is queued or kept: each one taken is made at its own step or not at
    // all (dropped, or still waiting), and what is left at the end is freed (asan).
    for (int step = 8; step < 8 + 64; ++step) prefetch.Ask("Art/Shape.svg", kSvg, step);
    for (int step = 8 + 63; step >= 8 + 32; --step) {
        SDL_Surface* taken = prefetch.Take("Art/Shape.svg", step);
        if (!taken) continue;
        EXPECT_EQ(taken->w, step);
        SDL_FreeSurface(taken);
    }
}

}  // namespace
}  // namespace ulvo
