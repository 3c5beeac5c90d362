#pragma once
// The game's one source of random numbers, with the contract of arc4random():
// uniform 32-bit values. Seeding makes a run repeatable.

#include <cstdint>
#include <random>

namespace qm {

class Random {
public:
    explicit Random(uint32_t seed = std::random_device{}()) : gen_(seed) {}
    void seed(uint32_t s) { gen_.seed(s); }
    uint32_t next() { return uint32_t(gen_()); }
    // Uniform in [0, n) without modulo bias; 0 for n == 0.
    uint32_t below(uint32_t n) { return n ? std::uniform_int_distribution<uint32_t>(0, n - 1)(gen_) : 0; }
    // Uniform in [lo, hi].
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(gen_); }

private:
    std::mt19937 gen_;
};

} // namespace qm
