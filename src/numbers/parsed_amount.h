// A decimal amount's text together with its value, parsed again only when the text changes.
#pragma once

#include <string>
#include <string_view>

#include "numbers/big_integer.h"

namespace ulvo {

// Amounts are kept as decimal text (the save's form) and read as numbers wherever they are
// compared or shown. Parsing costs about the square of the digit count's logarithm times the
// count, while telling that a text has not changed costs one comparison: so a reader keeps one
// of these beside the text it reads. Not thread-safe.
class ParsedAmount {
public:
    // The value of text, 0 when it is not a decimal integer; parses only when text differs from the
    // text of the last call.
    const BigInteger& Of(std::string_view text);
    // Takes value as the value of text, which its writer formatted from it: no parse at the next Of.
    void Keep(std::string_view text, const BigInteger& value);
    // The text and value of the last Of or Keep.
    const std::string& Text() const { return text_; }
    const BigInteger& Value() const { return value_; }

private:
    std::string text_;
    BigInteger value_;
    bool parsed_ = false;
};

}  // namespace ulvo
