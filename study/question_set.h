// The questions of a drill narrowed at start-up: those of a topic (their ID starts with
// a prefix), those whose last answer was wrong, or those that are both.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "index/record.h"

struct SetChoice {
    bool by_topic = false;
    std::string prefix;   // by_topic: the start of the IDs, as typed, in either case
    bool missed = false;  // answered at least once, and no right answer since the last wrong one

    bool narrows() const { return by_topic || missed; }
};

// Whether `record` is one of the questions `choice` takes.
bool in_set(const IndexRecord& record, const SetChoice& choice);

// The positions of the records that `choice` takes, in index order.
std::vector<std::size_t> choose_set(std::span<const IndexRecord> records, const SetChoice& choice);

// What the set is, to follow "the questions": "whose ID starts with CIRC", "whose last
// answer was wrong", or both, the second on a line of its own that starts with "and",
// so that the line fits 80 columns. Control characters of the prefix show as \xHH.
std::string set_description(const SetChoice& choice);
