// Work done off the frame.
#include "platform/core/off_frame_worker.h"

#include <chrono>
#include <system_error>

#include "platform/core/frame_stats.h"

namespace ulvo {

// Runs posted jobs one after another on a worker thread and marks them done on the frame loop's
// thread. Post puts a job in two queues: Run takes it from queued_ under the mutex, while pending_
// keeps it until EndOfFrame hands it back.
OffFrameWorker::OffFrameWorker(bool repeatable) : repeatable_(repeatable) {
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // A platform without threads (the browser's page): the jobs run at the end of the frame.
        onFrame_ = true;
    }
}

OffFrameWorker::~OffFrameWorker() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        // Jobs not yet started are dropped; one already running is waited for by the join.
        queued_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

std::shared_ptr<OffFrameJob> OffFrameWorker::Post(std::function<void()> work) {
    auto job = std::make_shared<OffFrameJob>();
    job->work_ = std::move(work);
    // Posted while frame_ is 10, a job is due once EndOfFrame has raised it to 40.
    job->dueFrame_ = frame_ + HAND_BACK_FRAMES;
    pending_.push_back(job);
    if (onFrame_) return job;
    {
        const std::lock_guard lock(mutex_);
        queued_.push_back(job);
    }
    wake_.notify_one();
    return job;
}

void OffFrameWorker::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (stopping_) return;
        const std::shared_ptr<OffFrameJob> job = queued_.front();
        queued_.pop_front();
        // Released while the job runs, so that Post and EndOfFrame can take the mutex meanwhile.
        lock.unlock();
        job->work_();
        lock.lock();
        // Set under the mutex, so a thread that reads true under it also sees all that the job
        // wrote.
        job->finished_ = true;
        finished_.notify_all();
    }
}

void OffFrameWorker::EndOfFrame() {
    ++frame_;
    if (onFrame_) {
        for (const std::shared_ptr<OffFrameJob>& job : pending_) {
            job->work_();
            job->finished_ = job->handedBack_ = true;
        }
        pending_.clear();
        return;
    }
    std::unique_lock lock(mutex_);
    while (!pending_.empty()) {
        const std::shared_ptr<OffFrameJob>& job = pending_.front();
        if (repeatable_) {
            // Due frames never fall along the queue, so the jobs behind are not due either.
            if (job->dueFrame_ > frame_) break;
            if (!job->finished_) {
                const auto start = std::chrono::steady_clock::now();
                finished_.wait(lock, [&] { return job->finished_; });
                FrameStats::NoteWait(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            }
        } else if (!job->finished_) {
            // Jobs finish in the order posted, so none behind this one is finished either.
            break;
        }
        // The reference points into the queue, so its last use comes before the pop.
        job->handedBack_ = true;
        pending_.pop_front();
    }
}

}  // namespace ulvo
