// Tests of the house-advert provider without a scene: events come from the worker thread, and the
// settings make loading and showing fail.
#include "platform/ads/house_advert.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "platform/ads/advert_settings.h"
#include "platform/ads/advert_worker.h"

namespace ulvo {
namespace {

// Exercises HouseAdvert by counting the events it reports through AdvertCallbacks. Each Load or
// Show is followed by WaitIdle, so counters and status are read only after the shared worker has
// gone quiet. The settings are shared as well, so a test that needs a failure installs them before
// it creates its advert, and TearDown puts the defaults back for the next test.
class HouseAdvertTest : public ::testing::Test {
protected:
    void TearDown() override { AdvertSettings::Install({}); }

    // Counts each event and remembers the thread the last one came on.
    struct Seen {
        // Atomic because the worker thread writes these while the test thread reads them.
        std::atomic<int> loaded{0}, failedToLoad{0}, failedToShow{0}, earned{0}, closed{0};
        std::atomic<std::thread::id> thread{};
    };
    // The callbacks keep references into seen, so it must outlive the advert; the tests declare it
    // first, which destroys it last.
    AdvertCallbacks Count(Seen& seen) {
        auto mark = [&seen](std::atomic<int>& counter) {
            return [&seen, &counter] {
                seen.thread = std::this_thread::get_id();
                ++counter;
            };
        };
        // The values are matched by position, and this order differs from that in Seen:
        // failedToShow comes last here.
        return {mark(seen.loaded), mark(seen.failedToLoad), mark(seen.earned), mark(seen.closed),
                mark(seen.failedToShow)};
    }
};

TEST_F(HouseAdvertTest, ALoadIsReportedFromTheWorkerThread) {
    Seen seen;
    HouseAdvert advert(AdvertKind::REWARDED, "house/rewarded", Count(seen));
    advert.Load();
    AdvertWorker::Shared().WaitIdle();
    EXPECT_EQ(seen.loaded, 1);
    EXPECT_TRUE(advert.IsLoaded());
    EXPECT_NE(seen.thread.load(), std::this_thread::get_id());
}

TEST_F(HouseAdvertTest, AdvertsOffOrSetToFailNeverLoadAndCannotBeShown) {
    const struct {
        bool enabled;
        AdvertFailure failure;
    } cases[] = {{false, AdvertFailure::NONE}, {true, AdvertFailure::LOAD}};
    for (const auto& c : cases) {
        AdvertSettings::Install({c.enabled, c.failure, 5});
        Seen seen;
        HouseAdvert advert(AdvertKind::REWARDED, "house/rewarded", Count(seen));
        advert.Load();
        AdvertWorker::Shared().WaitIdle();
        EXPECT_EQ(seen.loaded, 0);
        EXPECT_EQ(seen.failedToLoad, 1);
        EXPECT_FALSE(advert.IsLoaded());
        // Showing an advert that never loaded counts as one failed show, with neither a close nor
        // a reward.
        advert.Show();
        AdvertWorker::Shared().WaitIdle();
        EXPECT_EQ(seen.failedToShow, 1);
        EXPECT_EQ(seen.closed + seen.earned, 0);
    }
}

TEST_F(HouseAdvertTest, ALoadedAdvertSetToFailShowingReportsItAndStaysLoaded) {
    AdvertSettings::Install({true, AdvertFailure::SHOW, 5});
    Seen seen;
    HouseAdvert advert(AdvertKind::REWARDED, "house/rewarded", Count(seen));
    advert.Load();
    AdvertWorker::Shared().WaitIdle();
    advert.Show();
    AdvertWorker::Shared().WaitIdle();
    EXPECT_EQ(seen.failedToShow, 1);
    // A failed show does not use the advert up, so its status is still LOADED.
    EXPECT_EQ(advert.status(), HouseAdvert::Status::LOADED);
}

}  // namespace
}  // namespace ulvo
