// GameTemplates: the installed description, kept for the life of the process.
#include "content/game_templates.h"

#include <utility>

namespace ulvo {
namespace {

// A function's static, so that an installation from another file's static initialiser finds it built.
GameTemplates& Stored() {
    static GameTemplates stored;
    return stored;
}

}  // namespace

void GameTemplates::Install(GameTemplates templates) { Stored() = std::move(templates); }

const GameTemplates& GameTemplates::Installed() { return Stored(); }

}  // namespace ulvo
