// A bounded pool of database connections: a request thread borrows one for a transaction and
// gives it back; connections are opened on demand up to the bound, and an idle one that broke
// meanwhile (Connection::Usable() false: a restarted server closed it) is replaced before it is
// lent, so that no request fails on it.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace ulvo::server {

template <typename Connection>
class ConnectionPool {
public:
    using Opener = std::function<std::unique_ptr<Connection>()>;

    ConnectionPool(size_t bound, Opener open) : bound_(bound == 0 ? 1 : bound), open_(std::move(open)) {}

    // Gives the connection back when it goes out of scope; a broken one is dropped instead, so
    // that the next borrower opens a fresh one.
    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
            : pool_(&pool), connection_(std::move(connection)) {}
        Lease(Lease&&) = default;
        Lease& operator=(Lease&&) = delete;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() {
            if (pool_ != nullptr && connection_ != nullptr) pool_->GiveBack(std::move(connection_));
        }

        Connection& operator*() const { return *connection_; }
        Connection* operator->() const { return connection_.get(); }
        void Discard() {
            connection_.reset();
            pool_->Forget();
        }

    private:
        ConnectionPool* pool_;
        std::unique_ptr<Connection> connection_;
    };

    Lease Borrow() {
        std::unique_lock lock(mutex_);
        available_.wait(lock, [this] { return !idle_.empty() || opened_ < bound_; });
        while (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            if (connection->Usable()) return Lease(*this, std::move(connection));
            // Closing a broken connection is quick; its place goes to the fresh one opened below.
            connection.reset();
            --opened_;
        }
        ++opened_;
        lock.unlock();
        try {
            return Lease(*this, open_());
        } catch (...) {
            Forget();
            throw;
        }
    }

private:
    void GiveBack(std::unique_ptr<Connection> connection) {
        {
            std::lock_guard lock(mutex_);
            idle_.push_back(std::move(connection));
        }
        available_.notify_one();
    }
    void Forget() {
        {
            std::lock_guard lock(mutex_);
            --opened_;
        }
        available_.notify_one();
    }

    const size_t bound_;
    Opener open_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<Connection>> idle_;
    size_t opened_ = 0;
};

}  // namespace ulvo::server
