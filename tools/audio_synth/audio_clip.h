// A rendered clip (interleaved float samples) and the finishing steps applied before it is written.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ulvo::synth {

// Interleaved samples in -1..1 at `sampleRate` (SAMPLE_RATE until HalveRate); `channels` is 1 or 2.
struct AudioClip {
    int channels = 1;
    int sampleRate = 44100;
    std::vector<float> samples;

    size_t Frames() const { return samples.size() / channels; }
};

// Largest absolute sample value.
double PeakOf(const AudioClip& clip);

// Scales the clip so its peak sits at `peakDb` dBFS; a silent clip is left as it is.
void NormalisePeak(AudioClip& clip, double peakDb);

// Cuts trailing frames quieter than `thresholdDb` below the clip's peak, keeping at least `minFrames`.
void TrimTrailingSilence(AudioClip& clip, double thresholdDb, size_t minFrames);

// Fades the last `seconds` of the clip to exactly zero.
void FadeOutEnd(AudioClip& clip, double seconds);

// Wraps everything past `loopFrames` back onto the start, so the clip repeats seamlessly.
void FoldIntoLoop(AudioClip& clip, size_t loopFrames);

// Halves the sample rate: a gentle low-pass, then every other frame. A looping clip is filtered
// around its loop point, so that it still joins seamlessly. Music uses it: a loop of a minute
// stays as small as half a minute at the full rate.
void HalveRate(AudioClip& clip, bool looping);

// Writes the clip as a 16-bit PCM WAV file, creating parent folders; false with `error` set on failure.
bool WriteWav(const std::string& path, const AudioClip& clip, std::string& error);

}  // namespace ulvo::synth
