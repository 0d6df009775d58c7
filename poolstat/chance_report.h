// The report's chance to pass: for the exam asked for (by default poolexam's own, one
// question of each topic at its default pass mark), from each question's chance, and
// how the chances given before past exams did against the exams passed.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "history/exam_history.h"
#include "index/record.h"
#include "progress/calibration.h"

// Where the questions' chances came from.
enum class ChanceBasis {
    counters,        // no answer is logged yet: each question's counters
    log,             // the answer log by the memory model, the counters where it has no answer
    unreadable_log,  // the counters, as the log could not be read
};

struct ChanceReport {
    std::size_t topics = 0;    // the pool's topics with a gradable question
    std::size_t gradable = 0;  // its gradable questions
    std::size_t questions = 0; // the exam's
    int pass_percent = 0;
    std::optional<double> chance;  // nothing when no such exam can be drawn
    ChanceBasis basis = ChanceBasis::counters;
    std::string log_name;     // the answer log's name
    std::string log_problem;  // with unreadable_log: the system's report, line end included
    std::optional<Calibration> calibration;
};

// The chance to pass an exam of `questions` (0: one of each topic) at `pass_percent`,
// each question of `records` answered right with its chance in `chances` (index order).
ChanceReport make_chance_report(std::span<const IndexRecord> records, std::span<const double> chances,
                                std::size_t questions, int pass_percent);

// The exams whose line keeps the chance given before them and that did not end early
// (an exam left with questions not answered says little of what the learner knew), in
// the history's order.
std::vector<ExamChance> past_chances(std::span<const ExamRecord> exams);

// The section for a reader, a blank line before it:
//
//     Chance to pass: 83%
//       For an exam of 35 questions, one of each topic, pass mark 74% (26 right).
//       Estimated by a model of memory from the answers in `pool.answers'.
//       Before 6 exams it said 71% on average; 4 of them were passed (67%).
//
// the last line once calibration holds enough exams; "Chance to pass:" and why there is
// none when no such exam can be drawn.
std::string render_chance(const ChanceReport& report);
