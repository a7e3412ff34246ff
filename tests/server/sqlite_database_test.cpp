#include "server/sqlite_database.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>

#include "server_test_client.h"

namespace ulvo::server {
namespace {

mode_t ModeOf(const std::filesystem::path& file) {
    struct stat info {};
    return stat(file.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// The file holds e-mails and the hashes of passwords and tokens: the owner alone reads it, its
// log and shared-memory files too, whether it is new or was made readable by others before.
TEST(SqliteDatabase, TheFilesAreTheOwnersAlone) {
    const auto folder = testing::PrivateFolder("sqlite_mode");
    const auto fresh = folder / "fresh.db";
    const auto older = folder / "older.db";
    std::ofstream(older).close();
    chmod(older.c_str(), 0644);
    for (const auto& file : {fresh, older}) {
        SCOPED_TRACE(file.filename().string());
        SqliteDatabase db(file, 2);
        db.Transact(TransactionKind::Write, [](SqlSession& s) { s.Run("CREATE TABLE t (x INTEGER)"); });
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const std::filesystem::path path = file.string() + suffix;
            ASSERT_TRUE(std::filesystem::exists(path)) << path;
            EXPECT_EQ(ModeOf(path), 0600U) << path;
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ulvo::server
