// The local save file: "/saves/" + name + ".save" under the persistent data folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "model/player_profile.h"
#include "persistence/binary_formatter.h"

namespace ulvo {

class SerializationManager {
public:
    // The one save name the game uses.
    static constexpr std::string_view SAVE_NAME = "SAVEDATA";
    // Appended to an unreadable save's path for the copy kept aside.
    static constexpr std::string_view BAD_SUFFIX = ".bad";

    // The persistent data folder + "/saves".
    static std::filesystem::path SavesFolder();
    // The persistent data folder + "/saves/" + name + ".save".
    static std::filesystem::path SavePath(std::string_view name = SAVE_NAME);

    // Writes profile as the save called name, creating the folder when missing. The new file is
    // written beside the old one, flushed and renamed over it, so a crash leaves either the
    // previous save or the new one. False on any failure (the previous save is then untouched).
    static bool Save(std::string_view name, const PlayerProfile& profile);
    // The profile in the file at path. Nothing, silently, when no file is there. An unreadable
    // file logs "Failed to load file at " + path, is copied aside as path + ".bad" and gives nothing.
    static std::optional<PlayerProfile> Load(const std::filesystem::path& path);
    // Deletes the file at path when it exists; false only when the deletion fails.
    static bool Delete(const std::filesystem::path& path);
    // A fresh serializer, as Save and Load use.
    static BinaryFormatter GetBinaryFormatter();
};

}  // namespace ulvo
