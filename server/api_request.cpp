/*
 * Finds a request header by name, folding only the letters A to Z, so the outcome does not depend
 * on the locale.
 */
#include "server/api_request.h"

#include <algorithm>

namespace ulvo::server {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string_view HeaderValue(const ApiHeaders& headers, std::string_view name) {
    for (const auto& [field, value] : headers) {
        if (field.size() == name.size() &&
            std::equal(field.begin(), field.end(), name.begin(), [](char a, char b) { return Lower(a) == Lower(b); })) {
            // The view points into headers and must not outlive them.
            return value;
        }
    }
    return {};
}

}  // namespace ulvo::server
