// SVG rasters made ahead on a thread of their own, for art whose drawn size is changing.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ulvo {

// A growing or shrinking picture needs a new size step every few frames, and rasterising an SVG
// of several hundred pixels costs milliseconds. SdlRenderer asks for the step it expects next;
// the worker rasterises it with the same loader and size as the frame would, so the surface taken
// is the one the frame would have made. Several pictures grow at once (a capsule's rays, glow and
// plate), so kWorkers threads make steps side by side. Main thread for Ask and Take.
class RasterPrefetch {
public:
    RasterPrefetch();
    ~RasterPrefetch();
    RasterPrefetch(const RasterPrefetch&) = delete;
    RasterPrefetch& operator=(const RasterPrefetch&) = delete;

    // Starts rasterising svg (the art's bytes, copied) of path at width step, unless that is asked
    // for already. At most kQueued wait; the oldest waiting one gives way.
    void Ask(const std::string& path, const std::string& svg, int step);
    // The raster of path at step if it was asked for (waiting when it is being made), owned by the
    // caller from now on; null when it was not asked for, is still waiting (it is dropped), or could
    // not be read. Smaller steps of path, waiting or made, are dropped too: the art has grown past
    // them.
    SDL_Surface* Take(const std::string& path, int step);
    // Waits until nothing is waiting or being made: what was asked for is then made (or unreadable).
    void WaitIdle();
    // Frees the rasters made before the last call and still not taken: a size that never came
    // holds no memory beyond two calls. SdlRenderer calls it with its own eviction.
    void DropUntaken();

private:
    static constexpr size_t kQueued = 64;
    static constexpr int kWorkers = 3;
    // Rasters made and not taken are dropped beyond this many, the oldest first.
    static constexpr size_t kKept = 32;
    using Key = std::pair<std::string, int>;
    struct Job {
        Key key;
        std::string svg;
    };
    void Run();
    bool Running(const Key& key) const;

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Job> queued_;
    std::vector<Key> running_;  // being made now, one per busy worker
    struct Made {
        Key key;
        SDL_Surface* surface = nullptr;
        uint64_t round = 0;  // the DropUntaken round it was made in
    };
    std::deque<Made> made_;  // oldest first
    uint64_t round_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace ulvo
