// ulvo-audio-synth: renders an effect recipe (.sfx) or a music score (.score) into a 16-bit PCM WAV file.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "score_renderer.h"
#include "sfx_recipe.h"

namespace {

// Turns a text source into a WAV file, or with --check only parses it. The whole file is read
// first, then the extension picks the parser and renderer, and the finished clip is written last.
// Messages go to standard error, and the exit code is 2 for a wrong argument count, 1 for a failed
// read, parse or write, and 0 otherwise.
constexpr const char* USAGE =
    "usage: ulvo-audio-synth <recipe.sfx|score.score> <output.wav>\n"
    "       ulvo-audio-synth --check <recipe.sfx|score.score>\n";

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    // An empty file still counts as read: inserting no characters sets the fail flag on `buffer`,
    // not on `in`.
    return static_cast<bool>(in) || in.eof();
}

// Parses the source and, unless only checking, renders it; the clip is empty on error.
bool Render(const std::string& path, const std::string& text, ulvo::synth::AudioClip* clip) {
    // The comparison is case-sensitive, so ".SFX" is an unknown type.
    std::string extension = std::filesystem::path(path).extension().string();
    std::string error;
    if (extension == ".sfx") {
        auto parsed = ulvo::synth::ParseSfxRecipe(text);
        // A null clip means checking only: the text is parsed but nothing is rendered.
        if (parsed.recipe && clip) *clip = ulvo::synth::RenderSfx(*parsed.recipe);
        error = parsed.error;
    } else if (extension == ".score") {
        auto parsed = ulvo::synth::ParseMusicScore(text);
        if (parsed.score && clip) *clip = ulvo::synth::RenderScore(*parsed.score);
        error = parsed.error;
    } else {
        error = "unknown source type '" + extension + "' (expected .sfx or .score)";
    }
    if (!error.empty()) std::cerr << path << ": " << error << "\n";
    return error.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << USAGE;
        return 2;
    }
    bool checkOnly = std::string(argv[1]) == "--check";
    std::string input = checkOnly ? argv[2] : argv[1];
    std::string text;
    if (!ReadFile(input, text)) {
        std::cerr << input << ": cannot read the file\n";
        return 1;
    }
    ulvo::synth::AudioClip clip;
    // Render has already printed the reason for a failure.
    if (!Render(input, text, checkOnly ? nullptr : &clip)) return 1;
    if (checkOnly) return 0;
    std::string error;
    if (!ulvo::synth::WriteWav(argv[2], clip, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    return 0;
}
