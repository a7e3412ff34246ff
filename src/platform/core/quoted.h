// Untrusted text (a save file's, a settings file's, a server's) made safe for one log or error line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ulvo {

// text between double quotes, cut after 48 bytes ("..." marks the cut), with every byte that is
// not printable ASCII shown as '?', so that no value can forge a line, move the terminal or
// turn a megabyte of junk into a megabyte of log.
inline std::string Quoted(std::string_view text) {
    constexpr size_t MAX_SHOWN = 48;
    std::string shown = "\"";
    for (size_t i = 0; i < text.size() && i < MAX_SHOWN; ++i) {
        const char c = text[i];
        shown += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    return shown + (text.size() > MAX_SHOWN ? "...\"" : "\"");
}

}  // namespace ulvo
