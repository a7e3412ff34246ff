#include "server/connection_pool.h"

#include <gtest/gtest.h>

namespace ulvo::server {
namespace {

struct FakeConnection {
    int serial = 0;
    bool usable = true;
    bool Usable() const { return usable; }
};

// An idle connection that broke meanwhile (its server restarted) is replaced before it is lent,
// within the pool's bound.
TEST(ConnectionPool, ABrokenIdleConnectionIsReplacedBeforeItIsLent) {
    int opened = 0;
    ConnectionPool<FakeConnection> pool(1, [&] { return std::make_unique<FakeConnection>(FakeConnection{++opened}); });
    {
        auto lease = pool.Borrow();
        EXPECT_EQ(lease->serial, 1);
    }
    {
        auto lease = pool.Borrow();
        EXPECT_EQ(lease->serial, 1) << "a sound one is lent again";
        lease->usable = false;
    }
    auto lease = pool.Borrow();
    EXPECT_EQ(lease->serial, 2);
    EXPECT_EQ(opened, 2);
}

}  // namespace
}  // namespace ulvo::server
