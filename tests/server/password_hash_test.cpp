/*
 * Checks that password hashing refuses work at once when its slots are all taken, first by direct
 * calls, then through a server in the same process. The slot count is shared by the whole process,
 * so each test sets its own and the last one puts the default back. A slot stays taken as long as
 * its Slot object lives, which is why both tests hold theirs in an inner block.
 */
#include "server/password_hash.h"

#include <gtest/gtest.h>

#include <vector>

#include "server_test_client.h"

namespace ulvo::testing {
namespace {

using server::PasswordHash;

TEST(PasswordHash, HashesRunOnlyInTheFreeSlots) {
    PasswordHash::SetSlots(2);
    const std::string hash = PasswordHash::Create("correct horse");
    EXPECT_TRUE(PasswordHash::Verify("correct horse", &hash));
    EXPECT_FALSE(PasswordHash::Verify("wrong horse", &hash));
    EXPECT_FALSE(PasswordHash::Verify("correct horse", nullptr)) << "an unknown account never matches";
    {
        std::vector<PasswordHash::Slot> held;
        held.push_back(PasswordHash::TrySlot());
        held.push_back(PasswordHash::TrySlot());
        ASSERT_TRUE(held[0] && held[1]);
        EXPECT_FALSE(PasswordHash::TrySlot());
        EXPECT_THROW(PasswordHash::Verify("correct horse", &hash), PasswordHash::Busy);
        // Busy comes before the answer for a missing hash, so a full house does not tell unknown
        // accounts from known ones.
        EXPECT_THROW(PasswordHash::Verify("correct horse", nullptr), PasswordHash::Busy) << "the same for unknown ones";
        EXPECT_THROW(PasswordHash::Create("another"), PasswordHash::Busy);
        // Frees one of the two slots, which is enough for the next Verify.
        held.pop_back();
        EXPECT_TRUE(PasswordHash::Verify("correct horse", &hash));
    }
    EXPECT_TRUE(PasswordHash::TrySlot());
}

// With every slot taken, an e-mail login is answered 503 at once and the rest of the API goes on.
TEST(PasswordHash, ALoginPastTheSlotsIsRefusedAtOnceWhileOtherRequestsAreServed) {
    server::ServerSettings settings;
    settings.passwordHashSlots = 1;
    RunningServer server(settings);
    ApiClient client = server.Client();
    const std::string token = client.Guest();
    const json login = {{"type", "tolvik"}, {"email", "nobody@example.org"}, {"password", "guess"}};
    {
        const PasswordHash::Slot held = PasswordHash::TrySlot();
        ASSERT_TRUE(held);
        const Answer busy = client.Post("auth/login", login);
        EXPECT_EQ(busy.status, 503);
        EXPECT_EQ(busy.body["code"], 503);
        // A request with a token needs no password hash, so the held slot does not stop it.
        EXPECT_EQ(client.Get("profile", token).status, 200);
    }
    EXPECT_EQ(client.Post("auth/login", login).status, 500) << "checked again once a slot is free";
    PasswordHash::SetSlots(server::ServerSettings{}.passwordHashSlots);
}

}  // namespace
}  // namespace ulvo::testing
