// Random numbers whose sequence for a seed is the same with every standard library: the
// standard's Mersenne Twister, reduced to a range here (the standard distributions may
// differ between libraries). A seed shared between learners gives each the same draw.
#pragma once

#include <cstdint>
#include <random>

class SeededRandom {
public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
    // A number from 0 to bound - 1, each as likely as the others; bound is at least 1.
    std::uint32_t below(std::uint32_t bound);

private:
    std::mt19937 engine_;
};
