// An amount's text and value.
#include "numbers/parsed_amount.h"

namespace ulvo {

// Remembers one text with its value; Of and Keep overwrite that same pair, so a reference Of
// returned changes with it.
const BigInteger& ParsedAmount::Of(std::string_view text) {
    if (parsed_ && text == text_) return value_;
    value_ = BigInteger::TryParse(text).value_or(BigInteger(0));
    // Text that failed to parse is stored too, so repeating it returns 0 without another attempt.
    text_.assign(text);
    parsed_ = true;
    return value_;
}

void ParsedAmount::Keep(std::string_view text, const BigInteger& value) {
    value_ = value;
    text_.assign(text);
    parsed_ = true;
}

}  // namespace ulvo
