#include "battle/save_reporter.h"

#include "battle/game_manager.h"
#include "persistence/serialization_manager.h"
#include "ui/save_notice.h"
#include "util/l_logger.h"

namespace ulvo {

void SaveReporter::ReportSaveProblem(const std::string& reason) {
    LLogger::WarnAlways("Cannot save the progress to " + GameManager::SaveFilePath() + ": " + reason);
    TellPlayerOnce("Progress cannot be saved: " + reason);
}

void SaveReporter::HandleDamagedSave(const DamagedSave& damaged) {
    if (!damaged.keptAs.empty()) {
        TellPlayerOnce("The save could not be read (" + damaged.reason + "); it was kept as " +
                       damaged.keptAs.filename().string() + " and a new game begins.");
        return;
    }
    // Nothing may replace a save that exists nowhere else.
    refusal_ = "the save " + GameManager::SaveFilePath() + " could not be used (" + damaged.reason +
               ") nor kept aside, so this run leaves it as it is";
    ReportSaveProblem(refusal_);
}

void SaveReporter::TellPlayerOnce(const std::string& text) {
    if (toldPlayer_) return;
    toldPlayer_ = true;
    SaveNotice::Show(text);
}

}  // namespace ulvo
