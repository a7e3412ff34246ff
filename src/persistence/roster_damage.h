// What start-up found wrong with the save's stored rosters, and how what could not be read is kept:
// a copy of the save aside, or, for as long as no copy can be made, the stored codes written back
// unchanged by every save.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "persistence/roster_code.h"

namespace ulvo {

class RosterDamage {
public:
    // Copies the save aside: the name it was kept under, or empty and the reason in why.
    using CopyAside = std::function<std::filesystem::path(std::string& why)>;
    // The copy as the game makes it: the save to the first free name of SAVEDATA.save.undecodable, ...
    static std::filesystem::path CopySaveAside(std::string& why);

    explicit RosterDamage(CopyAside copy = CopySaveAside) : copy_(std::move(copy)) {}

    // Takes the outcome of reading one stored roster, with its code and IV as stored. A damaged
    // one is logged and, before anything can save over it, the save is copied aside (once a run).
    void Note(RosterKind kind, const std::string& code, const std::string& iv, const RosterCode::Decoded& decoded);
    // Asked before a save writes kind's code: true, with code and iv set to what was stored, while
    // that roster was damaged and no copy of the save could be made yet (each call tries again).
    bool HoldBack(RosterKind kind, std::string& code, std::string& iv);
    // Where the save was copied aside; empty while it was not.
    const std::filesystem::path& CopyName() const { return copyName_; }
    // The player's one line about the damaged rosters, with the counts of each; empty when none was.
    std::string Notice() const;

private:
    struct Roster {
        bool damaged = false;
        bool unreadable = false;  // nothing of it decrypted
        size_t restored = 0;
        size_t skipped = 0;
        std::string code, iv;  // as stored, for as long as they are held back
    };
    // Makes the copy when none exists yet; true once one does.
    bool TryCopy();

    CopyAside copy_;
    std::array<Roster, 3> rosters_{};
    std::filesystem::path copyName_;
    bool copyFailed_ = false;
};

}  // namespace ulvo
