// The local save file: "/saves/" + name + ".save" under the persistent data folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/player_profile.h"
#include "persistence/binary_formatter.h"

namespace ulvo {

// A save file that was there but could not be used whole, and what became of it.
struct DamagedSave {
    std::string reason;            // what was wrong; content from the file is quoted and cut
    std::filesystem::path keptAs;  // where it was kept aside; empty when that failed (or it is no file)
    // The fields that took their starting values while the rest was restored; empty when the file
    // could not be read at all.
    std::vector<std::string> resetFields;
};

class SerializationManager {
public:
    // The one save name the game uses.
    static constexpr std::string_view SAVE_NAME = "SAVEDATA";
    // Appended to an unreadable save's path for the copy kept aside: ".bad", then ".bad.1", ...
    static constexpr std::string_view BAD_SUFFIX = ".bad";
    // Appended to a save whose roster codes could not be read, for the copy kept aside.
    static constexpr std::string_view UNDECODABLE_SUFFIX = ".undecodable";

    // The persistent data folder + "/saves".
    static std::filesystem::path SavesFolder();
    // The persistent data folder + "/saves/" + name + ".save".
    static std::filesystem::path SavePath(std::string_view name = SAVE_NAME);

    // Writes profile as the save called name, creating the folder when missing. The new file is
    // written beside the old one, flushed and renamed over it, so a crash leaves either the
    // previous save or the new one. False on any failure (the previous save is then untouched),
    // with reason, when given, saying what failed and why.
    static bool Save(std::string_view name, const PlayerProfile& profile, std::string* reason = nullptr);
    // Removes what writers killed between creating their temporary file and renaming it left in
    // the saves folder (".SAVEDATA.save.XXXXXX"). Only for the one game that holds the data
    // folder, at start-up: another game's file in flight has the same name.
    static void SweepDebris();
    // True when a save could be written now: the saves folder exists or can be made, and a file
    // can be created in it (created and removed at once). Else false and, when given, the reason.
    static bool CanSave(std::string* reason = nullptr);
    // The profile in the file at path. Nothing, silently, when no file is there. A file that
    // cannot be read (unreadable, too large, not in the format) logs "Failed to load file at " +
    // path and gives nothing. A readable one with fields that fail ProfileCheck gives the profile
    // with those fields at their starting values (ProfileCheck::Salvage) and a warning naming
    // them. Either kind of damaged file is kept aside under the first free name of path + ".bad",
    // ".bad.1", ... (renamed when it cannot even be read, else copied, the file staying until the
    // next save) and, when damaged is given, fills it.
    static std::optional<PlayerProfile> Load(const std::filesystem::path& path, DamagedSave* damaged = nullptr);
    // Copies the file at path to the first free name of path + suffix, then path + suffix + ".1",
    // ... (never replacing an earlier copy). The name used, or empty and, when given, why not.
    static std::filesystem::path KeepCopyAside(const std::filesystem::path& path, std::string_view suffix,
                                               std::string* why = nullptr);
    // Deletes the file at path when it exists; false only when the deletion fails.
    static bool Delete(const std::filesystem::path& path);
    // A fresh serializer, as Save and Load use.
    static BinaryFormatter GetBinaryFormatter();
};

}  // namespace ulvo
