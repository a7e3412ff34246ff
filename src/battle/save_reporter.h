// What the log and the player are told when the progress cannot be saved or the save was damaged,
// and the refusal to write over a save that could be neither used whole nor kept aside.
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
    // Takes the start-up's note of a save that could not be used whole (unreadable, or read with
    // some fields reset): tells the player, and when the file could not be kept aside, keeps
    // this run from saving over it.
    void HandleDamagedSave(const DamagedSave& damaged);

private:
    std::string refusal_;
    bool toldSaveProblem_ = false;
};

}  // namespace ulvo
