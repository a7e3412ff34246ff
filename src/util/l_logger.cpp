/*
 * Builds the prefix for typed messages: type "shop" with level "DEBUG" gives "[L >> SHOP >>
 * DEBUG]: ".
 */
#include "util/l_logger.h"

#include <cctype>

namespace ulvo {

std::string LLogger::Tagged(std::string_view type, std::string_view level) {
    std::string text = "[L >> ";
    // toupper is undefined for negative values, hence the unsigned cast.
    for (char c : type) text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    text += " >> ";
    text += level;
    text += "]: ";
    return text;
}

}  // namespace ulvo
