// What the log and the player are told when the progress cannot be saved, and the refusal to
// write over a save that could be neither read nor kept aside.
#pragma once

#include <string>

namespace ulvo {

struct DamagedSave;

class SaveReporter {
public:
    // Why this run must not write the save; empty while it may.
    const std::string& Refusal() const { return refusal_; }
    // Warns in the log (always) that the save cannot be written, and why; tells the player once.
    void ReportSaveProblem(const std::string& reason);
    // Takes the start-up's note of a save that could not be used: tells the player, and when the
    // file could not be kept aside, keeps this run from saving over it.
    void HandleDamagedSave(const DamagedSave& damaged);

private:
    // The notice over the battle appears once a run, whatever goes wrong after it.
    void TellPlayerOnce(const std::string& text);

    std::string refusal_;
    bool toldPlayer_ = false;
};

}  // namespace ulvo
