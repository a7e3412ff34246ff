/*
 * Feeds jobs to one thread through a queue under mutex_, with wake_ telling Run of a job or the
 * stop and idle_ telling WaitIdle that all is done, and on destruction runs what is still queued
 * before joining.
 */
#include "platform/ads/advert_worker.h"

namespace ulvo {

AdvertWorker::AdvertWorker() : thread_([this] { Run(); }) {}

AdvertWorker::~AdvertWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

AdvertWorker& AdvertWorker::Shared() {
    static AdvertWorker worker;
    return worker;
}

void AdvertWorker::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void AdvertWorker::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void AdvertWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, with nothing left to deliver
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // The job runs without the lock, so it can call Post itself; busy_ keeps WaitIdle waiting
        // for a job already taken off the queue.
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace ulvo
