// Date-time texts: split at the first "T" and "." only, fields split at every separator.
#include "util/date_parser.h"

#include <charconv>
#include <optional>

namespace ulvo {
namespace {

// The index-th field of text split at sep, or nothing when the text has fewer fields.
std::optional<std::string_view> Field(std::string_view text, char sep, int index) {
    for (; index > 0; --index) {
        const size_t at = text.find(sep);
        if (at == std::string_view::npos) return std::nullopt;
        text.remove_prefix(at + 1);
    }
    return text.substr(0, text.find(sep));
}

// The whole field as a decimal integer, or nothing.
std::optional<int> Number(std::optional<std::string_view> field) {
    if (!field || field->empty()) return std::nullopt;
    int value = 0;
    const char* end = field->data() + field->size();
    const auto [ptr, ec] = std::from_chars(field->data(), end, value);
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

std::string_view DatePart(std::string_view s) { return s.substr(0, s.find('T')); }

std::string_view TimePart(std::string_view s) {
    const size_t t = s.find('T');
    if (t == std::string_view::npos) return {};
    const std::string_view time = s.substr(t + 1);
    return time.substr(0, time.find('.'));
}

// Reads three separated numbers; true when all three are readable. Unreadable ones are 0.
bool ReadThree(std::string_view text, char sep, int& a, int& b, int& c) {
    int* out[3] = {&a, &b, &c};
    bool all = true;
    for (int i = 0; i < 3; ++i) {
        const std::optional<int> n = Number(Field(text, sep, i));
        *out[i] = n.value_or(0);
        all = all && n.has_value();
    }
    return all;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysIn(int year, int month) {
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : DAYS[month - 1];
}

bool IsReal(const DateTime& d) {
    if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12) return false;
    if (d.day < 1 || d.day > DaysIn(d.year, d.month)) return false;
    return d.hour >= 0 && d.hour < 24 && d.minute >= 0 && d.minute < 60 && d.second >= 0 && d.second < 60;
}

}  // namespace

void DateParser::DTParse(std::string_view s, int& year, int& month, int& day) {
    ReadThree(DatePart(s), '-', year, month, day);
}

void DateParser::DTParse(std::string_view s, int& year, int& month, int& day, int& hour, int& minute, int& second) {
    ReadThree(DatePart(s), '-', year, month, day);
    ReadThree(TimePart(s), ':', hour, minute, second);
}

DateTime DateParser::DTParse(std::string_view s) {
    if (s.empty()) return {};
    DateTime d;
    const bool date = ReadThree(DatePart(s), '-', d.year, d.month, d.day);
    const bool time = ReadThree(TimePart(s), ':', d.hour, d.minute, d.second);
    if (!date || !time || !IsReal(d)) return {};
    return d;
}

}  // namespace ulvo
