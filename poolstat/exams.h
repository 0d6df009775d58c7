// The report's section of practice exams, from the history that poolexam keeps beside
// the index.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "history/exam_history.h"

inline constexpr std::size_t kExamsShown = 10;

struct ExamHistory {
    std::vector<ExamRecord> shown;  // the last kExamsShown exams, the oldest first
    std::size_t total = 0;          // the exams the file holds
};

// Reads the history file `name` into `history`; a missing file is an empty history.
// Lines that are no exam (a person's notes, a line cut short) are skipped. False, with
// the system's report for the name in `*err`, when the file is there but cannot be read.
bool read_exam_history(const std::string& name, ExamHistory& history, std::string* err);

// The section for a reader, a blank line before it: a line per exam shown (date, right
// answers of questions, score, verdict) with, when `bars` is true, a bar of the score.
// "" when the history holds no exam.
std::string render_exams(const ExamHistory& history, bool bars);

// The section in place of the exams when the history cannot be read: its report `err`.
std::string render_unreadable_exams(const std::string& err);
