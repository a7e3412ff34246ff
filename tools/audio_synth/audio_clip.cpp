// Finishing steps for rendered clips and the 16-bit PCM WAV writer.
#include "audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "synth_voice.h"

namespace ulvo::synth {

// Finishes a rendered clip in place and writes it out as a WAV file. The steps share nothing but
// the clip, whose samples are interleaved, so channel c of a frame lies at frame * channels + c.
// Both levelling and trimming measure against the current peak. The fade counts its frames at
// SAMPLE_RATE, so it belongs before the rate is halved.
double PeakOf(const AudioClip& clip) {
    double peak = 0;
    for (float s : clip.samples) peak = std::max(peak, static_cast<double>(std::abs(s)));
    return peak;
}

void NormalisePeak(AudioClip& clip, double peakDb) {
    double peak = PeakOf(clip);
    // A silent clip has no peak to divide by.
    if (peak <= 0) return;
    // Decibels become a factor first: -6 dB is about 0.5, so a clip peaking at 0.25 is scaled by
    // about 2.
    float scale = static_cast<float>(std::pow(10.0, peakDb / 20.0) / peak);
    for (float& s : clip.samples) s *= scale;
}

void TrimTrailingSilence(AudioClip& clip, double thresholdDb, size_t minFrames) {
    // The threshold is relative and thus negative: -60 keeps whatever is above a thousandth of the
    // peak. For a silent clip it is 0, and the clip shrinks to minFrames.
    double threshold = PeakOf(clip) * std::pow(10.0, thresholdDb / 20.0);
    size_t frames = clip.Frames();
    while (frames > minFrames) {
        bool quiet = true;
        for (int c = 0; c < clip.channels; ++c) {
            if (std::abs(clip.samples[(frames - 1) * clip.channels + c]) > threshold) quiet = false;
        }
        if (!quiet) break;
        --frames;
    }
    clip.samples.resize(frames * clip.channels);
}

void FadeOutEnd(AudioClip& clip, double seconds) {
    size_t frames = clip.Frames();
    size_t fade = std::min(frames, static_cast<size_t>(seconds * SAMPLE_RATE));
    // A fade of one frame would divide by zero below. With five frames the levels are 1, 0.75,
    // 0.5, 0.25 and 0.
    if (fade < 2) return;
    for (size_t i = 0; i < fade; ++i) {
        // Falls from full level to exactly zero on the last frame.
        float level = static_cast<float>(fade - 1 - i) / static_cast<float>(fade - 1);
        for (int c = 0; c < clip.channels; ++c) clip.samples[(frames - fade + i) * clip.channels + c] *= level;
    }
}

void FoldIntoLoop(AudioClip& clip, size_t loopFrames) {
    size_t length = loopFrames * clip.channels;
    std::vector<float> loop(length, 0.0f);
    // With a mono loop of 4 frames, samples 0, 4 and 8 add up in slot 0. A shorter clip is padded
    // with silence; loopFrames must be above zero.
    for (size_t i = 0; i < clip.samples.size(); ++i) loop[i % length] += clip.samples[i];
    clip.samples = std::move(loop);
}

namespace {

void PutLE(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

void HalveRate(AudioClip& clip, bool looping) {
    const size_t frames = clip.Frames();
    const auto channels = static_cast<size_t>(clip.channels);
    if (frames < 2) return;
    // Taps 1 2 1 over neighbouring frames: nothing left at the new Nyquist frequency.
    const auto at = [&](size_t frame, int offset, size_t channel) -> double {
        // Signed, so that the neighbour before frame 0 is -1 and not a huge unsigned number.
        const auto f = static_cast<long long>(frame) + offset;
        // Wraps around the loop point: of 8 frames, -1 reads frame 7 and 8 reads frame 0. Without
        // looping the edge frame is repeated instead.
        if (looping)
            return clip
                .samples[(static_cast<size_t>((f + static_cast<long long>(frames)) % static_cast<long long>(frames))) *
                             channels +
                         channel];
        return clip
            .samples[static_cast<size_t>(std::clamp<long long>(f, 0, static_cast<long long>(frames) - 1)) * channels +
                     channel];
    };
    std::vector<float> halved;
    halved.reserve((frames / 2 + 1) * channels);
    // The weights add up to 4, so a steady level passes unchanged, while samples alternating
    // between 1 and -1 cancel to 0.
    for (size_t frame = 0; frame < frames; frame += 2)
        for (size_t c = 0; c < channels; ++c)
            halved.push_back(static_cast<float>((at(frame, -1, c) + 2 * at(frame, 0, c) + at(frame, 1, c)) / 4));
    clip.samples = std::move(halved);
    clip.sampleRate /= 2;
}

bool WriteWav(const std::string& path, const AudioClip& clip, std::string& error) {
    std::error_code ec;
    std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    // Write beside the target and rename, so an interrupted build never leaves a half file behind.
    std::string temporary = path + ".part";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + temporary;
        return false;
    }
    uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    const auto rate = static_cast<uint32_t>(clip.sampleRate);
    out.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes of form name, 24 of format chunk and 8 of
    // data header, then the samples.
    PutLE(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);  // PCM
    PutLE(out, static_cast<uint32_t>(clip.channels), 2);
    PutLE(out, rate, 4);
    PutLE(out, rate * clip.channels * 2, 4);
    PutLE(out, static_cast<uint32_t>(clip.channels * 2), 2);
    PutLE(out, 16, 2);
    out.write("data", 4);
    PutLE(out, dataBytes, 4);
    for (float s : clip.samples) {
        // Full scale is never reached: the range stops one step short of it on both sides.
        long value = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32766.0);
        PutLE(out, static_cast<uint32_t>(static_cast<int16_t>(value)) & 0xffff, 2);
    }
    // Closing flushes the last bytes, so the check after it also catches a late write error before
    // the rename replaces the target.
    out.close();
    if (!out) {
        error = "failed writing " + temporary;
        return false;
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        error = "cannot move " + temporary + " to " + path + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace ulvo::synth
