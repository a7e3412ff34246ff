/*
 * Copies a string view, which need not end in NUL, into a C string the page can read.
 */
#include "platform/web/page_text.h"

#include <cstdlib>
#include <cstring>

namespace ulvo {

char* PageText(std::string_view text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (!copy) return nullptr;
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

}  // namespace ulvo
