/*
 * Packs a minor version number and two check digits into one stored integer. Store takes its text
 * from Number and validates it before computing or writing, so a rejected label leaves the
 * preference untouched. The second digit depends on a random draw, so storing the same version
 * twice can give different values.
 */
#include "ui/version_stamp.h"

#include <charconv>

#include "persistence/preference_keys.h"
#include "platform/core/random.h"
#include "platform/store/preference_store.h"
#include "util/check_digit_extension.h"
#include "util/l_logger.h"

namespace ulvo {

std::string VersionStamp::Number() const {
    const size_t lineFeed = label_.find('\n');
    if (lineFeed == std::string::npos) return {};
    const size_t next = label_.find('\n', lineFeed + 1);
    return label_.substr(lineFeed + 1, next == std::string::npos ? std::string::npos : next - lineFeed - 1);
}

void VersionStamp::Store() const {
    const std::string number = Number();
    const size_t dot = number.find('.');
    int minor = 0;
    const std::string_view minorText =
        dot == std::string::npos ? std::string_view{} : std::string_view(number).substr(dot + 1);
    const auto [end, error] = std::from_chars(minorText.data(), minorText.data() + minorText.size(), minor);
    const std::string digits = number.substr(0, dot) + std::string(minorText);
    // In "1.2.3" parsing stops at the second dot, short of the end; "1.-5" parses as -5 but fails
    // the digit scan.
    if (dot == std::string::npos || error != std::errc{} || end != minorText.data() + minorText.size() ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        LLogger::W("The version label has no major.minor number on its second line");
        return;
    }
    const std::string c1 = CheckDigitExtension::CheckDigit(digits);
    const std::string c2 = CheckDigitExtension::CheckDigit(digits + c1 + std::to_string(Random::Range(1, 1000)));
    PreferenceStore& preferences = PreferenceStore::Default();
    // For "1.27" the digits are 127, whose check digit is 1; if c2 comes out as 4, the stored
    // value is 2700 + 10 + 4 = 2714.
    preferences.SetInt(PreferenceKeys::VERSION, minor * 100 + (c1[0] - '0') * 10 + (c2[0] - '0'));
    LLogger::D("Version Checking Digits: " + std::to_string(preferences.GetInt(PreferenceKeys::VERSION)));
}

}  // namespace ulvo
