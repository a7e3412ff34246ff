// Reads date-and-time texts of the form year-month-day "T" hour:minute:second.
#pragma once

#include <string_view>

namespace ulvo {

// A calendar date and time of day, to the second. The default value (1-01-01 00:00:00) is the
// empty date-time.
struct DateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    constexpr bool operator==(const DateTime&) const = default;
};

class DateParser {
public:
    // The three "-"-separated numbers before the first "T". A missing or unreadable number is 0.
    static void DTParse(std::string_view s, int& year, int& month, int& day);
    // The date as above, then the three ":"-separated numbers after the first "T", cut at the first
    // "." (a fraction of seconds and any zone letter after it are dropped). Unreadable numbers are 0.
    static void DTParse(std::string_view s, int& year, int& month, int& day, int& hour, int& minute, int& second);
    // The date-time of s; the empty date-time when s is empty, a number is unreadable or the six
    // numbers do not make a real date and time.
    static DateTime DTParse(std::string_view s);
};

}  // namespace ulvo
