// Decimal numbers read from text whole, exactly as std::from_chars reads a double: an optional
// '-', digits with an optional point and exponent, or inf / infinity / nan; no '+', no spaces, no
// hexadecimal. The browser build's standard library has no floating-point from_chars.
#pragma once

#include <string_view>

namespace ulvo {

class DecimalText {
public:
    // The value of the whole of text, correctly rounded, in out; false (out untouched) when text is
    // not such a number or its value lies beyond a double's range.
    static bool Parse(std::string_view text, double& out);
};

}  // namespace ulvo
