// Start-up's part of the scenario state dump: the login, the start-up step, the tutorial and the
// version.
#pragma once

namespace ulvo {

class StartUpDump {
public:
    // Adds "login" ({onLogin, mode: the login that succeeded, guest, account or none, apiBase}),
    // "startup" ({step: the step running or reached, done: start-up finished, failed: a
    // step failed}), "tutorial" ({shown: the booklet is on screen, page: the page shown, from 1})
    // and "version" ({label: the version label's second line, stamp: the stored version stamp or
    // null}).
    static void Register();
    static void Unregister();
};

}  // namespace ulvo
