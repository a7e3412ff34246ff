// Line-level reading shared by the effect recipe and music score parsers: tokens, numbers, note names.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ulvo::synth {

// A malformed recipe or score line; `line` is 1-based.
class ParseError : public std::runtime_error {
public:
    ParseError(int line, const std::string& message);
    int line;
};

// One source line split into whitespace-separated tokens, with any comment (a word starting with `#`)
// removed.
struct TextLine {
    int number = 0;
    bool indented = false;
    std::vector<std::string> tokens;
};

// Splits text into its non-empty lines of tokens.
std::vector<TextLine> SplitLines(std::string_view text);

// Parses a decimal number; throws ParseError naming `what` when the token is not one.
double ParseNumber(const std::string& token, int line, const std::string& what);

// Parses a number and checks it lies in [low, high].
double ParseNumberIn(const std::string& token, int line, const std::string& what, double low, double high);

// Frequency in Hz of a note name such as "A4", "C#5" or "Eb3" (A4 = 440 Hz); negative when not a note name.
double NoteFrequency(std::string_view token);

// Parses a frequency given either in Hz ("440") or as a note name ("A4").
double ParseFrequency(const std::string& token, int line);

// Converts decibels to a linear amplitude factor.
double DecibelsToGain(double decibels);

// Throws unless the line has between min and max tokens after its keyword.
void ExpectArgs(const TextLine& line, size_t min, size_t max);

}  // namespace ulvo::synth
