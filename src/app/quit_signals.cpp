// The quit signals' handler: one flag, set safely from any thread.
#include "app/quit_signals.h"

#include <signal.h>

#include "platform/core/application.h"

namespace ulvo {
namespace {

void AskToQuit(int) { Application::QuitFromSignal(); }

}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = AskToQuit;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

}  // namespace ulvo
