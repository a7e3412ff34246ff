// Line-level reading shared by the effect recipe and music score parsers.
#include "recipe_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

namespace ulvo::synth {

// Turns source text into numbered token lines and checks the values in them. SplitLines comes
// first, and its line numbers travel with the tokens into ParseNumber, ParseNumberIn,
// ParseFrequency and ExpectArgs. Those reject bad input by throwing ParseError, whose message
// already begins with "line N: ", so a catcher can show it unchanged. NoteFrequency instead
// returns -1, which lets ParseFrequency go on to try the token as a plain number.
ParseError::ParseError(int lineNumber, const std::string& message)
    : std::runtime_error("line " + std::to_string(lineNumber) + ": " + message), line(lineNumber) {}

std::vector<TextLine> SplitLines(std::string_view text) {
    std::vector<TextLine> lines;
    int number = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        // Blank and comment lines count too, so the numbers in errors match the source text
        // although such lines are dropped below.
        ++number;
        pos = end + 1;
        // A comment starts at a '#' that begins a word, so sharps such as F#5 stay part of their note.
        for (size_t hash = raw.find('#'); hash != std::string_view::npos; hash = raw.find('#', hash + 1)) {
            if (hash == 0 || raw[hash - 1] == ' ' || raw[hash - 1] == '\t') {
                raw = raw.substr(0, hash);
                break;
            }
        }
        TextLine line;
        line.number = number;
        line.indented = !raw.empty() && (raw[0] == ' ' || raw[0] == '\t');
        std::istringstream stream{std::string(raw)};
        for (std::string token; stream >> token;) line.tokens.push_back(token);
        // Each returned line has at least one token, which lets callers read tokens[0] and
        // ExpectArgs subtract the keyword from the count.
        if (!line.tokens.empty()) lines.push_back(std::move(line));
        if (end == text.size()) break;
    }
    return lines;
}

double ParseNumber(const std::string& token, int line, const std::string& what) {
    double value = 0;
    const char* first = token.data();
    const char* last = token.data() + token.size();
    // std::from_chars refuses a leading '+', so "+3" is read from its second character.
    if (first != last && *first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // The pointer test rejects leftovers such as "12ms"; the finite test rejects "inf" and "nan",
    // which from_chars accepts.
    if (ec != std::errc() || ptr != last || !std::isfinite(value)) {
        throw ParseError(line, what + " must be a number, not '" + token + "'");
    }
    return value;
}

double ParseNumberIn(const std::string& token, int line, const std::string& what, double low, double high) {
    double value = ParseNumber(token, line, what);
    if (value < low || value > high) {
        std::ostringstream message;
        message << what << " must lie between " << low << " and " << high << ", not " << token;
        throw ParseError(line, message.str());
    }
    return value;
}

double NoteFrequency(std::string_view token) {
    static constexpr int SEMITONE_OF_LETTER[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (token.size() < 2) return -1;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(token[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int semitone = SEMITONE_OF_LETTER[letter - 'A'];
    size_t pos = 1;
    if (token[pos] == '#') {
        ++semitone;
        ++pos;
    } else if (token[pos] == 'b') {
        --semitone;
        ++pos;
    }
    // The length is tested before the digit is read: "C#" leaves pos at 2, past its end.
    if (pos + 1 != token.size() || !std::isdigit(static_cast<unsigned char>(token[pos]))) return -1;
    int octave = token[pos] - '0';
    // MIDI numbering: C4 = 60, A4 = 69.
    int midi = (octave + 1) * 12 + semitone;
    // For Bb3 the semitone is 11 - 1 = 10 and midi is 4 * 12 + 10 = 58, giving about 233 Hz.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

double ParseFrequency(const std::string& token, int line) {
    double note = NoteFrequency(token);
    // Notes skip the range check, but Cb0 (about 15 Hz) to B#9 (about 16.7 kHz) fit the limits
    // below anyway.
    if (note > 0) return note;
    return ParseNumberIn(token, line, "frequency", 1.0, 20000.0);
}

double DecibelsToGain(double decibels) { return std::pow(10.0, decibels / 20.0); }

void ExpectArgs(const TextLine& line, size_t min, size_t max) {
    size_t count = line.tokens.size() - 1;
    if (count < min || count > max) {
        std::ostringstream message;
        message << "'" << line.tokens[0] << "' takes ";
        if (min == max) {
            message << min;
        } else {
            message << min << " to " << max;
        }
        message << " value" << (max == 1 ? "" : "s") << ", got " << count;
        throw ParseError(line.number, message.str());
    }
}

}  // namespace ulvo::synth
