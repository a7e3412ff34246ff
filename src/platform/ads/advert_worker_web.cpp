// The advert worker in the browser, which gives the game no other thread: posted jobs wait in
// order and run on the page's thread when WaitIdle is called, which the web backend does at every
// frame boundary. The provider's events thus arrive from outside the frame, as they do from the
// desktop's worker thread.
#include "platform/ads/advert_worker.h"

namespace ulvo {

AdvertWorker::AdvertWorker() = default;

AdvertWorker::~AdvertWorker() = default;

AdvertWorker& AdvertWorker::Shared() {
    static AdvertWorker worker;
    return worker;
}

void AdvertWorker::Post(std::function<void()> job) { jobs_.push_back(std::move(job)); }

void AdvertWorker::WaitIdle() {
    // A job may post another; it runs in the same wait, as the thread would have run it.
    while (!jobs_.empty()) {
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        job();
    }
}

}  // namespace ulvo
