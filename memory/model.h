// A model of memory over a question's answers: how likely the learner is to recall it
// now, from the times of the answers and whether each was right.
//
// The model is FSRS-6 (the Free Spaced Repetition Scheduler, version 6) with its
// published default parameters, as the open-spaced-repetition project documents them
// ("The Algorithm", https://github.com/open-spaced-repetition/fsrs4anki/wiki/The-Algorithm,
// section FSRS-6; the formulas as the ts-fsrs API documentation gives them too,
// https://open-spaced-repetition.github.io/ts-fsrs/classes/FSRSAlgorithm.html). A memory has a
// stability S (the days until recall falls to 90%) and a difficulty D (1 to 10). Of the
// four ratings FSRS knows, a right answer is rated "good" (G = 3) and a wrong one
// "again" (G = 1). With t the days since the last answer and w0 to w20 the parameters:
//
//   recall        R(t, S) = (1 + F t / S)^(-w20),  F = 0.9^(-1 / w20) - 1,  so R(S, S) = 0.9
//   first answer  S = w[G-1];  D = w4 - e^(w5 (G - 1)) + 1
//   difficulty    D' = w7 D0(4) + (1 - w7) (D + dD (10 - D) / 9),  dD = -w6 (G - 3),
//                 D0(4) = w4 - e^(3 w5) + 1 (not clamped: it only pulls D toward easy)
//   same day      S' = S e^(w17 (G - 3 + w18)) S^(-w19), never below S for a right answer
//   right, later  S' = S (1 + e^w8 (11 - D) S^(-w9) (e^(w10 (1 - R)) - 1))
//   wrong, later  S' = min(w11 D^(-w12) ((S + 1)^w13 - 1) e^(w14 (1 - R)), S / e^(w17 w18))
//
// D is kept within 1 to 10 after every answer. The stability formulas take the
// difficulty before the answer and R at the answer. There, as FSRS counts them, the days
// between two answers are days of the calendar, local time, a day beginning at 4 in the
// morning (as Anki's do, so that a late session counts with the evening before); "the
// same day" is no day between. The recall of a question now (recall, fading) takes the
// time since its last answer to the second. One choice is this system's own:
// S is kept at 0.001 days at least, so that many wrong answers in a row cannot drive it
// to 0. Times are seconds since 1970 UTC with the local offset of the moment, handed in
// by the caller: nothing here reads a clock or the time zone.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "index/record.h"

// w0 to w20, FSRS-6's defaults.
inline constexpr std::array<double, 21> kFsrs6Defaults = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542,
};

inline constexpr double kMinStability = 0.001;

struct MemoryState {
    int answers = 0;               // the answers taken in; 0 for a question never answered
    double stability = 0;          // days until recall falls to 90%
    double difficulty = 0;         // 1 to 10
    std::int64_t last_answer = 0;  // when the last answer was given
    std::int64_t last_day = 0;     // and on which day (local_day)
};

struct TimedAnswer {
    std::int64_t time = 0;
    int utc_offset = 0;  // seconds east of UTC of the local time then
    bool right = false;
};

// The day of `time` counted from 1970-01-01, local time, a day beginning at 4:00.
std::int64_t local_day(std::int64_t time, int utc_offset);

// The memory after one more answer. An answer before the last one (a clock set back)
// counts as given at the same moment.
MemoryState after_answer(const MemoryState& memory, const TimedAnswer& answer);

// The memory after these answers, in the order given, from a question never answered.
MemoryState memory_of(std::span<const TimedAnswer> answers);

// The chance to recall the question at `now`, 0 to 1: R(t, S) above. A question never
// answered has not been learnt: 0. Before the last answer (a clock set back), 1.
double recall(const MemoryState& memory, std::int64_t now);

// How far the memory has faded at `now`: t / S, which orders questions as their recall
// does (the lower the recall, the larger this), without a power.
double fading(const MemoryState& memory, std::int64_t now);

// The memory a question's three counters suggest when no answer of it is logged (an
// index older than its log): its answers taken as one a day, the last one at
// `last_answer` (a moment in UTC), in an order that ends as the counters do: first the right answers
// that are not in the current run, then the wrong ones, then the run of right answers
// (correct_in_row). Only the last 16 are replayed: older answers change the memory
// little. Counters that contradict each other are read as far as they can be (none
// below 0, no more right than answered, no longer run than right answers). A record
// never answered gives a question never answered.
MemoryState memory_from_counters(const IndexRecord& record, std::int64_t last_answer);
