// The health of a SQLite database file, checked and kept with SQLite itself: PRAGMA quick_check,
// and copies made with the online backup API while the server runs.
#pragma once

#include <filesystem>
#include <string>

namespace ulvo::server {

class SqliteHealth {
public:
    // What quick_check (or opening the file) says of a database.
    struct Verdict {
        bool damaged = false;  // SQLite found it malformed, or it is no database at all
        std::string problem;   // what SQLite said: the damage, or an error that tells nothing of it
    };
    // Checks the database at file. A missing file, or one that cannot be opened for a reason
    // other than damage (a folder in its way, no permission), is not damaged.
    static Verdict Check(const std::filesystem::path& file);
    // Copies the database at from into to through the online backup API, while others go on
    // writing it: into a file beside to, checked, then renamed over it, so that to always holds
    // a whole, sound copy. False, with the reason in why, when any of it fails (to is left as it was).
    static bool Backup(const std::filesystem::path& from, const std::filesystem::path& to, std::string& why);
};

}  // namespace ulvo::server
