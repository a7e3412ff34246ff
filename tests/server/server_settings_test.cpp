/*
 * Checks how server settings are read from text. One test splits listen addresses into host and
 * port, the other lays a TOML file over the defaults. Both compare good input value by value and
 * expect std::runtime_error for bad input.
 */
#include "server/server_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "server_test_client.h"

namespace ulvo::server {
namespace {

TEST(ServerSettings, ListenSplitsIntoHostAndPort) {
    struct Case {
        const char* listen;
        const char* host;
        int port;
    };
    // The brackets of an IPv6 address are dropped from the host, and both ends of the port range,
    // 0 and 65535, are accepted.
    for (const Case& c : {Case{"127.0.0.1:8443", "127.0.0.1", 8443}, Case{"[::1]:0", "::1", 0},
                          Case{"0.0.0.0:65535", "0.0.0.0", 65535}}) {
        ServerSettings settings;
        settings.listen = c.listen;
        EXPECT_EQ(settings.HostAndPort(), std::make_pair(std::string(c.host), c.port)) << c.listen;
    }
    // The last case needs a check that the whole port was consumed, since std::stoi alone would
    // read 80x as 80.
    for (const char* bad : {"8443", ":8443", "host:", "host:65536", "host:-1", "host:80x"}) {
        ServerSettings settings;
        settings.listen = bad;
        EXPECT_THROW(settings.HostAndPort(), std::runtime_error) << bad;
    }
}

TEST(ServerSettings, TheTomlFileOverridesWhatItNames) {
    const auto folder = testing::PrivateFolder("settings");
    const auto file = folder / "ulvo-server.toml";
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // ReadToml opens the file.
    std::ofstream(file) << "listen = \"0.0.0.0:443\"\n"
                           "db = \"postgres://ulvo@db/ulvo\"\n"
                           "threads = 32\n"
                           "start_diamonds = 0\n"
                           "[rate_limit_per_address]\n"
                           "per_second = 5\n"
                           "burst = 10.5\n";
    ServerSettings settings;
    settings.ReadToml(file);
    EXPECT_EQ(settings.listen, "0.0.0.0:443");
    EXPECT_EQ(settings.db, "postgres://ulvo@db/ulvo");
    EXPECT_EQ(settings.threads, 32);
    // An explicit zero is kept, not taken for a missing value.
    EXPECT_EQ(settings.startDiamonds, 0);
    EXPECT_DOUBLE_EQ(settings.perAddress.perSecond, 5);
    EXPECT_DOUBLE_EQ(settings.perAddress.burst, 10.5);
    EXPECT_DOUBLE_EQ(settings.perToken.perSecond, ServerSettings{}.perToken.perSecond);

    for (const char* bad : {"threads = \"many\"\n", "threads = 0\n", "listen = \n"}) {
        // Opening the file again truncates it, so each case stands alone.
        std::ofstream(file) << bad;
        EXPECT_THROW(ServerSettings{}.ReadToml(file), std::runtime_error) << bad;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ulvo::server
