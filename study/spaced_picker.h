// The spaced drill's choice of the next question: by a model of memory (memory/model.h)
// rather than at random. Each pick, in this order:
//
// 1. A question answered wrong comes back after three to six other questions: its turn
//    is drawn from those when the answer is noted, and a return whose turn has come is
//    taken before anything else (the one that must come back soonest first, so that
//    none waits past its sixth question).
// 2. New questions, never answered, come at a steady share: every second pick is one,
//    drawn at random among the open new questions, while there are any (a pick taken by
//    a return moves it to the next one). The share is the one that reached a good chance
//    to pass soonest in the simulation of learners (bench/learner_sim.cpp): one in two
//    against one in three and one in four; fewer new questions leave too much of the
//    pool unseen for too long.
// 3. Otherwise the open question most likely forgotten by now, by the model: the lowest
//    recall, ties to the first in the index. A question waiting for its return is left
//    to its turn.
// 4. When none of these is there (every other open question waits for its return, say),
//    any open question but the previous one: a new one, or a waiting one, in that order.
//
// The previous question is never picked while another question is open. A question's
// memory comes from its answers in the log, or, with none logged, from its counters
// (memory_from_counters, the last answer taken as a day before the start). The picker
// has a generator of its own, so that the same seed, the same records, log and times and
// the same answers give the same questions; it reads no clock: the caller hands in the
// time of every pick and answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "history/answer_log.h"
#include "index/record.h"
#include "memory/model.h"

// One pick in this many is a new question while new ones are open.
inline constexpr long kNewQuestionEvery = 2;
// A question answered wrong comes back after this many other questions at the least and
// at the most.
inline constexpr long kFewestBeforeReturn = 3;
inline constexpr long kMostBeforeReturn = 6;

struct SpacedReturn {
    std::size_t question = 0;
    long turn = 0;    // the pick it is due at
    long latest = 0;  // the last pick it may come at
};

struct SpacedPicker {
    std::vector<MemoryState> memory;   // one per record
    std::vector<SpacedReturn> returns;  // questions answered wrong, waiting to come back
    long turn = 0;                      // picks made
    long picks_since_new = 0;           // picks since the last new question
    std::uint64_t random_state = 0;
};

// Sets the picker up for `records`: each question's memory from the answers of its ID in
// `log` (in the log's order), or from its counters when the log holds none, at `now`.
void start_spaced_picker(SpacedPicker& picker, std::span<const IndexRecord> records,
                         std::span<const LoggedAnswer> log, std::int64_t now, std::uint64_t seed);

// The position of the next question among `records`, the open ones being those whose
// correct_in_row is below `cutoff`. `previous` is the position picked last time, or
// records.size() when there is none. Call only while a question is open.
std::size_t pick_spaced(SpacedPicker& picker, std::int16_t cutoff, std::span<const IndexRecord> records,
                        std::size_t previous, std::int64_t now);

// Takes in a graded answer to the question at `question`, with its time and the local
// offset then; a wrong one sets its return. A question skipped is no answer: nothing is
// noted.
void note_spaced_answer(SpacedPicker& picker, std::size_t question, const TimedAnswer& answer);
