// A record's three counters as a test models them: what a learner's answers must have
// done to the index, worked out without the product's code.
#pragma once

#include <cstdint>
#include <ostream>

#include "index/record.h"

struct Counters {
    int answered = 0, correct = 0, in_row = 0;
    bool operator==(const Counters&) const = default;
};

// A right answer adds one to each counter; a wrong one counts the answer and starts the
// run of right answers again.
inline Counters after_answer(Counters c, bool right) {
    ++c.answered;
    if (right) {
        ++c.correct;
        ++c.in_row;
    } else {
        c.in_row = 0;
    }
    return c;
}

inline Counters counters_of(const IndexRecord& record) {
    return {record.times_answered, record.times_correct, record.correct_in_row};
}

// Gives `record` these counters, as drills would have left them.
inline void set_counters(IndexRecord& record, const Counters& c) {
    record.times_answered = static_cast<std::int16_t>(c.answered);
    record.times_correct = static_cast<std::int16_t>(c.correct);
    record.correct_in_row = static_cast<std::int16_t>(c.in_row);
}

// As the drill's header shows them, for the messages of a failed test.
inline std::ostream& operator<<(std::ostream& out, const Counters& c) {
    return out << "[" << c.answered << "/" << c.correct << "/" << c.in_row << "]";
}
