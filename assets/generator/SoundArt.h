// The game's sounds, synthesised: short mono 16-bit WAV files, the same
// bytes from every build (noise comes from the fixed-seed generator).
#pragma once

#include <string>
#include <vector>

namespace art {

struct Sound {
    std::string file;  // below the asset folder, e.g. "sounds/coin.wav"
    double seconds;    // length
    double peak;       // loudest sample, 0 .. 1: coins come in bursts, so softer
    // Adds the sound's samples (any scale) into out, which holds
    // seconds * kSoundSampleRate zeros.
    void (*render)(std::vector<float>& out);
};

// Every sound, in the order the README lists them.
const std::vector<Sound>& sounds();

constexpr int kSoundSampleRate = 44100;  // samples per second

// The sound's samples, scaled to its peak and faded at the end.
std::vector<float> renderSound(const Sound& sound);
// Writes samples in -1 .. 1 as a mono 16-bit PCM WAV file at
// kSoundSampleRate; false, with the reason, when it was not written whole.
bool writeWav(const std::string& path, const std::vector<float>& samples, std::string* reason);

}  // namespace art
