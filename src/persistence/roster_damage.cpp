// The damaged rosters of the save: their log lines, the copy aside and the player's notice.
#include "persistence/roster_damage.h"

#include <fmt/format.h>

#include "persistence/serialization_manager.h"
#include "util/l_logger.h"

namespace ulvo {
namespace {

// Hero is 0, Barrack 1 and Artifact 2. Both name tables and rosters_ follow this order, so a new
// or moved kind has to change in all of them together.
size_t IndexOf(RosterKind kind) { return static_cast<size_t>(kind); }

// How the log names a roster, and how the player's notice does.
constexpr const char* LOG_NAMES[] = {"hero", "barrack", "artifact"};
constexpr const char* SHOWN_NAMES[] = {"heroes", "barracks cards", "artifacts"};

}  // namespace

std::filesystem::path RosterDamage::CopySaveAside(std::string& why) {
    return SerializationManager::KeepCopyAside(SerializationManager::SavePath(),
                                               SerializationManager::UNDECODABLE_SUFFIX, &why);
}

void RosterDamage::Note(RosterKind kind, const std::string& code, const std::string& iv,
                        const RosterCode::Decoded& decoded) {
    if (!decoded.Damaged()) return;
    Roster& roster = rosters_[IndexOf(kind)];
    roster.damaged = true;
    roster.unreadable = !decoded.error.empty();
    // Decode returns no entries along with an error, so an unreadable roster counts zero restored
    // and zero skipped.
    roster.restored = decoded.entries.size();
    roster.skipped = decoded.problems.size();
    const char* name = LOG_NAMES[IndexOf(kind)];
    if (roster.unreadable)
        LLogger::ErrorAlways(fmt::format("The stored {} roster cannot be read ({}); none of its entries is restored",
                                         name, decoded.error));
    else
        LLogger::ErrorAlways(
            fmt::format("The stored {} roster cannot be read whole: {} restored, {} skipped "
                        "(the first: {})",
                        name, roster.restored, roster.skipped, decoded.problems.front()));
    // The stored code and IV are held only when the copy fails; once a copy exists, HoldBack
    // answers false and has no use for them.
    if (!TryCopy()) {
        roster.code = code;
        roster.iv = iv;
    }
}

bool RosterDamage::TryCopy() {
    // The name doubles as the mark that the copy is done, so a second damaged roster makes no
    // second copy.
    if (!copyName_.empty()) return true;
    std::string why;
    copyName_ = copy_(why);
    if (copyName_.empty()) {
        // Said once: the saves that follow try again quietly.
        if (!copyFailed_)
            LLogger::WarnAlways("The save with the unreadable roster could not be copied aside (" + why +
                                "); its stored rosters are written back unchanged until a copy can be made");
        copyFailed_ = true;
        return false;
    }
    LLogger::WarnAlways("The save with the unreadable roster is kept as " + copyName_.string());
    // One copy serves all the rosters, so every held code is released at once, whichever roster
    // prompted the attempt.
    for (Roster& roster : rosters_) {
        roster.code.clear();
        roster.iv.clear();
    }
    return true;
}

bool RosterDamage::HoldBack(RosterKind kind, std::string& code, std::string& iv) {
    Roster& roster = rosters_[IndexOf(kind)];
    // An undamaged roster returns before any copy is tried. For a damaged one, a copy that
    // succeeds now ends the hold at once, and this very save may write its own code.
    if (!roster.damaged || TryCopy()) return false;
    code = roster.code;
    iv = roster.iv;
    return true;
}

// With two damaged rosters the middle part reads "heroes: 4 restored, 1 skipped; artifacts: none
// could be read".
std::string RosterDamage::Notice() const {
    std::string parts;
    for (size_t i = 0; i < rosters_.size(); ++i) {
        const Roster& roster = rosters_[i];
        if (!roster.damaged) continue;
        if (!parts.empty()) parts += "; ";
        parts += roster.unreadable
                     ? fmt::format("{}: none could be read", SHOWN_NAMES[i])
                     : fmt::format("{}: {} restored, {} skipped", SHOWN_NAMES[i], roster.restored, roster.skipped);
    }
    if (parts.empty()) return {};
    // This reflects the moment of the call: after a later HoldBack has managed the copy, the same
    // notice names it.
    const std::string fate = copyName_.empty()
                                 ? "No copy of the save could be made; the damaged rosters are kept in it unchanged."
                                 : "A copy of the save was kept as " + copyName_.filename().string() + ".";
    return "The save's rosters were damaged: " + parts + ". " + fate;
}

}  // namespace ulvo
