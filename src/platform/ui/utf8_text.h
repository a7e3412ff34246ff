// Editing well-formed UTF-8 text by whole characters, as text fields type it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ulvo {

class Utf8Text {
public:
    // The number of characters (code points) of well-formed text.
    static size_t Length(std::string_view text);
    // Appends as many whole characters of more as keep text within limit characters (0: no limit).
    static void AppendWithin(std::string& text, std::string_view more, int limit);
    // Erases the last character; nothing for empty text.
    static void EraseLastCharacter(std::string& text);
};

}  // namespace ulvo
