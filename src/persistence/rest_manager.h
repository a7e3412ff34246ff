// The game's link to its stored rosters: builds the hero, barrack and artifact codes of the live
// profile and reads them back at start-up, each as a staged task paced over fixed steps.
#pragma once

#include <string>
#include <vector>

#include "persistence/roster_code.h"
#include "persistence/roster_passphrase.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/scene_singleton.h"
#include "platform/task/task.h"

namespace ulvo {

class RestManager : public Component, public SceneSingleton<RestManager> {
    ULVO_COMPONENT(RestManager)
public:
    // The roster passphrase (the setting roster_passphrase; the program sets it).
    std::string rosterPassphrase{DEFAULT_ROSTER_PASSPHRASE};

    static void DescribeFields(FieldList<RestManager>& fields);

    // Build each roster's code into the live profile (heroCode/h_code, barrackCode/b_code,
    // artifactCode/a_code); an empty roster leaves an empty code and the IV as it was.
    Task LocalSaveHero();
    Task LocalSaveBarrack();
    Task LocalSaveArtifact();
    // The three at once, without waiting: for the save when the game closes.
    void EncodeAllNow();

    // Restore each roster from its code; an empty code or IV changes nothing. A code that does not
    // decrypt, or entries that do not read, are reported once per roster and skipped; the save
    // file is then copied aside (SAVEDATA.save.undecodable, ...) before anything can save over it.
    Task DecodeHeroCode(std::string code, std::string iv);
    Task DecodeBarrackCode(std::string code, std::string iv);
    Task DecodeArtifactCode(std::string code, std::string iv);

    // Where the save was copied aside because a roster could not be read; empty when it was not.
    const std::string& UndecodableCopy() const { return undecodableCopy_; }

    // The entries of each live roster, in the codes' order; public for tests and the tool.
    static std::vector<RosterCodeEntry> HeroEntries();
    static std::vector<RosterCodeEntry> BarrackEntries();
    static std::vector<RosterCodeEntry> ArtifactEntries();

private:
    // Encrypts entries into the code and IV members; false (logged) when the cipher fails.
    bool Store(const std::vector<RosterCodeEntry>& entries, std::string& code, std::string& iv) const;
    // The entries of a stored code, or nothing (reported, the save copied aside) when it does not
    // decrypt; entries that do not read are reported and left out.
    std::optional<std::vector<RosterCodeEntry>> Read(const std::string& code, const std::string& iv, RosterKind kind,
                                                     const char* roster);
    void KeepUndecodableSave(const std::string& roster, const std::string& why);

    std::string undecodableCopy_;
};

}  // namespace ulvo
