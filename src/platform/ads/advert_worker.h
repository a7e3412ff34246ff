// The thread on which the house-advert provider reports its events, as an advert SDK does.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace ulvo {

// Runs posted jobs one at a time, in order, on its own thread. Post from any thread.
class AdvertWorker {
public:
    AdvertWorker();
    ~AdvertWorker();
    AdvertWorker(const AdvertWorker&) = delete;
    AdvertWorker& operator=(const AdvertWorker&) = delete;

    void Post(std::function<void()> job);
    // Blocks until every job posted so far has run (tests, and shutdown).
    void WaitIdle();

    // The process's worker, started on first use.
    static AdvertWorker& Shared();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace ulvo
