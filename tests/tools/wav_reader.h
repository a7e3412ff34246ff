// Reads the 16-bit PCM WAV files the audio synthesiser writes, for the audio tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace ulvo::test {

// A decoded clip: interleaved 16-bit samples.
struct WavClip {
    int channels = 0;
    int sampleRate = 0;
    std::vector<int16_t> samples;

    // A clip with no channels has 0 frames instead of dividing by zero. A trailing partial frame
    // is not counted: 5 samples in 2 channels make 2 frames.
    size_t Frames() const { return channels ? samples.size() / channels : 0; }
    double Seconds() const { return sampleRate ? static_cast<double>(Frames()) / sampleRate : 0.0; }
    // There is no range check, so frame must be below Frames() and channel below channels. In
    // stereo, frame 2 of channel 1 is samples[5].
    int16_t At(size_t frame, int channel) const { return samples[frame * channels + channel]; }
};

// The clip at `path`, or nothing when the file is missing or not 16-bit PCM.
inline std::optional<WavClip> ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at) {
        // The bytes are little-endian. The top byte is widened before its shift because a plain
        // int would push values from 0x80 up into the sign bit.
        return static_cast<uint32_t>(bytes[at]) | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
               static_cast<uint32_t>(bytes[at + 3]) << 24;
    };
    auto u16 = [&](size_t at) { return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8); };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(&bytes[8], "WAVE", 4) != 0) {
        return std::nullopt;
    }
    WavClip clip;
    bool pcm16 = false;
    // Chunks start after the 12 bytes of RIFF, size and WAVE, and each needs a whole 8-byte header
    // to be read.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size = u32(at + 4);
        if (at + 8 + size > bytes.size()) return std::nullopt;
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16) {
            pcm16 = u16(at + 8) == 1 && u16(at + 22) == 16;
            clip.channels = u16(at + 10);
            clip.sampleRate = static_cast<int>(u32(at + 12));
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            // Halving the size drops an odd last byte, and a later data chunk would replace the
            // samples of an earlier one.
            clip.samples.resize(size / 2);
            std::memcpy(clip.samples.data(), &bytes[at + 8], clip.samples.size() * 2);
        }
        // Chunks are padded to an even length that their size field leaves out: a size of 5 moves
        // on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    // A file with no usable fmt chunk ends here, while one with no data chunk still gives a clip,
    // with zero samples.
    if (!pcm16 || clip.channels < 1) return std::nullopt;
    return clip;
}

}  // namespace ulvo::test
