// A small fixed-seed random generator for textures: the same seed always
// gives the same sequence, so generated pictures are byte-identical.
#pragma once

#include <cstdint>

namespace art {

class Rng {
  public:
    explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}

    // Next value of the xorshift32 sequence.
    uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [0, 1).
    double unit() { return (next() >> 8) * (1.0 / 16777216.0); }
    // Uniform in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

  private:
    uint32_t state_;
};

}  // namespace art
