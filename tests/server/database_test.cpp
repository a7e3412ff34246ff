/*
 * Checks two promises of Transact: which failures make it run a transaction again, and that the
 * statements of one read share a snapshot. The first test needs no real engine, since a scripted
 * subclass throws a chosen error on each attempt and counts the attempts. The second opens a real
 * test database and commits a write in the middle of a read.
 */
#include "server/database.h"

#include <gtest/gtest.h>

#include <vector>

#include "server/open_database.h"
#include "server_test_client.h"

namespace ulvo::server {
namespace {

// An engine whose attempts fail as scripted, to see which failures Transact runs again.
class ScriptedDatabase : public Database {
public:
    explicit ScriptedDatabase(std::vector<SqlError::Kind> failures) : failures_(std::move(failures)) {}
    std::string_view EngineName() const override { return "scripted"; }
    int attempts = 0;

protected:
    // The transaction's body is never called here; just the outcome of the attempt matters. The
    // count goes up before the lookup, so attempt 1 takes failures_[0]. With three scripted
    // failures, attempts 1 to 3 throw and attempt 4 returns normally.
    void TransactOnce(TransactionKind, const std::function<void(SqlSession&)>&) override {
        ++attempts;
        if (static_cast<size_t>(attempts) <= failures_.size()) {
            throw SqlError(failures_[static_cast<size_t>(attempts) - 1], "scripted failure");
        }
    }

private:
    std::vector<SqlError::Kind> failures_;
};

TEST(Database, ABrokenConnectionIsRetriedOnceAndAConflictAFewTimes) {
    using Kind = SqlError::Kind;
    struct Case {
        const char* name;
        std::vector<Kind> failures;
        bool succeeds;
        int attempts;
    };
    // The last case shows that the two kinds of retry are counted apart: attempt 1 conflicts,
    // attempt 2 spends the single retry for a lost connection, attempt 3 conflicts again and
    // attempt 4 succeeds.
    const Case cases[] = {
        {"unavailable once", {Kind::Unavailable}, true, 2},
        {"unavailable twice", {Kind::Unavailable, Kind::Unavailable}, false, 2},
        {"another failure", {Kind::Other}, false, 1},
        {"a unique violation", {Kind::UniqueViolation}, false, 1},
        {"conflicts", {Kind::Retryable, Kind::Retryable, Kind::Retryable}, true, 4},
        {"conflict, unavailable, conflict", {Kind::Retryable, Kind::Unavailable, Kind::Retryable}, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDatabase db(c.failures);
        bool succeeded = true;
        try {
            db.Transact(TransactionKind::Write, [](SqlSession&) {});
        } catch (const SqlError&) {
            succeeded = false;
        }
        EXPECT_EQ(succeeded, c.succeeds);
        EXPECT_EQ(db.attempts, c.attempts);
    }
}

// Every statement of a read sees the same state, even when a write commits in between (a profile
// read must not mix the balances before and after a purchase).
TEST(Database, AReadSeesOneSnapshot) {
    const auto folder = testing::PrivateFolder("snapshot");
    auto db = OpenDatabase(testing::TestDatabaseUrl(folder), 2);
    // The generator is not seeded here, so a later run can draw the same id. Deleting the row at
    // the end keeps the insert from breaking the primary key if the table outlives the test.
    const int64_t key = std::rand();
    db->Transact(TransactionKind::Write, [&](SqlSession& s) {
        s.Run("CREATE TABLE IF NOT EXISTS snapshot_probe (id BIGINT PRIMARY KEY, amount BIGINT NOT NULL)");
        s.Run("INSERT INTO snapshot_probe (id, amount) VALUES ($1, 1)", {key});
    });
    const auto amount = [&](SqlSession& s) {
        return s.Run("SELECT amount FROM snapshot_probe WHERE id = $1", {key}).at(0).Int(0);
    };
    int64_t before = 0;
    int64_t after = 0;
    db->Transact(TransactionKind::Read, [&](SqlSession& s) {
        before = amount(s);
        // Nested on purpose: this write has committed by the time Transact returns, while the
        // outer read is still open, so two transactions overlap.
        db->Transact(TransactionKind::SingleWrite, [&](SqlSession& other) {
            other.Run("UPDATE snapshot_probe SET amount = 2 WHERE id = $1", {key});
        });
        after = amount(s);
    });
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    // Proves that the update did commit. Without this, a lost write would also leave both earlier
    // reads at 1.
    db->Transact(TransactionKind::Read, [&](SqlSession& s) { EXPECT_EQ(amount(s), 2); });
    db->Transact(TransactionKind::SingleWrite,
                 [&](SqlSession& s) { s.Run("DELETE FROM snapshot_probe WHERE id = $1", {key}); });
    db.reset();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ulvo::server
