// The version stamp: the "major.minor" line of the version label, and the minor number with two
// check digits that the game stores under the preference "version".
#pragma once

#include <string>
#include <string_view>

namespace ulvo {

class VersionStamp {
public:
    // label: the version label's whole text, "name\nmajor.minor" (further lines are ignored).
    explicit VersionStamp(std::string_view label) : label_(label) {}

    // The second line of the label; empty without one.
    std::string Number() const;
    // Stores minor × 100 + c1 × 10 + c2, where c1 checks the version's digits and c2 those digits,
    // c1 and a draw from 1 to 999, and logs the stored value. A label whose second line is not
    // major.minor stores nothing (a warning).
    void Store() const;

private:
    std::string label_;
};

}  // namespace ulvo
