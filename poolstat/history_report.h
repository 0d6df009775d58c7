// poolstat's history: how each of the last days with answers went, and the practice
// exams of those days. Pure functions over what the caller has read already (the
// answer log, the index's records, the exams' history); the report needs no clock, so
// it names days by their dates alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "history/answer_log.h"
#include "history/exam_history.h"
#include "index/record.h"

inline constexpr std::size_t kHistoryDays = 30;

// One local date that has answers. A date is the answer's own: its time moved by the
// offset it was logged with, so a drill on a journey keeps the dates its learner saw.
struct HistoryDay {
    std::int64_t date = 0;     // days since 1970-01-01
    std::int64_t answers = 0;
    std::int64_t right = 0;
    std::int64_t closed = 0;   // questions of the index closed at the end of the day
    std::int64_t unknown = 0;  // further questions that may have been closed then
};

struct History {
    std::vector<HistoryDay> days;       // the last kHistoryDays dates with answers, oldest first
    std::size_t dates_with_answers = 0; // all of them, shown or not
    std::vector<ExamRecord> exams;      // those from the first date shown on, by date and time
};

// The days and the exams.
//
// A day's answers are the log's answers of that date, whatever their question; its
// closed questions are those of `records` whose right answers in a row reach `cutoff`
// at the day's end: at the last answer in the log of that date or an earlier one (where
// an offset changed, a later date's answer may stand first). Each question's run is
// replayed over its logged answers in the log's order, as its counters count them (a
// right answer adds one, a wrong one starts again from none), from the run it had
// before its first logged answer.
//
// That first run is none when the log holds all the question's answers. A log begun
// after the index already had answers holds fewer than the counters: the answers it
// lacks are taken as given before its first line, and the first run is what the
// counters tell of them (all of them when none was wrong; otherwise the counters' run
// less the logged right answers when no logged answer is wrong). When the counters
// cannot tell it, the question is counted in `unknown` on the days when it would be
// closed with some of its earlier right answers in its run but not with none, until its
// first logged wrong answer. Counters that hold fewer answers than the log (the index
// built again since) leave the log its own story: the run starts from none.
History make_history(const std::vector<LoggedAnswer>& answers, std::span<const IndexRecord> records,
                     std::int16_t cutoff, const std::vector<ExamRecord>& exams);

enum class HistoryForm {
    plain,  // the rows for a reader, without bars (standard output is no terminal)
    bars,   // the same with a bar of each day's answers and a mark of its share right
    csv,    // the rows as CSV with a header row, lines ending in CR LF
};

// The days for a reader: a heading, the table of dates with their answers, share right
// and closed questions (a range where some are unknown, with a note saying why), then
// the practice exams. Without a day, the one line kNoHistory. Every line fits in 60
// columns: where wide figures would push a bar past them, the bars are shorter.
//
// As CSV, one table whose first column tells a row's kind:
//     Kind,Date,Time,Answers,Right,Percent,Closed,Unknown,Pass mark,Verdict
// a `day` row leaves Time, Pass mark and Verdict empty; an `exam` row gives the exam's
// questions as its answers and leaves Closed and Unknown empty. Without a day, the
// header row alone.
std::string render_history(const History& history, std::int16_t cutoff, HistoryForm form);

inline constexpr const char* kNoHistory = "No history yet: it begins with the next drill or exam.\n";

// poolstat --history: make_history and render_history in one call.
std::string history_report(const std::vector<LoggedAnswer>& answers, std::span<const IndexRecord> records,
                           std::int16_t cutoff, const std::vector<ExamRecord>& exams, HistoryForm form);
