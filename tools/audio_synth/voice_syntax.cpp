// Parsing of voice property lines into a VoiceSpec.
#include "voice_syntax.h"

#include <functional>
#include <map>

namespace ulvo::synth {
namespace {

using Handler = std::function<void(VoiceSpec&, const TextLine&)>;

// Reads one numeric argument of a property line. Index 0 holds the keyword, so the first value is
// at index 1. The index itself is not checked here, so a handler must check the token count first,
// through ExpectArgs or a test of tokens.size().
double Arg(const TextLine& line, size_t index, const std::string& what, double low, double high) {
    return ParseNumberIn(line.tokens[index], line.number, what, low, high);
}

// Reads tokens[1] without a length check and relies on the "wave" handler having called ExpectArgs
// first. A new wave needs an entry in this map and a mention in the error text, which lists the
// names by hand.
Wave ParseWave(const TextLine& line) {
    static const std::map<std::string, Wave> WAVES = {{"sine", Wave::Sine},
                                                      {"square", Wave::Square},
                                                      {"saw", Wave::Saw},
                                                      {"triangle", Wave::Triangle},
                                                      {"noise", Wave::Noise}};
    auto found = WAVES.find(line.tokens[1]);
    if (found == WAVES.end()) {
        throw ParseError(line.number, "unknown wave '" + line.tokens[1] + "' (sine, square, saw, triangle or noise)");
    }
    return found->second;
}

// Reads "sweep TARGET SECONDS [linear]". Every sweep field is written on each call, so a later
// sweep line fully replaces an earlier one.
void ParseSweep(VoiceSpec& voice, const TextLine& line) {
    ExpectArgs(line, 2, 3);
    const std::string& target = line.tokens[1];
    // A leading 'x' marks a ratio instead of a frequency: "x2" stores 2.0 with sweepIsRatio set,
    // while "880" goes to ParseFrequency. The size test sends a lone "x" to ParseFrequency,
    // because there would be no number after the letter.
    if (target.size() > 1 && target[0] == 'x') {
        voice.sweepTarget = ParseNumberIn(target.substr(1), line.number, "sweep ratio", 0.01, 100.0);
        voice.sweepIsRatio = true;
    } else {
        voice.sweepTarget = ParseFrequency(target, line.number);
        voice.sweepIsRatio = false;
    }
    voice.sweepSeconds = Arg(line, 2, "sweep time", 0.001, 60.0);
    // Reset first, so that a sweep line without "linear" also clears the flag left by an earlier
    // line.
    voice.sweepLinear = false;
    // Four tokens are the keyword and three arguments, so the optional word is present.
    if (line.tokens.size() == 4) {
        if (line.tokens[3] != "linear") {
            throw ParseError(line.number, "sweep's third value may only be 'linear', not '" + line.tokens[3] + "'");
        }
        voice.sweepLinear = true;
    }
}

// Reads "filter TYPE CUTOFF" followed by key and value pairs. ExpectArgs is not used because the
// number of pairs is open.
void ParseFilter(VoiceSpec& voice, const TextLine& line) {
    if (line.tokens.size() < 3) throw ParseError(line.number, "filter needs a type and a cutoff in Hz");
    static const std::map<std::string, FilterType> TYPES = {
        {"lowpass", FilterType::LowPass}, {"highpass", FilterType::HighPass}, {"bandpass", FilterType::BandPass}};
    auto type = TYPES.find(line.tokens[1]);
    if (type == TYPES.end()) {
        throw ParseError(line.number, "unknown filter '" + line.tokens[1] + "' (lowpass, highpass or bandpass)");
    }
    // Built in a local and appended only after every check has passed, so a malformed line leaves
    // voice.filters as it was.
    FilterSpec filter;
    filter.type = type->second;
    filter.cutoffHz = ParseFrequency(line.tokens[2], line.number);
    // Pairs start after the keyword, type and cutoff. In "filter lowpass 2000 to 400 in 0.5", i is
    // 3 for "to" and 5 for "in". A key given twice keeps its last value.
    for (size_t i = 3; i < line.tokens.size(); i += 2) {
        const std::string& key = line.tokens[i];
        // Catches a trailing key before the read of tokens[i + 1] would run past the end: with
        // four tokens, i is 3 and i + 1 equals the size.
        if (i + 1 >= line.tokens.size()) throw ParseError(line.number, "filter option '" + key + "' needs a value");
        const std::string& value = line.tokens[i + 1];
        if (key == "q") {
            filter.q = ParseNumberIn(value, line.number, "filter q", 0.1, 30.0);
        } else if (key == "to") {
            filter.endCutoffHz = ParseFrequency(value, line.number);
        } else if (key == "in") {
            filter.sweepSeconds = ParseNumberIn(value, line.number, "filter sweep time", 0.001, 60.0);
        } else {
            throw ParseError(line.number, "unknown filter option '" + key + "' (q, to, in)");
        }
    }
    // Values above zero count as given, so the test fails when just one of the two is set. It runs
    // after the loop because the options may come in either order.
    if ((filter.endCutoffHz > 0) != (filter.sweepSeconds > 0)) {
        throw ParseError(line.number, "a filter sweep needs both 'to <Hz>' and 'in <seconds>'");
    }
    // Filter lines add up in file order, unlike properties such as "wave", where a later line
    // replaces the earlier value.
    voice.filters.push_back(filter);
}

// The keyword table, built on the first call and shared by later ones. To add a property, add an
// entry whose handler checks the token count before it indexes tokens.
const std::map<std::string, Handler>& Handlers() {
    static const std::map<std::string, Handler> HANDLERS = {
        {"wave",
         [](VoiceSpec& v, const TextLine& l) {
             ExpectArgs(l, 1, 1);
             v.wave = ParseWave(l);
         }},
        {"freq",
         [](VoiceSpec& v, const TextLine& l) {
             ExpectArgs(l, 1, 1);
             v.frequencyHz = ParseFrequency(l.tokens[1], l.number);
         }},
        {"duty",
         [](VoiceSpec& v, const TextLine& l) {
             ExpectArgs(l, 1, 1);
             v.duty = Arg(l, 1, "duty", 0.01, 0.99);
         }},
        {"sweep", ParseSweep},
        {"arp",
         [](VoiceSpec& v, const TextLine& l) {
             // Three tokens are the least that make sense: the keyword, the step time and one
             // offset. There is no upper limit on offsets.
             if (l.tokens.size() < 3) throw ParseError(l.number, "arp needs a step time and at least one offset");
             v.arpeggioStep = Arg(l, 1, "arp step", 0.001, 10.0);
             // Without this, a second arp line would append its offsets to those of the first.
             v.arpeggio.clear();
             for (size_t i = 2; i < l.tokens.size(); ++i) v.arpeggio.push_back(Arg(l, i, "arp offset", -48, 48));
         }},
        {"vibrato",
         [](VoiceSpec& v, const TextLine& l) {
             ExpectArgs(l, 2, 2);
             v.vibratoHz = Arg(l, 1, "vibrato rate", 0.0, 50.0);
             v.vibratoSemitones = Arg(l, 2, "vibrato depth", 0.0, 12.0);
         }},
        {"tremolo",
         [](VoiceSpec& v, const TextLine& l) {
             ExpectArgs(l, 2, 2);
             v.tremoloHz = Arg(l, 1, "tremolo rate", 0.0, 100.0);
             v.tremoloDepth = Arg(l, 2, "tremolo depth", 0.0, 1.0);
         }},
        {"transpose",
         [](VoiceSpec& v, const TextLine& l) {
             ExpectArgs(l, 1, 1);
             v.transposeSemitones = Arg(l, 1, "transpose", -48, 48);
         }},
        {"detune",
         [](VoiceSpec& v, const TextLine& l) {
             ExpectArgs(l, 1, 1);
             v.detuneCents = Arg(l, 1, "detune", -1200, 1200);
         }},
        {"unison",
         [](VoiceSpec& v, const TextLine& l) {
             ExpectArgs(l, 2, 2);
             // The cast drops a fraction, so 2.7 gives 2 voices. The lower bound of 1 keeps the
             // count from reaching zero.
             v.unison = static_cast<int>(Arg(l, 1, "unison count", 1, 8));
             v.unisonCents = Arg(l, 2, "unison spread", 0, 100);
         }},
        {"start",
         [](VoiceSpec& v, const TextLine& l) {
             ExpectArgs(l, 1, 1);
             v.startSeconds = Arg(l, 1, "start", 0.0, 60.0);
         }},
        {"gate",
         [](VoiceSpec& v, const TextLine& l) {
             ExpectArgs(l, 1, 1);
             v.gateSeconds = Arg(l, 1, "gate", 0.0, 60.0);
         }},
        {"oneshot",
         [](VoiceSpec& v, const TextLine& l) {
             ExpectArgs(l, 0, 0);
             v.oneShot = true;
         }},
        {"adsr",
         [](VoiceSpec& v, const TextLine& l) {
             ExpectArgs(l, 4, 4);
             // A minimum attack and release keep every voice from starting or stopping with a click.
             v.envelope.attack = Arg(l, 1, "attack", 0.0005, 30.0);
             v.envelope.decay = Arg(l, 2, "decay", 0.0005, 30.0);
             v.envelope.sustain = Arg(l, 3, "sustain", 0.0, 1.0);
             v.envelope.release = Arg(l, 4, "release", 0.001, 30.0);
         }},
        {"gain",
         [](VoiceSpec& v, const TextLine& l) {
             ExpectArgs(l, 1, 1);
             // The recipe gives decibels, but the voice stores a linear factor, so code that reads
             // v.gain must not convert again.
             v.gain = DecibelsToGain(Arg(l, 1, "gain (dB)", -96, 24));
         }},
        {"filter", ParseFilter},
        {"drive",
         [](VoiceSpec& v, const TextLine& l) {
             ExpectArgs(l, 1, 1);
             v.drive = Arg(l, 1, "drive", 0.0, 50.0);
         }},
        {"crush",
         [](VoiceSpec& v, const TextLine& l) {
             ExpectArgs(l, 1, 2);
             v.crushBits = static_cast<int>(Arg(l, 1, "crush bits", 1, 16));
             // An omitted hold is written as 1 instead of being left alone, so "crush 8" after
             // "crush 8 4" does not keep the 4.
             v.crushHold = l.tokens.size() > 2 ? static_cast<int>(Arg(l, 2, "crush hold", 1, 64)) : 1;
         }},
        {"repeat",
         [](VoiceSpec& v, const TextLine& l) {
             ExpectArgs(l, 2, 4);
             v.repeatCount = static_cast<int>(Arg(l, 1, "repeat count", 1, 64));
             v.repeatEvery = Arg(l, 2, "repeat interval", 0.0, 10.0);
             // The two optional values are positional: a gain step can only be given after a pitch
             // step. Left out, they become 0 semitones and a factor of 1, which change nothing
             // from one repeat to the next.
             v.repeatSemitones = l.tokens.size() > 3 ? Arg(l, 3, "repeat pitch step", -24, 24) : 0.0;
             v.repeatGain = l.tokens.size() > 4 ? DecibelsToGain(Arg(l, 4, "repeat gain step", -48, 12)) : 1.0;
         }},
        {"seed",
         [](VoiceSpec& v, const TextLine& l) {
             ExpectArgs(l, 1, 1);
             // The upper bound is the largest uint32_t. It keeps the cast in range, and a double
             // holds every whole number up to it exactly, so no seed is rounded.
             v.seed = static_cast<uint32_t>(Arg(l, 1, "seed", 0, 4294967295.0));
         }},
    };
    return HANDLERS;
}

}  // namespace

bool ApplyVoiceProperty(VoiceSpec& voice, const TextLine& line) {
    auto handler = Handlers().find(line.tokens[0]);
    if (handler == Handlers().end()) return false;
    handler->second(voice, line);
    return true;
}

}  // namespace ulvo::synth
