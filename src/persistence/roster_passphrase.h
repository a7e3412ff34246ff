// The passphrase of the roster codes: a setting (roster_passphrase in ulvo.toml, --roster-passphrase),
// and the value the game ships with. Codes made under one passphrase decode only with it.
#pragma once

#include <string_view>

namespace ulvo {

inline constexpr std::string_view DEFAULT_ROSTER_PASSPHRASE =
    "ojKWCOORi7limbYvLUNhKWc_DivhBF3uL5fdOmBsVNXTADVNc31O8uAfmPRuPh0jp_h6Ad8kJ8m0XqQcdSJ6NOP7_"
    "Q9TI8p1diABpzI345q525CBVCuOx_pHv9mJIt";

}  // namespace ulvo
