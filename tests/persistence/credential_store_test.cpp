// The credential store: the private file (mode 0600 from its first byte, never logged) and a
// Secret Service probe that gives up quickly on a missing or silent session bus.
#include "persistence/credential_store.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <libsecret/secret.h>

#include "persistence/preference_keys.h"
#include "persistence_fixture.h"
#include "platform/store/app_paths.h"

namespace ulvo {
namespace {

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because the pointer from getenv may stop being valid once the
        // variable is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // An empty optional means the variable was not set before, so it is removed again. Restoring
    // it as an empty string would leave a different environment behind.
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class CredentialStoreTest : public testing::PersistenceFixture {
protected:
    void TearDown() override {
        // The backend choice is static and would carry over into the next test, which might then
        // use the file where it expects the probe.
        CredentialStore::UseBackend(CredentialBackend::Automatic);
        PersistenceFixture::TearDown();
    }
    static mode_t ModeOf(const std::filesystem::path& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0);
        // The mask drops the file type and keeps the permission bits with setuid, setgid and
        // sticky, so an unexpected special bit fails the comparison too. If stat fails, the zeroed
        // struct makes this return 0.
        return info.st_mode & 07777;
    }
};

constexpr const char* TOKEN = "eyJhbGciOiJIUzI1NiJ9.c2VjcmV0LXRva2Vu.s1gn4ture";
constexpr const char* SERVER = "https://api.example.org/";

TEST_F(CredentialStoreTest, FileKeepsTheTokenPrivateAndNeverLogsIt) {
    CredentialStore::UseBackend(CredentialBackend::File);
    const mode_t previousMask = ::umask(0);  // even a permissive umask must not widen the file
    // Reading before anything is stored gives an empty string, not an error.
    EXPECT_EQ(CredentialStore::GetString(SERVER, PreferenceKeys::TOKEN), "");
    ASSERT_TRUE(CredentialStore::SetString(SERVER, PreferenceKeys::TOKEN, TOKEN));
    ::umask(previousMask);

    const std::filesystem::path file = CredentialStore::FallbackFile();
    EXPECT_EQ(file, dataDir / "credentials.json");
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_EQ(CredentialStore::GetString(SERVER, PreferenceKeys::TOKEN), TOKEN);

    ASSERT_TRUE(CredentialStore::SetString(SERVER, PreferenceKeys::TOKEN, "second"));
    EXPECT_EQ(CredentialStore::GetString(SERVER, PreferenceKeys::TOKEN), "second");
    EXPECT_TRUE(CredentialStore::DeleteKey(SERVER, PreferenceKeys::TOKEN));
    EXPECT_EQ(CredentialStore::GetString(SERVER, PreferenceKeys::TOKEN), "");
    EXPECT_EQ(AllLogText().find(TOKEN), std::string::npos);
}

TEST_F(CredentialStoreTest, AWidenedFileIsMadePrivateAgain) {
    CredentialStore::UseBackend(CredentialBackend::File);
    ASSERT_TRUE(CredentialStore::SetString(SERVER, PreferenceKeys::TOKEN, TOKEN));
    std::filesystem::permissions(CredentialStore::FallbackFile(), std::filesystem::perms(0644));
    // The read itself must narrow the mode. Nothing is written between widening the file and
    // checking it, so a store that set the mode only when saving would fail here.
    EXPECT_EQ(CredentialStore::GetString(SERVER, PreferenceKeys::TOKEN), TOKEN);
    EXPECT_EQ(ModeOf(CredentialStore::FallbackFile()), 0600u);
}

// A token of one server never reaches another: each server, and each data folder, has its own.
TEST_F(CredentialStoreTest, EachServerAndEachDataFolderKeepsItsOwnToken) {
    CredentialStore::UseBackend(CredentialBackend::File);
    ASSERT_TRUE(CredentialStore::SetString("embedded", PreferenceKeys::TOKEN, "token-of-embedded"));
    ASSERT_TRUE(CredentialStore::SetString(SERVER, PreferenceKeys::TOKEN, "token-of-example"));
    EXPECT_EQ(CredentialStore::GetString("embedded", PreferenceKeys::TOKEN), "token-of-embedded");
    EXPECT_EQ(CredentialStore::GetString(SERVER, PreferenceKeys::TOKEN), "token-of-example");
    EXPECT_EQ(CredentialStore::GetString("https://other.example.org/", PreferenceKeys::TOKEN), "");
    EXPECT_TRUE(CredentialStore::DeleteKey("embedded", PreferenceKeys::TOKEN));
    EXPECT_EQ(CredentialStore::GetString(SERVER, PreferenceKeys::TOKEN), "token-of-example");

    // The fallback file lies in the data folder, so moving the folder points the store at another
    // file. The first file stays where it is and is used again after the override is put back.
    AppPaths::SetDataDirOverride(dataDir / "another-data-folder");
    EXPECT_EQ(CredentialStore::GetString(SERVER, PreferenceKeys::TOKEN), "");
    AppPaths::SetDataDirOverride(dataDir);
}

// A file of an earlier run holds the token under its key alone: it is the default server's.
TEST_F(CredentialStoreTest, AnEarlierRunsTokenBelongsToTheEmbeddedServerOnly) {
    CredentialStore::UseBackend(CredentialBackend::File);
    WriteFile(CredentialStore::FallbackFile(), R"({"token":"earlier"})");
    EXPECT_EQ(CredentialStore::GetString(SERVER, PreferenceKeys::TOKEN), "");
    EXPECT_EQ(CredentialStore::GetString("embedded", PreferenceKeys::TOKEN), "earlier");
    // Writing turns the flat form into one object per server. The exact comparison below proves
    // that the old top-level key is gone, so the earlier token cannot come back after it was
    // renewed.
    ASSERT_TRUE(CredentialStore::SetString("embedded", PreferenceKeys::TOKEN, "renewed"));
    EXPECT_EQ(ReadFile(CredentialStore::FallbackFile()), R"({"embedded":{"token":"renewed"}})");
}

// A damaged credentials file is read as holding nothing, however large, and the next login's
// token replaces it.
TEST_F(CredentialStoreTest, ADamagedOrOversizedFileHoldsNothingAndIsReplaced) {
    CredentialStore::UseBackend(CredentialBackend::File);
    // The four cases fail at different depths: JSON that breaks off, a top level that is no
    // object, a server entry that is no object, and well-formed JSON whose token alone is 50 MiB.
    for (const std::string& damaged :
         {std::string("{\"embedded\": {\"token\": "), std::string("[1, 2]"), std::string("{\"embedded\": 7}"),
          "{\"embedded\": {\"token\": \"" + std::string(50 * 1024 * 1024, 'x') + "\"}}"}) {
        // Only the start of the text goes into the trace, since the last case would put 50 MiB
        // into a failure message.
        SCOPED_TRACE(damaged.substr(0, 20));
        WriteFile(CredentialStore::FallbackFile(), damaged);
        EXPECT_EQ(CredentialStore::GetString("embedded", PreferenceKeys::TOKEN), "");
        ASSERT_TRUE(CredentialStore::SetString("embedded", PreferenceKeys::TOKEN, TOKEN));
        EXPECT_EQ(CredentialStore::GetString("embedded", PreferenceKeys::TOKEN), TOKEN);
    }
    // The last round began with the oversized file, so a small file here shows that the old
    // content was replaced and not kept beside the new token.
    EXPECT_LT(std::filesystem::file_size(CredentialStore::FallbackFile()), CredentialStore::MAX_FILE_BYTES);
}

TEST_F(CredentialStoreTest, AWriteFailureIsReportedWithoutTheToken) {
    CredentialStore::UseBackend(CredentialBackend::File);
    // A directory that is not empty stands where the file belongs. It can be neither opened for
    // writing nor replaced by renaming a file over it, and this also holds when the tests run as
    // root, unlike a read-only folder.
    std::filesystem::create_directories(CredentialStore::FallbackFile() / "blocked");
    EXPECT_FALSE(CredentialStore::SetString(SERVER, PreferenceKeys::TOKEN, TOKEN));
    EXPECT_FALSE(lines.empty());
    EXPECT_EQ(AllLogText().find(TOKEN), std::string::npos);
}

// No bus, a bus address with nothing behind it, and a socket that accepts but never answers.
TEST_F(CredentialStoreTest, WithoutASecretServiceTheFileIsChosenQuickly) {
    const std::string silentSocket = (dataDir / "silent-bus").string();
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The struct is zeroed and the copy stops one byte short, so the path ends in a null byte. A
    // path too long for sun_path would be cut.
    std::strncpy(address.sun_path, silentSocket.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The kernel completes connections from the backlog without any accept call. A client
    // therefore connects, sends its greeting and waits for a reply that does not come, which is
    // the case that needs a time limit in the probe.
    ASSERT_EQ(::listen(listener, 4), 0);

    const std::string silent = "unix:path=" + silentSocket;
    const std::string missing = "unix:path=" + (dataDir / "no-bus-here").string();
    // The cast gives the braced list a single element type, since a bare nullptr next to const
    // char pointers would not deduce.
    for (const char* bus : {static_cast<const char*>(nullptr), missing.c_str(), silent.c_str()}) {
        SCOPED_TRACE(bus ? bus : "unset");
        ScopedEnv env("DBUS_SESSION_BUS_ADDRESS", bus);
        // The address has to be in place before the automatic choice is asked for again, so that
        // each round probes its own bus.
        CredentialStore::UseBackend(CredentialBackend::Automatic);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(CredentialStore::ActiveBackend(), CredentialBackend::File);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
        ASSERT_TRUE(CredentialStore::SetString(SERVER, PreferenceKeys::TOKEN, TOKEN));
        EXPECT_EQ(CredentialStore::GetString(SERVER, PreferenceKeys::TOKEN), TOKEN);
    }
    ::close(listener);
}

// A session bus of our own with an unlocked gnome-keyring on it; both are stopped by their ids.
class PrivateKeyring {
public:
    static bool Installed() {
        return std::system("command -v dbus-daemon >/dev/null && command -v gnome-keyring-daemon >/dev/null") == 0;
    }

    explicit PrivateKeyring(const std::filesystem::path& home) {
        const std::filesystem::path socket = home / "bus";
        address = "unix:path=" + socket.string();
        // The address is set before this call because the child exports it to its environment. The
        // keyring needs a bus to connect to, so the wait for the socket, at most 100 x 50 ms = 5
        // s, comes before the second Spawn.
        bus_ = Spawn({"dbus-daemon", "--session", "--nofork", "--address=" + address}, home, nullptr);
        for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The keyring daemon reads its unlock password from standard input up to the end of the
        // stream. The parent writes it and then closes the write end, as the daemon would
        // otherwise keep waiting.
        int password[2];
        if (::pipe(password) != 0) return;
        keyring_ = Spawn({"gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"}, home, password);
        (void)!::write(password[1], "test", 4);
        ::close(password[1]);
    }

    ~PrivateKeyring() {
        for (pid_t pid : {keyring_, bus_}) {
            // A process that was not started has the id -1, and kill with -1 signals every process
            // the user may signal. This check must stay in front of the kill.
            if (pid <= 0) continue;
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }

    std::string address;

private:
    // The parent returns the child's id, or -1 if fork failed. The child does not return: it
    // becomes the command or leaves through _exit, which skips the destructors and exit handlers
    // it inherited from the test process.
    pid_t Spawn(const std::vector<std::string>& command, const std::filesystem::path& home, const int* input) {
        const pid_t pid = ::fork();
        if (pid != 0) {
            if (input) ::close(input[0]);
            return pid;
        }
        // The child closes its copy of the write end as well. While any copy is open, the end of
        // the stream does not arrive and the password read does not finish.
        if (input) {
            ::dup2(input[0], STDIN_FILENO);
            ::close(input[1]);
        }
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
        std::filesystem::create_directories(home / "run");
        ::chmod((home / "run").c_str(), 0700);
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        // The pointers refer to the strings in command, which stay alive until execvp replaces the
        // process. The list must end in a null pointer.
        std::vector<char*> argv;
        for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }

    pid_t bus_ = -1;
    pid_t keyring_ = -1;
};

// GLib keeps one session-bus connection per process, and this bus is gone once the test ends,
// so the test runs once per process (ctest gives each test its own).
TEST_F(CredentialStoreTest, ARunningSecretServiceHoldsTheTokenAndTheFileCopyGoes) {
    static bool ranInThisProcess = false;
    if (ranInThisProcess) GTEST_SKIP() << "needs a process of its own";
    ranInThisProcess = true;
    if (!PrivateKeyring::Installed()) GTEST_SKIP() << "dbus-daemon or gnome-keyring-daemon is not installed";
    CredentialStore::UseBackend(CredentialBackend::File);
    // This leaves a token in the file before the keyring exists. The first store through the
    // Secret Service has to remove it, which is checked below.
    ASSERT_TRUE(CredentialStore::SetString(SERVER, PreferenceKeys::TOKEN, "left by a run without a keyring"));

    // The keyring is declared before the environment guard, so at the end the old bus address is
    // restored first and the daemons are stopped after that.
    PrivateKeyring keyring(dataDir / "keyring-home");
    ScopedEnv env("DBUS_SESSION_BUS_ADDRESS", keyring.address.c_str());
    CredentialBackend backend = CredentialBackend::File;
    // The bus can be up before the keyring has registered on it, and a probe in that gap chooses
    // the file. So the choice is made again every 50 ms, up to 100 times.
    for (int i = 0; i < 100 && backend != CredentialBackend::SecretService; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        CredentialStore::UseBackend(CredentialBackend::Automatic);
        backend = CredentialStore::ActiveBackend();
    }
    ASSERT_EQ(backend, CredentialBackend::SecretService);

    ASSERT_TRUE(CredentialStore::SetString(SERVER, PreferenceKeys::TOKEN, TOKEN));
    EXPECT_EQ(CredentialStore::GetString(SERVER, PreferenceKeys::TOKEN), TOKEN);
    EXPECT_EQ(ReadFile(CredentialStore::FallbackFile()).find("left by"), std::string::npos);

    // The keyring is shared by every data folder and server: each keeps its own token in it.
    ASSERT_TRUE(CredentialStore::SetString("embedded", PreferenceKeys::TOKEN, "token-of-embedded"));
    EXPECT_EQ(CredentialStore::GetString(SERVER, PreferenceKeys::TOKEN), TOKEN);
    EXPECT_EQ(CredentialStore::GetString("https://other.example.org/", PreferenceKeys::TOKEN), "");
    AppPaths::SetDataDirOverride(dataDir / "another-data-folder");
    EXPECT_EQ(CredentialStore::GetString(SERVER, PreferenceKeys::TOKEN), "");
    EXPECT_EQ(CredentialStore::GetString("embedded", PreferenceKeys::TOKEN), "");
    // An entry of an earlier run, by key alone, moves to the first data folder's embedded server.
    const SecretSchema* earlier = secret_schema_new("org.ulvo.Credential", SECRET_SCHEMA_NONE, "key",
                                                    SECRET_SCHEMA_ATTRIBUTE_STRING, static_cast<char*>(nullptr));
    // The entry carries the key as its one attribute, with no server or data folder. It is stored
    // while the second data folder is active and has no embedded token yet.
    ASSERT_TRUE(secret_password_store_sync(earlier, SECRET_COLLECTION_DEFAULT, "Ulvo token", "from-earlier", nullptr,
                                           nullptr, "key", "token", static_cast<char*>(nullptr)));
    // The order matters: asking for another server first shows that this read neither returns the
    // earlier entry nor uses it up.
    EXPECT_EQ(CredentialStore::GetString(SERVER, PreferenceKeys::TOKEN), "");
    EXPECT_EQ(CredentialStore::GetString("embedded", PreferenceKeys::TOKEN), "from-earlier");
    AppPaths::SetDataDirOverride(dataDir);
    // The first folder already had its own embedded token, and the moved entry must not have
    // replaced it.
    EXPECT_EQ(CredentialStore::GetString("embedded", PreferenceKeys::TOKEN), "token-of-embedded");
    AppPaths::SetDataDirOverride(dataDir / "third-data-folder");
    EXPECT_EQ(CredentialStore::GetString("embedded", PreferenceKeys::TOKEN), "") << "moved, not copied";
    // The token of SERVER was stored under this folder, so the override has to go back before the
    // deletion below has anything to delete.
    AppPaths::SetDataDirOverride(dataDir);

    EXPECT_TRUE(CredentialStore::DeleteKey(SERVER, PreferenceKeys::TOKEN));
    EXPECT_EQ(CredentialStore::GetString(SERVER, PreferenceKeys::TOKEN), "");
    EXPECT_EQ(AllLogText().find(TOKEN), std::string::npos);
}

}  // namespace
}  // namespace ulvo
