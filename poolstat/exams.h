// The report's section of practice exams, from the history that poolexam keeps beside
// the index.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "history/answer_log.h"
#include "history/exam_history.h"

inline constexpr std::size_t kExamsShown = 10;

// Whether the line of an exam is one that poolexam can have written: its verdict is the
// one its right answers give at its pass mark. The history is read with it
// (read_exam_history).
bool is_possible_exam(const ExamRecord& exam);

// "PASSED" or "FAILED", with ", ended early" for an exam ended with X.
std::string exam_verdict(const ExamRecord& exam);

// The section for a reader, a blank line before it: a line per exam of the last `most`
// (date, right answers of questions, score, verdict) with, when `bars` is true, a bar of
// the score; the heading says how many there are when not all are shown. "" when there
// is no exam.
std::string render_exams(std::span<const ExamRecord> exams, std::size_t most, bool bars);

// The lines that say what was skipped in the history `name`, a blank line before them;
// "" when nothing was.
std::string render_skipped_exams(const std::string& name, const ExamHistory& history);

// The lines that say what was skipped in the answer log `name`, for standard error: lines
// over kMaxAnswerLineBytes and lines that are no answer; "" when nothing was. A torn last
// line is not said: a program killed while it appended an answer leaves one, and the
// answer it held is in the index.
std::string render_skipped_answers(const std::string& name, const AnswerLogContents& log);

// The section in place of the exams when the history cannot be read: its report `err`.
std::string render_unreadable_exams(const std::string& err);
