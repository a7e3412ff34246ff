// Music scores: tempo, instruments made of voices, patterns of notes on a step grid, and tracks that chain
// them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "master_effects.h"
#include "synth_voice.h"

namespace ulvo::synth {

// A playable instrument: layered voices triggered together by each note.
struct Instrument {
    std::string name;
    std::vector<VoiceSpec> voices;
    double pan = 0;       // -1 left .. 1 right
    double level = 1;     // linear
    double legato = 0.9;  // fraction of the written length the note is held
};

// One note (or chord) in beats; no pitches means a hit at the instrument's own pitch (drums).
struct ScoreNote {
    double beat = 0;
    double lengthBeats = 0;
    std::vector<double> pitchesHz;
    double velocity = 0.8;
};

// The notes one instrument plays through the whole piece.
struct ScoreTrack {
    size_t instrument = 0;
    std::vector<ScoreNote> notes;
    double lengthBeats = 0;
    int line = 0;
};

// A parsed score; a looping score's tracks all last exactly `bars` bars.
struct MusicScore {
    double tempo = 120;  // beats per minute
    int beatsPerBar = 4;
    double stepsPerBeat = 2;  // default grid of the patterns
    int bars = 0;
    bool loop = true;
    double peakDb = -9.5;
    std::string key;  // tonic and mode, for the reader ("D major")
    EffectsSpec effects;
    std::vector<Instrument> instruments;
    std::vector<ScoreTrack> tracks;

    // Seconds per beat.
    double BeatSeconds() const { return 60.0 / tempo; }
};

// The score, or the first error as "line N: message".
struct ScoreParseResult {
    std::optional<MusicScore> score;
    std::string error;
};

// Parses score text; never throws.
ScoreParseResult ParseMusicScore(std::string_view text);

}  // namespace ulvo::synth
