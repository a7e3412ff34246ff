// The save's troubles told: in the log always, on the screen once each.
#include "battle/save_reporter.h"

#include "battle/game_manager.h"
#include "persistence/serialization_manager.h"
#include "ui/save_notice.h"
#include "util/l_logger.h"

namespace ulvo {
namespace {

// "a", "a and b", "a, b and c".
std::string JoinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) joined += i + 1 == names.size() ? " and " : ", ";
        joined += names[i];
    }
    return joined;
}

}  // namespace

void SaveReporter::ReportSaveProblem(const std::string& reason) {
    LLogger::WarnAlways("Cannot save the progress to " + GameManager::SaveFilePath() + ": " + reason);
    // Every failed save says the same: once a run is enough.
    if (toldSaveProblem_) return;
    toldSaveProblem_ = true;
    SaveNotice::Show("Progress cannot be saved: " + reason);
}

void SaveReporter::HandleDamagedSave(const DamagedSave& damaged) {
    const bool salvaged = !damaged.resetFields.empty();
    if (!damaged.keptAs.empty()) {
        const std::string kept = damaged.keptAs.filename().string();
        if (salvaged) {
            const std::string reset = JoinNames(damaged.resetFields);
            SaveNotice::Show("Part of the save was damaged: " + reset +
                             (damaged.resetFields.size() == 1 ? " starts" : " start") +
                             " afresh and the rest is restored. The save was kept as " + kept + ".");
        } else {
            SaveNotice::Show("The save could not be read (" + damaged.reason + "); it was kept as " + kept +
                             " and a new game begins.");
        }
        return;
    }
    // Nothing may replace a save that exists nowhere else.
    refusal_ = "the save " + GameManager::SaveFilePath() +
               (salvaged ? " has damaged fields (" : " could not be used (") + damaged.reason +
               ") and could not be kept aside, so this run leaves it as it is";
    ReportSaveProblem(refusal_);
}

}  // namespace ulvo
