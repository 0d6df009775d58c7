// Each question's chance to be answered right now, from all that is known of it: the
// per-question chances that the chance to pass (progress/chance.h) takes, for poolstat's
// report and poolexam's introduction alike.
//
// Where the answer log holds answers of a question's ID, its chance is its recall now
// by the memory model (memory/model.h, FSRS-6: the time since each answer and whether it
// was right), its answers replayed in the log's order. A question recalled is answered
// right; one forgotten is still guessed right one time in four, as one of four choices:
//
//     chance = R + (1 - R) x 1/4,   R the model's recall at `now`
//
// So a question answered right once is at 0.93 when its stability has passed (R = 0.9),
// and falls toward a quarter as the days go by. A question of which the log holds no
// answer (an index older than its log, or no log at all) keeps the chance its counters
// give (answer_chance): with an empty log every chance is the counters' one.
//
// Limits, beyond those of the counters' estimate: the model's parameters are FSRS's
// published defaults, fitted to flashcard reviews of many learners, not to this learner;
// it takes a wrong answer as a lesson (the drill shows the right answer), so a question
// answered wrong an hour ago is at better than even odds; answers from before the log
// began are not seen for a question that the log knows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "history/answer_log.h"
#include "index/record.h"
#include "memory/model.h"
#include "progress/short_key.h"

// The records of each ID: an ID may stand on more than one record, and an answer of it
// counts for each of them.
class RecordsById {
public:
    static constexpr std::size_t npos = ShortKeyTable::npos;

    explicit RecordsById(std::span<const IndexRecord> records);
    // The number of the ID `id` among the records' IDs; npos when no record has it.
    std::size_t find(std::string_view id) const;
    // visit(r) for each record r of the ID numbered `n`, in index order.
    template <typename Visit>
    void for_each_record(std::size_t n, Visit visit) const {
        for (std::size_t r = first_[n]; r != npos; r = next_[r]) visit(r);
    }

private:
    ShortKeyTable ids_;
    std::vector<std::size_t> first_;  // by the ID's number
    std::vector<std::size_t> next_;   // by record: the next record of its ID, or npos
};

// Each record's memory after the answers of its ID, replayed in the log's order: a
// record of which the log holds no answer is left with none (answers 0).
std::vector<MemoryState> replay_answers(std::span<const IndexRecord> records, std::span<const LoggedAnswer> answers);

// R + (1 - R) / 4 for a recall R from 0 to 1 (one outside counts as the nearer end).
double chance_from_recall(double recall);

// The chance of every record, in index order, at `now` (seconds since 1970 UTC, handed
// in: nothing here reads a clock). An answer counts for every record of its ID.
std::vector<double> question_chances(std::span<const IndexRecord> records, std::span<const LoggedAnswer> answers,
                                     std::int64_t now);
