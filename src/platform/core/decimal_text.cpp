#include "platform/core/decimal_text.h"

#include <cctype>
#include <limits>
#include <locale>
#include <optional>
#include <sstream>
#include <string>

namespace ulvo {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of text (its sign taken off) when it is inf, infinity or nan, in any letter case.
std::optional<double> Special(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "inf" || lower == "infinity") return std::numeric_limits<double>::infinity();
    if (lower == "nan") return std::numeric_limits<double>::quiet_NaN();
    return std::nullopt;
}

// True when text (its sign taken off) is digits with an optional point and an optional exponent.
bool IsPlainDecimal(std::string_view text) {
    size_t i = 0, digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == text.size();
}

}  // namespace

bool DecimalText::Parse(std::string_view text, double& out) {
    const bool negative = text.starts_with('-');
    const std::string_view unsignedText = negative ? text.substr(1) : text;
    if (const std::optional<double> special = Special(unsignedText)) {
        out = negative ? -*special : *special;
        return true;
    }
    if (!IsPlainDecimal(unsignedText)) return false;
    // The stream reads in the "C" locale whatever the process's is, and fails beyond the range.
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) return false;
    out = value;
    return true;
}

}  // namespace ulvo
