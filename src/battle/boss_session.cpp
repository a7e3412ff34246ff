/*
 * Converts a boss session to and from its exact upper-case name; an unknown name leaves the output
 * untouched, and a value outside the enum prints as "AUTO".
 */
#include "battle/boss_session.h"

namespace ulvo {

bool ParseEnumName(std::string_view name, BossSession& out) {
    if (name == "AUTO") out = BossSession::AUTO;
    else if (name == "WAIT") out = BossSession::WAIT;
    else if (name == "ON_FIGHT") out = BossSession::ON_FIGHT;
    else return false;
    return true;
}

std::string_view ToString(BossSession session) {
    switch (session) {
        case BossSession::WAIT: return "WAIT";
        case BossSession::ON_FIGHT: return "ON_FIGHT";
        case BossSession::AUTO: break;
    }
    return "AUTO";
}

}  // namespace ulvo
