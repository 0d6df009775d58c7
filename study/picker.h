// The drill's random choice of the next open question.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "index/record.h"

// The drill's generator: a fixed sequence for each seed, the same on every machine.
class DrillRandom {
public:
    // The state a drill starts with: 1 before it is seeded.
    explicit DrillRandom(std::uint32_t state = 1) : state_(state) {}
    // Starts the sequence anew from `state`: the low 16 bits of the clock's seconds, or
    // a seed the learner gave.
    void seed(std::uint32_t state) { state_ = state; }
    // The next number of the sequence, 0 to 32767.
    int next();

private:
    std::uint32_t state_;
};

// Picks, with one or more draws of `random`, an open question (correct_in_row below cutoff) at random and returns its
// position in `records`. `previous` is the position picked last time, or
// records.size() when there is none; it is never picked again while another question
// is open. Call only while open_count, the number of open records, is at least 1.
std::size_t pick_question(DrillRandom& random, std::int16_t open_count, std::int16_t cutoff,
                          std::span<const IndexRecord> records, std::size_t previous);

// The same among the records at the positions `set` (in ascending order) alone, of
// which open_count are open: a drill narrowed to a topic or to the missed questions.
// With every position in `set`, it picks what the call above picks, draw for draw.
std::size_t pick_question(DrillRandom& random, std::int16_t open_count, std::int16_t cutoff,
                          std::span<const IndexRecord> records, std::size_t previous, std::span<const std::size_t> set);
