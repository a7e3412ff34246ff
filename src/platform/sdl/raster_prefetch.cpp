// SVG rasters made ahead.
#include "platform/sdl/raster_prefetch.h"

#include <system_error>

#include <SDL_image.h>

#include <algorithm>

namespace ulvo {

RasterPrefetch::RasterPrefetch() {
    for (int i = 0; i < kWorkers; ++i) {
        try {
            threads_.emplace_back([this] { Run(); });
        } catch (const std::system_error&) {
            // Fewer threads make rasters more slowly; with none (the browser's page) there is no
            // prefetch at all, which the renderer learns from this constructor throwing.
            if (threads_.empty()) throw;
            break;
        }
    }
}

RasterPrefetch::~RasterPrefetch() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        queued_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
    for (const Made& m : made_) SDL_FreeSurface(m.surface);
}

void RasterPrefetch::Ask(const std::string& path, const std::string& svg, int step) {
    Key key{path, step};
    {
        const std::lock_guard lock(mutex_);
        if (Running(key)) return;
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
    // The smaller steps of the same art still waiting are sizes the growth has passed.
    queued_.erase(std::remove_if(queued_.begin(), queued_.end(),
                                 [&](const Job& j) { return j.key.first == path && j.key.second <= step; }),
                  queued_.end());
    done_.wait(lock, [&] { return !Running(key); });
    SDL_Surface* taken = nullptr;
    for (auto it = made_.begin(); it != made_.end();) {
        if (it->key.first != path || it->key.second > step) {
            ++it;
            continue;
        }
        if (it->key.second == step) taken = it->surface;
        else SDL_FreeSurface(it->surface);
        it = made_.erase(it);
    }
    return taken;
}

void RasterPrefetch::WaitIdle() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return queued_.empty() && running_.empty(); });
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

bool RasterPrefetch::Running(const Key& key) const {
    return std::find(running_.begin(), running_.end(), key) != running_.end();
}

void RasterPrefetch::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (stopping_) return;
        Job job = std::move(queued_.front());
        queued_.pop_front();
        running_.push_back(job.key);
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
        running_.erase(std::find(running_.begin(), running_.end(), job.key));
        if (surface) made_.push_back({std::move(job.key), surface, round_});
        while (made_.size() > kKept) {
            SDL_FreeSurface(made_.front().surface);
            made_.pop_front();
        }
        done_.notify_all();
    }
}

}  // namespace ulvo
