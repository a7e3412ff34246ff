// When and how the profile is kept: loaded at start-up, saved every AUTOSAVE_INTERVAL seconds
// (to the save file or the server), after every transaction, at a prestige and on quit. Its tasks
// are hosted by the GameManager whose fields it reads.
#pragma once

#include "battle/save_reporter.h"
#include "platform/task/task.h"

namespace ulvo {

class GameManager;

class SaveSchedule {
public:
    // Counts dt seconds towards the next periodic save, and starts it when it is due.
    void CountDown(GameManager& game, float dt);
    // Start-up: the profile from the save file when local saving is on and it holds one, a
    // fresh profile otherwise; a save that cannot be used or written is reported at once.
    void LoadProfile(GameManager& game);
    // The periodic save: the rosters encoded and the profile written, or the progress sent to
    // the server once the player has logged in.
    Task ie_SaveProfile(GameManager& game);
    // Writes the profile now, when local saving is on and start-up has loaded it; with local
    // saving off, whether the closing sync (Closing) reached the server with everything. False
    // when that save failed, with a warning in the log.
    bool SaveBeforeQuit(GameManager& game);
    // The save after a transaction: written now when local saving is on and start-up has restored
    // the rosters. False when that save failed.
    bool SaveNow(GameManager& game);
    // While the program closes with local saving off: the first call sends the outbox and the
    // chain with a "Saving…" notice on screen; true until they are done or CLOSING_SECONDS of real
    // time have passed.
    bool Closing(GameManager& game);
    // Prestige: the reset run is written at once, heroes' levels included, with local saving on.
    void SaveAfterReset(GameManager& game);

private:
    // Copies the live levels into the profile and writes the save. A failure is always logged
    // with the path and the reason, and told on screen once per run.
    bool WriteSave(GameManager& game);
    // The three roster codes rebuilt at once from the live rosters, once start-up restored them.
    static void EncodeRostersNow();
    static void CopyLiveLevelsIntoProfile(GameManager& game);

    SaveReporter reporter_;
    // The real time the closing began at; negative before.
    double closingSince_ = -1;
};

}  // namespace ulvo
