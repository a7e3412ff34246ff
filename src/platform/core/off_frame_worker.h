// Work done on a worker thread, its end handed back to the frame loop's thread between frames.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/core/frame_loop.h"

namespace ulvo {

// One job posted to the worker: Done() turns true on the frame loop's thread at the end of the
// frame the job is handed back in, and from then on what the job wrote may be read there.
class OffFrameJob {
public:
    bool Done() const { return handedBack_; }

private:
    friend class OffFrameWorker;
    std::function<void()> work_;
    uint64_t dueFrame_ = 0;
    bool finished_ = false;  // guarded by the worker's mutex
    bool handedBack_ = false;
};

// Add it to the frame loop (its EndOfFrame hands jobs back, before drawing). A job the worker
// has finished is handed back at the end of the frame in which that is seen; in a repeatable run
// (headless, which must play the same with a seed whatever the machine's speed) it is handed back
// at the end of the HAND_BACK_FRAMES-th frame after the one it was posted in, the frame loop
// waiting for it then if it is not finished (a wait left out of the frame statistics). One worker
// thread runs the jobs in the order posted; where no thread can be started (the browser's page),
// they run at the end of the frame they were posted in. Post and the jobs' state belong to the frame loop's
// thread; the work itself must touch nothing the frame loop touches.
class OffFrameWorker final : public FrameSystem {
public:
    static constexpr uint64_t HAND_BACK_FRAMES = 30;

    explicit OffFrameWorker(bool repeatable);
    ~OffFrameWorker() override;
    OffFrameWorker(const OffFrameWorker&) = delete;
    OffFrameWorker& operator=(const OffFrameWorker&) = delete;

    // The worker of the running program; null when there is none, and then work is done at once
    // by whoever would have posted it.
    static OffFrameWorker* Installed() { return installed_; }
    static void Install(OffFrameWorker* worker) { installed_ = worker; }

    std::shared_ptr<OffFrameJob> Post(std::function<void()> work);
    // Tells this worker from one made before or after it (which may have its address).
    uint64_t Serial() const { return serial_; }
    void EndOfFrame() override;

private:
    void Run();

    static inline OffFrameWorker* installed_ = nullptr;
    static inline uint64_t made_ = 0;
    const bool repeatable_;
    const uint64_t serial_ = ++made_;
    uint64_t frame_ = 0;
    std::deque<std::shared_ptr<OffFrameJob>> queued_;   // not yet started, guarded by mutex_
    std::deque<std::shared_ptr<OffFrameJob>> pending_;  // posted, not yet handed back (main thread)
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    bool stopping_ = false;
    bool onFrame_ = false;  // no thread could be started: the jobs run in EndOfFrame
    std::thread thread_;
};

}  // namespace ulvo
