// Parsing of music scores. Sections: header keywords, instrument blocks, pattern blocks, track blocks,
// checks.
#include "music_score.h"

#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "recipe_text.h"
#include "voice_syntax.h"

namespace ulvo::synth {
namespace {

// Parses a text score line by line into a MusicScore and stops at the first mistake. A top-level
// keyword closes the current block, then sets a score-wide value or opens an instrument, pattern
// or track; other lines belong to the open block. Patterns keep note times relative to their own
// start, and tracks copy those notes to a running offset. Instruments and patterns must therefore
// be defined before a track names them. Track lengths are compared with the header once all lines
// are read.
constexpr double MAX_SECONDS = 600.0;

// `lengthBeats` is both the total so far and the start of the next step. `stepBeats` is fixed when
// the pattern opens.
struct Pattern {
    std::vector<ScoreNote> notes;
    double lengthBeats = 0;
    double stepBeats = 0.5;
    bool lastIsNote = false;  // whether a hold may extend the last note
};

enum class Block { None, Instrument, Pattern, Track };

// A word missing from this set is treated as a line of the open block, so a new top-level keyword
// must be added here as well as handled in ParseLine.
const std::set<std::string>& TopKeywords() {
    static const std::set<std::string> KEYWORDS = {"tempo", "meter",  "grid", "bars",    "loop",       "peak",
                                                   "key",   "reverb", "echo", "pattern", "instrument", "track"};
    return KEYWORDS;
}

// Splits "token*N" into the token and its count.
std::pair<std::string, int> Repetition(const std::string& token, int line) {
    // "C4*3" gives "C4" and 3. A token that starts with its only star is returned whole, so the
    // name part is not empty.
    size_t star = token.rfind('*');
    if (star == std::string::npos || star == 0) return {token, 1};
    double count = ParseNumberIn(token.substr(star + 1), line, "repeat count", 1, 256);
    // A count such as 2.5 is refused rather than cut to 2.
    if (count != std::floor(count)) throw ParseError(line, "repeat count must be whole: '" + token + "'");
    return {token.substr(0, star), static_cast<int>(count)};
}

// Serves one text per instance, because Parse moves the finished score out.
class ScoreParser {
public:
    MusicScore Parse(std::string_view text) {
        for (const TextLine& line : SplitLines(text)) ParseLine(line);
        Check();
        return std::move(score_);
    }

private:
    void ParseLine(const TextLine& line) {
        const std::string& key = line.tokens[0];
        if (TopKeywords().count(key) == 0) {
            ParseBlockLine(line);
            return;
        }
        // Header and effect lines close the block too: after "reverb 0.2", a "pan" line no longer
        // reaches the instrument above it.
        block_ = Block::None;
        if (ApplyEffectProperty(score_.effects, line)) return;
        if (key == "instrument") return StartInstrument(line);
        if (key == "pattern") return StartPattern(line);
        if (key == "track") return StartTrack(line);
        ParseHeader(line);
    }

    void ParseHeader(const TextLine& line) {
        const std::string& key = line.tokens[0];
        if (key == "key") {
            ExpectArgs(line, 2, 2);
            // Octave 4 is added only to let the note parser judge the tonic; the frequency itself
            // is dropped. The second word is stored as written, without a check.
            if (NoteFrequency(line.tokens[1] + "4") < 0) {
                throw ParseError(line.number, "key needs a tonic such as D or F#, not '" + line.tokens[1] + "'");
            }
            score_.key = line.tokens[1] + " " + line.tokens[2];
            return;
        }
        if (key == "loop") {
            ExpectArgs(line, 1, 1);
            if (line.tokens[1] != "on" && line.tokens[1] != "off") {
                throw ParseError(line.number, "loop is 'on' or 'off', not '" + line.tokens[1] + "'");
            }
            score_.loop = line.tokens[1] == "on";
            return;
        }
        ExpectArgs(line, 1, 1);
        // A pattern takes its grid when it opens, so a later "grid" would not reach it. The key,
        // loop and effect lines are handled before this check and may come later.
        if (!score_.instruments.empty() || !patterns_.empty()) {
            throw ParseError(line.number, "'" + key + "' belongs in the header, before instruments and patterns");
        }
        const std::string& value = line.tokens[1];
        if (key == "tempo") score_.tempo = ParseNumberIn(value, line.number, "tempo", 20, 400);
        if (key == "meter") score_.beatsPerBar = static_cast<int>(ParseNumberIn(value, line.number, "meter", 1, 16));
        if (key == "grid") score_.stepsPerBeat = ParseNumberIn(value, line.number, "grid", 1, 16);
        if (key == "bars") score_.bars = static_cast<int>(ParseNumberIn(value, line.number, "bars", 1, 512));
        if (key == "peak") score_.peakDb = ParseNumberIn(value, line.number, "peak (dBFS)", -40.0, -1.0);
    }

    void ParseBlockLine(const TextLine& line) {
        switch (block_) {
            case Block::Instrument: return ParseInstrumentLine(line);
            case Block::Pattern: return ParsePatternLine(line);
            case Block::Track: return ParseTrackLine(line, 0);
            case Block::None: throw ParseError(line.number, "unknown keyword '" + line.tokens[0] + "'");
        }
    }

    // ---- instruments

    void StartInstrument(const TextLine& line) {
        ExpectArgs(line, 1, 1);
        const std::string& name = line.tokens[1];
        if (instrumentIndex_.count(name)) throw ParseError(line.number, "instrument '" + name + "' defined twice");
        // Taken before the push, so it is the index this instrument is about to get.
        instrumentIndex_[name] = score_.instruments.size();
        Instrument instrument;
        instrument.name = name;
        // The first voice exists from the start, so voice properties may follow at once; a "voice"
        // line is needed only for further ones.
        instrument.voices.emplace_back();
        // Instruments start 16 apart, at 1, 17, 33, and their voices count up by one. Up to
        // sixteen voices per instrument therefore keep their seeds distinct.
        instrument.voices.back().seed = static_cast<uint32_t>(score_.instruments.size() * 16 + 1);
        score_.instruments.push_back(instrument);
        block_ = Block::Instrument;
    }

    void ParseInstrumentLine(const TextLine& line) {
        Instrument& instrument = score_.instruments.back();
        const std::string& key = line.tokens[0];
        // Voice properties after this line go to the new voice, as they are applied to the last
        // one. Pan, level and legato belong to the whole instrument wherever they stand.
        if (key == "voice") {
            ExpectArgs(line, 0, 1);
            VoiceSpec voice;
            voice.seed = instrument.voices.back().seed + 1;
            instrument.voices.push_back(voice);
        } else if (key == "pan") {
            ExpectArgs(line, 1, 1);
            instrument.pan = ParseNumberIn(line.tokens[1], line.number, "pan", -1, 1);
        } else if (key == "level") {
            ExpectArgs(line, 1, 1);
            instrument.level = DecibelsToGain(ParseNumberIn(line.tokens[1], line.number, "level (dB)", -96, 24));
        } else if (key == "legato") {
            ExpectArgs(line, 1, 1);
            instrument.legato = ParseNumberIn(line.tokens[1], line.number, "legato", 0.05, 1.5);
        } else if (!ApplyVoiceProperty(instrument.voices.back(), line)) {
            throw ParseError(line.number, "unknown instrument keyword '" + key + "'");
        }
    }

    // ---- patterns

    void StartPattern(const TextLine& line) {
        if (line.tokens.size() != 2 && !(line.tokens.size() == 4 && line.tokens[2] == "grid")) {
            throw ParseError(line.number, "write 'pattern <name>' or 'pattern <name> grid <steps per beat>'");
        }
        const std::string& name = line.tokens[1];
        if (patterns_.count(name)) throw ParseError(line.number, "pattern '" + name + "' defined twice");
        // A grid given on the pattern line replaces the score's for this pattern only; grid 4
        // makes each step 0.25 beats.
        double grid = score_.stepsPerBeat;
        if (line.tokens.size() == 4) grid = ParseNumberIn(line.tokens[3], line.number, "grid", 1, 16);
        Pattern& pattern = patterns_[name];
        pattern.stepBeats = 1.0 / grid;
        // The pointer stays valid as more patterns are added, because std::map does not move its
        // elements.
        current_ = &pattern;
        block_ = Block::Pattern;
    }

    void ParsePatternLine(const TextLine& line) {
        for (const std::string& written : line.tokens) {
            // Bar lines are for the reader; their position is not checked.
            if (written == "|") continue;
            auto [token, count] = Repetition(written, line.number);
            // Repeats act as if the token were written out: "C4*2" strikes twice, and "-*3" holds
            // for three more steps.
            for (int i = 0; i < count; ++i) ParseStep(token, line.number);
        }
    }

    // With half-beat steps, "C4 - . E4" puts C4 at beat 0 for 1 beat and E4 at beat 1.5, and the
    // pattern lasts 2 beats.
    void ParseStep(const std::string& token, int line) {
        Pattern& p = *current_;
        if (token == ".") {
            p.lastIsNote = false;
        } else if (token == "-") {
            // The flag is also false at the start of a pattern, so back() is not reached while
            // there are no notes.
            if (!p.lastIsNote) throw ParseError(line, "'-' holds a note, but no note comes before it");
            p.notes.back().lengthBeats += p.stepBeats;
        } else {
            ScoreNote note = ParseNoteToken(token, line);
            note.beat = p.lengthBeats;
            note.lengthBeats = p.stepBeats;
            p.notes.push_back(note);
            p.lastIsNote = true;
        }
        p.lengthBeats += p.stepBeats;
    }

    static ScoreNote ParseNoteToken(std::string token, int line) {
        ScoreNote note;
        // A hit sets only the velocity and leaves the pitch list empty.
        if (token == "x" || token == "X" || token == "o") {
            note.velocity = token == "X" ? 1.0 : token == "x" ? 0.8 : 0.45;
            return note;
        }
        // The mark stands after the whole chord, so "C4+E4!" plays both notes at 1.0. It must come
        // off before the names are looked up.
        if (token.back() == '!' || token.back() == '?') {
            note.velocity = token.back() == '!' ? 1.0 : 0.5;
            token.pop_back();
        }
        std::stringstream chord(token);
        for (std::string name; std::getline(chord, name, '+');) {
            double hz = NoteFrequency(name);
            if (hz < 0) {
                throw ParseError(line, "'" + name + "' is not a note (write C4, F#3, Bb5), a hit (x X o), '.' or '-'");
            }
            note.pitchesHz.push_back(hz);
        }
        // Reached by a lone "!" or "?", which leaves nothing to split once the mark is removed.
        if (note.pitchesHz.empty()) throw ParseError(line, "empty note '" + token + "'");
        return note;
    }

    // ---- tracks

    void StartTrack(const TextLine& line) {
        if (line.tokens.size() < 2) throw ParseError(line.number, "track needs an instrument name");
        auto found = instrumentIndex_.find(line.tokens[1]);
        if (found == instrumentIndex_.end()) {
            throw ParseError(line.number, "unknown instrument '" + line.tokens[1] + "'");
        }
        ScoreTrack track;
        track.instrument = found->second;
        // Kept so that Check can point at the track after all lines have been read.
        track.line = line.number;
        score_.tracks.push_back(track);
        block_ = Block::Track;
        // Patterns may follow on the same line; 2 skips the keyword and the instrument name.
        // Continuation lines start at 0.
        ParseTrackLine(line, 2);
    }

    void ParseTrackLine(const TextLine& line, size_t first) {
        ScoreTrack& track = score_.tracks.back();
        for (size_t i = first; i < line.tokens.size(); ++i) {
            if (line.tokens[i] == "|") continue;
            auto [name, count] = Repetition(line.tokens[i], line.number);
            auto found = patterns_.find(name);
            if (found == patterns_.end()) throw ParseError(line.number, "unknown pattern '" + name + "'");
            for (int r = 0; r < count; ++r) {
                // Copied by value, since the stored pattern must keep its relative beats for the
                // next use. With a 4-beat pattern played twice, a note at beat 1 lands at beats 1
                // and 5.
                for (ScoreNote note : found->second.notes) {
                    note.beat += track.lengthBeats;
                    track.notes.push_back(note);
                }
                // The pattern's full length counts, so rests at its end still push the next
                // pattern back.
                track.lengthBeats += found->second.lengthBeats;
            }
        }
    }

    // ---- checks

    void Check() {
        if (score_.tracks.empty()) throw ParseError(1, "the score has no track");
        double expected = score_.bars * score_.beatsPerBar;
        for (const ScoreTrack& track : score_.tracks) {
            if (score_.loop && score_.bars == 0) throw ParseError(track.line, "a looping score needs 'bars'");
            // Keeps a typo in the header from asking for hours of audio.
            if (track.lengthBeats * score_.BeatSeconds() > MAX_SECONDS) {
                throw ParseError(track.line, "track lasts longer than ten minutes");
            }
            // Without "bars" the track lengths are not compared. The small tolerance is needed
            // because steps such as 1/3 beat do not add up exactly.
            if (score_.bars > 0 && std::abs(track.lengthBeats - expected) > 1e-6) {
                std::ostringstream message;
                message << "track lasts " << track.lengthBeats / score_.beatsPerBar << " bars, the score "
                        << score_.bars;
                throw ParseError(track.line, message.str());
            }
        }
    }

    MusicScore score_;
    std::map<std::string, size_t> instrumentIndex_;
    std::map<std::string, Pattern> patterns_;
    Pattern* current_ = nullptr;
    Block block_ = Block::None;
};

}  // namespace

// Turns a ParseError into a message with no score; other exceptions pass through. An empty message
// is what callers can take as success.
ScoreParseResult ParseMusicScore(std::string_view text) {
    try {
        return {ScoreParser().Parse(text), ""};
    } catch (const ParseError& error) {
        return {std::nullopt, error.what()};
    }
}

}  // namespace ulvo::synth
