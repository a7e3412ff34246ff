// SVG rasters made ahead.
#include "platform/sdl/raster_prefetch.h"

#include <SDL_image.h>

#include <algorithm>

namespace ulvo {

RasterPrefetch::RasterPrefetch() : thread_([this] { Run(); }) {}

RasterPrefetch::~RasterPrefetch() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        queued_.clear();
    }
    wake_.notify_all();
    thread_.join();
    for (const Made& m : made_) SDL_FreeSurface(m.surface);
}

void RasterPrefetch::Ask(const std::string& path, const std::string& svg, int step) {
    Key key{path, step};
    {
        const std::lock_guard lock(mutex_);
        if (busy_ && running_ == key) return;
        if (std::any_of(queued_.begin(), queued_.end(), [&](const Job& j) { return j.key == key; })) return;
        if (std::any_of(made_.begin(), made_.end(), [&](const Made& m) { return m.key == key; })) return;
        if (queued_.size() == kQueued) queued_.pop_front();
        queued_.push_back({std::move(key), svg});
    }
    wake_.notify_one();
}

SDL_Surface* RasterPrefetch::Take(const std::string& path, int step) {
    const Key key{path, step};
    std::unique_lock lock(mutex_);
    // One still waiting costs the frame as much as rasterising it there: it is not made twice.
    queued_.erase(std::remove_if(queued_.begin(), queued_.end(), [&](const Job& j) { return j.key == key; }),
                  queued_.end());
    done_.wait(lock, [&] { return !(busy_ && running_ == key); });
    for (auto it = made_.begin(); it != made_.end(); ++it) {
        if (it->key != key) continue;
        SDL_Surface* surface = it->surface;
        made_.erase(it);
        return surface;
    }
    return nullptr;
}

void RasterPrefetch::WaitIdle() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return queued_.empty() && !busy_; });
}

void RasterPrefetch::DropUntaken() {
    const std::lock_guard lock(mutex_);
    for (auto it = made_.begin(); it != made_.end();) {
        if (it->round < round_) {
            SDL_FreeSurface(it->surface);
            it = made_.erase(it);
        } else {
            ++it;
        }
    }
    ++round_;
}

void RasterPrefetch::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (stopping_) return;
        Job job = std::move(queued_.front());
        queued_.pop_front();
        running_ = job.key;
        busy_ = true;
        lock.unlock();
        // The loader and size SdlRenderer::Rasterise uses; an unreadable SVG gives null, and the
        // frame then rasterises it itself, reporting why.
        SDL_RWops* rw = SDL_RWFromConstMem(job.svg.data(), static_cast<int>(job.svg.size()));
        SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, job.key.second, 0) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (surface && (surface->w <= 0 || surface->h <= 0)) {
            SDL_FreeSurface(surface);
            surface = nullptr;
        }
        lock.lock();
        busy_ = false;
        if (surface) made_.push_back({std::move(job.key), surface, round_});
        while (made_.size() > kKept) {
            SDL_FreeSurface(made_.front().surface);
            made_.pop_front();
        }
        done_.notify_all();
    }
}

}  // namespace ulvo
