// RestManager: the outbox of the server's transactions and the sync that sends it, then the save's
// chain, whenever a transaction is made, every periodic save and when the game closes.
#include <fmt/format.h>

#include "persistence/rest_manager.h"
#include "protocol/api_names.h"
#include "util/l_logger.h"

namespace ulvo {

void RestManager::Enqueue(Transaction transaction) {
    outbox_.push_back(std::move(transaction));
    RequestSync();
}

void RestManager::RequestSync() {
    if (syncing_) {
        syncAgain_ = true;
        return;
    }
    StartTask(RunSync());
}

Task RestManager::RunSync() {
    syncing_ = true;
    struct Running {
        Handle<RestManager> rest;
        ~Running() {
            if (RestManager* r = rest.Get()) r->syncing_ = false;
        }
    } running{this};
    do {
        syncAgain_ = false;
        // Before a login there is no account to send to: everything waits for the login's sync.
        bool reached = onLogin;
        while (reached && !outbox_.empty()) {
            const Transaction transaction = outbox_.front();
            HttpResult progress{true, 200, {}, {}};
            if (transaction.progress)
                co_await Exchange("POST", api_path::COINS, true, BodyText(*transaction.progress), progress);
            HttpResult result = progress;
            if (Reached(progress)) co_await Exchange("POST", transaction.path, true, transaction.body, result);
            RecordStatus(result);
            if (!Reached(result)) {
                LLogger::W(fmt::format("The server cannot be reached for {} (status {}); it is sent again later",
                                       transaction.what, result.status));
                reached = false;
                break;
            }
            outbox_.pop_front();
            if (result.ok) {
                if (transaction.answered) transaction.answered(result);
            } else if (result.status == 404 && transaction.unknown) {
                LLogger::D("The server does not know " + transaction.what + "; it is credited here");
                transaction.unknown();
            } else {
                LLogger::W(fmt::format("The server refused {} (status {}): {}", transaction.what, result.status,
                                       result.error));
            }
        }
        if (reached) {
            co_await SaveToServer();
            reached = chainReached_;
        }
        syncedAll_ = reached;
    } while (syncAgain_);
}

}  // namespace ulvo
