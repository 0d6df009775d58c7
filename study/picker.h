// The drill's random choice of the next open question.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "index/record.h"

// Starts the generator's sequence anew; its state holds 1 until this is called.
void seed_random(std::uint16_t seed);

// The next number of the sequence, 0 to 32767.
int next_random();

// Picks an open question (correct_in_row below cutoff) at random and returns its
// position in `records`. `previous` is the position picked last time, or
// records.size() when there is none; it is never picked again while another question
// is open. Call only while open_count, the number of open records, is at least 1.
std::size_t pick_question(std::int16_t open_count, std::int16_t cutoff,
                          std::span<const IndexRecord> records, std::size_t previous);

// The same among the records at the positions `set` (in ascending order) alone, of
// which open_count are open: a drill narrowed to a topic or to the missed questions.
// With every position in `set`, it picks what the call above picks, draw for draw.
std::size_t pick_question(std::int16_t open_count, std::int16_t cutoff, std::span<const IndexRecord> records,
                          std::size_t previous, std::span<const std::size_t> set);
