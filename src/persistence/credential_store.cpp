// Secret Service through libsecret (every call bounded by a timeout), or a mode-0600 JSON file.
#include "persistence/credential_store.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include <libsecret/secret.h>

#include "persistence/credential_file.h"
#include "platform/store/app_paths.h"
#include "util/l_logger.h"

namespace ulvo {
namespace {

using namespace std::chrono_literals;

// Long enough for a busy bus, short enough that a dead one does not stall start-up.
constexpr auto PROBE_TIMEOUT = 1000ms;
// A keyring call may wait for an unlock prompt; past this the file takes over.
constexpr auto CALL_TIMEOUT = 10s;
constexpr const char* SECRETS_BUS_NAME = "org.freedesktop.secrets";

// The choice made through UseBackend, and the cached result of the probe, which matters only while
// the choice is Automatic. Neither has a lock, so the store expects to be used from one thread at
// a time.
CredentialBackend g_chosen = CredentialBackend::Automatic;
std::optional<CredentialBackend> g_resolved;

// ---- Timeouts for blocking GLib calls -----------------------------------------------------------

// A cancellable that a watchdog thread cancels once limit has passed.
class CancelAfter {
public:
    // The predicate makes wait_for return false only when the limit passed with done_ still unset,
    // and only then is the call cancelled. It also covers a guard destroyed before the thread
    // begins to wait: done_ is already true, so the missed notification does no harm.
    explicit CancelAfter(std::chrono::milliseconds limit)
        : cancellable_(g_cancellable_new()), watchdog_([this, limit] {
              std::unique_lock lock(mutex_);
              if (!wake_.wait_for(lock, limit, [this] { return done_; })) g_cancellable_cancel(cancellable_);
          }) {}
    ~CancelAfter() {
        {
            // done_ must change under the mutex, or the watchdog could test it, miss the
            // notification and sleep on until the limit.
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_one();
        // Joining before the unref keeps the watchdog from cancelling an object that has been
        // released.
        watchdog_.join();
        g_object_unref(cancellable_);
    }
    CancelAfter(const CancelAfter&) = delete;
    CancelAfter& operator=(const CancelAfter&) = delete;

    // Borrowed: usable only while this guard lives, so the guard must be declared before the call
    // it bounds and outlast it.
    GCancellable* Token() const { return cancellable_; }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    GCancellable* cancellable_;
    // Declared last because members are built in order: the thread starts at once and uses the
    // mutex, the flag and the cancellable.
    std::thread watchdog_;
};

// Logs a GLib error without any secret (the messages name the call, never the value).
void Warn(const std::string& what, GError* error) {
    // Takes over error and frees it, so callers must not touch it afterwards. A null error logs
    // what alone.
    LLogger::W(what + (error ? std::string(": ") + error->message : std::string()));
    if (error) g_error_free(error);
}

// ---- Secret Service -------------------------------------------------------------------------------

bool SecretServiceRuns() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address) return false;
    // One guard spans both the connection and the call, so together they get one second, not one
    // each.
    CancelAfter guard(PROBE_TIMEOUT);
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, guard.Token(), &error);
    if (!bus) {
        if (error) g_error_free(error);
        return false;
    }
    // The connection is shared with libsecret; a session bus that goes away must not end the game.
    g_dbus_connection_set_exit_on_close(bus, FALSE);
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
        g_variant_new("(s)", SECRETS_BUS_NAME), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE,
        static_cast<gint>(PROBE_TIMEOUT.count()), guard.Token(), &error);
    // Must be a gboolean, the int-sized type g_variant_get writes for "b"; a C++ bool would be
    // overrun. It stays FALSE when no reply comes.
    gboolean owned = FALSE;
    if (reply) {
        g_variant_get(reply, "(b)", &owned);
        g_variant_unref(reply);
    }
    if (error) g_error_free(error);
    g_object_unref(bus);
    return owned == TRUE;
}

// Where a secret belongs: its server, the data folder in use and its key.
struct Scope {
    std::string server;
    std::string key;
};

std::string DataFolder() { return std::filesystem::absolute(AppPaths::PersistentDataPath()).lexically_normal(); }

const SecretSchema* Schema() {
    static SecretSchema* schema = secret_schema_new(
        "org.ulvo.ServerCredential", SECRET_SCHEMA_NONE, "server", SECRET_SCHEMA_ATTRIBUTE_STRING, "data_folder",
        SECRET_SCHEMA_ATTRIBUTE_STRING, "key", SECRET_SCHEMA_ATTRIBUTE_STRING, static_cast<char*>(nullptr));
    return schema;
}

// The entries of earlier runs, by key alone: shared by every data folder and server.
const SecretSchema* UnscopedSchema() {
    static SecretSchema* schema = secret_schema_new("org.ulvo.Credential", SECRET_SCHEMA_NONE, "key",
                                                    SECRET_SCHEMA_ATTRIBUTE_STRING, static_cast<char*>(nullptr));
    return schema;
}

bool KeyringStore(const Scope& scope, const std::string& secret) {
    CancelAfter guard(CALL_TIMEOUT);
    GError* error = nullptr;
    const std::string label = "Ulvo " + scope.key + " for " + scope.server;
    const std::string folder = DataFolder();
    const gboolean ok = secret_password_store_sync(
        Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), guard.Token(), &error, "server",
        scope.server.c_str(), "data_folder", folder.c_str(), "key", scope.key.c_str(), static_cast<char*>(nullptr));
    if (!ok || error) {
        Warn("Secret Service did not store credential \"" + scope.key + "\"", error);
        return false;
    }
    return true;
}

// A looked-up value as a string; the copy libsecret made is wiped.
std::optional<std::string> TakeSecret(gchar* value) {
    if (!value) return std::nullopt;
    std::string secret(value);
    secret_password_free(value);
    return secret;
}

// The stored secret, or nothing when the keyring has none or cannot be asked.
std::optional<std::string> KeyringLookup(const Scope& scope) {
    CancelAfter guard(CALL_TIMEOUT);
    GError* error = nullptr;
    const std::string folder = DataFolder();
    gchar* value =
        secret_password_lookup_sync(Schema(), guard.Token(), &error, "server", scope.server.c_str(), "data_folder",
                                    folder.c_str(), "key", scope.key.c_str(), static_cast<char*>(nullptr));
    if (error) {
        Warn("Secret Service did not answer for credential \"" + scope.key + "\"", error);
        return std::nullopt;
    }
    return TakeSecret(value);
}

std::optional<std::string> KeyringLookupUnscoped(const std::string& key) {
    CancelAfter guard(CALL_TIMEOUT);
    GError* error = nullptr;
    gchar* value = secret_password_lookup_sync(UnscopedSchema(), guard.Token(), &error, "key", key.c_str(),
                                               static_cast<char*>(nullptr));
    if (error) {
        Warn("Secret Service did not answer for credential \"" + key + "\"", error);
        return std::nullopt;
    }
    return TakeSecret(value);
}

bool KeyringClear(const Scope& scope) {
    CancelAfter guard(CALL_TIMEOUT);
    GError* error = nullptr;
    const std::string folder = DataFolder();
    secret_password_clear_sync(Schema(), guard.Token(), &error, "server", scope.server.c_str(), "data_folder",
                               folder.c_str(), "key", scope.key.c_str(), static_cast<char*>(nullptr));
    if (error) {
        Warn("Secret Service did not remove credential \"" + scope.key + "\"", error);
        return false;
    }
    return true;
}

bool KeyringClearUnscoped(const std::string& key) {
    CancelAfter guard(CALL_TIMEOUT);
    GError* error = nullptr;
    secret_password_clear_sync(UnscopedSchema(), guard.Token(), &error, "key", key.c_str(),
                               static_cast<char*>(nullptr));
    if (error) {
        Warn("Secret Service did not remove credential \"" + key + "\"", error);
        return false;
    }
    return true;
}

bool IsUnscoped(const Scope& scope) { return scope.server == CredentialStore::UNSCOPED_SERVER; }

}  // namespace

CredentialBackend CredentialStore::ActiveBackend() {
    if (g_chosen != CredentialBackend::Automatic) return g_chosen;
    // The probe can take about a second, so its result is kept until UseBackend drops it. A
    // keyring that starts later is not noticed before that.
    if (!g_resolved) g_resolved = SecretServiceRuns() ? CredentialBackend::SecretService : CredentialBackend::File;
    return *g_resolved;
}

void CredentialStore::UseBackend(CredentialBackend backend) {
    g_chosen = backend;
    g_resolved.reset();
}

std::filesystem::path CredentialStore::FallbackFile() { return CredentialFile::Path(); }

bool CredentialStore::SetString(std::string_view server, std::string_view key, std::string_view secret) {
    const Scope scope{std::string(server), std::string(key)};
    if (ActiveBackend() == CredentialBackend::SecretService) {
        // A copy left in the file by an earlier run without a keyring must not outlive this one.
        if (KeyringStore(scope, std::string(secret))) return CredentialFile::Erase(scope.server, scope.key);
        LLogger::W("Keeping credential \"" + scope.key + "\" in " + FallbackFile().string());
    }
    return CredentialFile::Store(scope.server, scope.key, secret);
}

std::string CredentialStore::GetString(std::string_view server, std::string_view key) {
    const Scope scope{std::string(server), std::string(key)};
    if (ActiveBackend() == CredentialBackend::SecretService) {
        if (std::optional<std::string> secret = KeyringLookup(scope)) return *secret;
        // An earlier run's secret, kept for every data folder alike, moves to this one's default server.
        if (std::optional<std::string> earlier = IsUnscoped(scope) ? KeyringLookupUnscoped(scope.key) : std::nullopt) {
            if (KeyringStore(scope, *earlier)) KeyringClearUnscoped(scope.key);
            return *earlier;
        }
    }
    return CredentialFile::Get(scope.server, scope.key).value_or(std::string());
}

bool CredentialStore::DeleteKey(std::string_view server, std::string_view key) {
    const Scope scope{std::string(server), std::string(key)};
    bool ok = true;
    if (ActiveBackend() == CredentialBackend::SecretService)
        ok = KeyringClear(scope) && (!IsUnscoped(scope) || KeyringClearUnscoped(scope.key));
    return CredentialFile::Erase(scope.server, scope.key) && ok;
}

}  // namespace ulvo
