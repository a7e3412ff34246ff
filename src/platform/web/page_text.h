// Text handed to the page's JavaScript: a NUL-terminated copy from malloc, which page.js frees.
#pragma once

#include <string_view>

namespace ulvo {

// The copy; null when memory ran out.
char* PageText(std::string_view text);

}  // namespace ulvo
