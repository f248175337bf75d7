#include "SoundArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "Rng.h"
#include "engine/FileWriter.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = kSoundSampleRate;
constexpr double kEndFade = 0.005;  // seconds: no click when a sound stops

// A bell-like note from `start` seconds: a sine and a softer octave,
// struck at once and dying away with time constant `decay` seconds.
void note(std::vector<float>& out, double start, double hz, double decay, double amp) {
    for (size_t i = size_t(start * kRate); i < out.size(); ++i) {
        const double t = double(i) / kRate - start;
        const double attack = std::min(1.0, t / 0.004);
        const double v = std::sin(2 * kPi * hz * t) + 0.3 * std::sin(4 * kPi * hz * t);
        out[i] += float(amp * attack * std::exp(-t / decay) * v);
    }
}

// White noise through a low-pass whose corner slides from `fromHz` to
// `toHz`, minus what lies below `lowHz`; shaped by rise and decay times.
void noise(std::vector<float>& out, uint32_t seed, double fromHz, double toHz, double lowHz,
           double rise, double decay, double amp) {
    Rng rng(seed);
    double low = 0, floor = 0;
    const double floorK = 1 - std::exp(-2 * kPi * lowHz / kRate);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        const double along = double(i) / double(out.size());
        const double hz = fromHz + (toHz - fromHz) * along;
        low += (1 - std::exp(-2 * kPi * hz / kRate)) * (rng.range(-1, 1) - low);
        floor += floorK * (low - floor);
        const double envelope = std::min(1.0, t / rise) * std::exp(-t / decay);
        out[i] += float(amp * envelope * (low - floor));
    }
}

// A card sliding off the stack across the felt.
void deal(std::vector<float>& out) {
    noise(out, 11, 4000, 900, 250, 0.02, 0.05, 1.0);
}

// A card snapped over: a click and a short papery tail.
void flip(std::vector<float>& out) {
    noise(out, 23, 3500, 1800, 600, 0.001, 0.02, 1.0);
    note(out, 0, 190, 0.02, 0.4);
}

// One chip landing on another: a few inharmonic metal partials.
void coin(std::vector<float>& out) {
    const double partials[][3] = {
        {2093, 0.06, 1.0}, {3520, 0.04, 0.7}, {4987, 0.03, 0.5}, {6310, 0.02, 0.3}};
    for (const auto& p : partials) note(out, 0, p[0], p[1], p[2]);
}

// Your turn: two soft chimes, a fifth apart.
void turn(std::vector<float>& out) {
    note(out, 0, 880, 0.15, 1.0);
    note(out, 0.12, 1318.5, 0.18, 0.9);
}

// A won game: a rising major arpeggio that rings on its top note.
void win(std::vector<float>& out) {
    const double steps[] = {523.25, 659.25, 783.99};
    for (int i = 0; i < 3; ++i) note(out, 0.1 * i, steps[i], 0.18, 0.8);
    note(out, 0.3, 1046.5, 0.35, 1.0);
}

// A lost game: a slow falling minor line.
void lose(std::vector<float>& out) {
    const double steps[] = {392.0, 311.13, 261.63};
    for (int i = 0; i < 3; ++i) note(out, 0.22 * i, steps[i], i == 2 ? 0.4 : 0.25, 1.0);
}

void put16(engine::FileWriter& f, uint16_t v) {
    const unsigned char b[2] = {uint8_t(v), uint8_t(v >> 8)};
    f.write(b, 2);
}

void put32(engine::FileWriter& f, uint32_t v) {
    put16(f, uint16_t(v));
    put16(f, uint16_t(v >> 16));
}

}  // namespace

const std::vector<Sound>& sounds() {
    static const std::vector<Sound> all = {
        {"sounds/deal.wav", 0.18, 0.6, deal}, {"sounds/coin.wav", 0.14, 0.35, coin},
        {"sounds/flip.wav", 0.09, 0.6, flip}, {"sounds/turn.wav", 0.6, 0.45, turn},
        {"sounds/win.wav", 1.2, 0.55, win},   {"sounds/lose.wav", 1.3, 0.55, lose},
    };
    return all;
}

std::vector<float> renderSound(const Sound& sound) {
    std::vector<float> samples(size_t(sound.seconds * kRate), 0.0f);
    sound.render(samples);
    float loudest = 0;
    for (float v : samples) loudest = std::max(loudest, std::fabs(v));
    const double scale = loudest > 0 ? sound.peak / loudest : 0;
    const size_t fade = std::min(samples.size(), size_t(kEndFade * kRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        const size_t left = samples.size() - i;
        samples[i] = float(samples[i] * scale * (left < fade ? double(left) / double(fade) : 1));
    }
    return samples;
}

bool writeWav(const std::string& path, const std::vector<float>& samples, std::string* reason) {
    engine::FileWriter f(path);
    const uint32_t bytes = uint32_t(samples.size() * 2);
    f.write("RIFF", 4);
    put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);  // format chunk size
    put16(f, 1);   // PCM
    put16(f, 1);   // mono
    put32(f, kSoundSampleRate);
    put32(f, kSoundSampleRate * 2);  // bytes per second
    put16(f, 2);                     // bytes per frame
    put16(f, 16);                    // bits per sample
    f.write("data", 4);
    put32(f, bytes);
    for (float v : samples) {
        const double clamped = std::max(-1.0, std::min(1.0, double(v)));
        put16(f, uint16_t(int16_t(std::lround(clamped * 32767))));
    }
    return f.finish(reason);
}

}  // namespace art
