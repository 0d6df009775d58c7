#include "poolstat/history_report.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

#include "history/days.h"
#include "poolstat/exams.h"
#include "poolstat/render.h"
#include "poolstat/report.h"
#include "progress/question_chances.h"

namespace {

// The local date of an answer, as days since 1970-01-01 (rounded down, so that times
// before 1970 fall on the right day too).
std::int64_t date_of(const LoggedAnswer& answer) { return day_number(answer.time + answer.utc_offset); }

struct CivilDate {
    std::int64_t year = 0;
    int month = 0, day = 0;
};

// The proleptic Gregorian date of a day counted from 1970-01-01.
CivilDate civil_from_days(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t day_of_era = days - era * 146097;
    const std::int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;
    CivilDate date;
    date.day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
    date.month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
    date.year = year_of_era + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

std::string date_text(std::int64_t days) {
    const CivilDate date = civil_from_days(days);
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d", static_cast<long long>(date.year), date.month, date.day);
    return text;
}

// What the counters tell of a question's run of right answers before its first logged
// answer: between `low` and `high`, the same figure when they tell it exactly.
struct Run {
    std::int64_t low = 0, high = 0;
};

struct LoggedCounts {
    std::int64_t answers = 0, right = 0;
};

Run run_before_log(const IndexRecord& record, const LoggedCounts& logged) {
    const std::int64_t earlier = std::int64_t{record.times_answered} - logged.answers;
    const std::int64_t earlier_right = std::int64_t{record.times_correct} - logged.right;
    const std::int64_t earlier_wrong = earlier - earlier_right;
    // No earlier answer, or counters that cannot hold the log's (built again since).
    if (earlier <= 0 || earlier_right < 0 || earlier_wrong < 0) return {};
    if (earlier_wrong == 0) return {earlier, earlier};
    // Without a logged wrong answer the counters' run ends the logged right answers.
    const std::int64_t run = std::int64_t{record.correct_in_row} - logged.answers;
    if (logged.right == logged.answers && run >= 0 && run <= earlier_right) return {run, run};
    // After an earlier wrong answer, at most the earlier right ones can be in the run.
    return {0, earlier_right};
}

enum class State { open, unknown, closed };

State state_of(const Run& run, std::int16_t cutoff) {
    if (run.low >= cutoff) return State::closed;
    if (run.high >= cutoff) return State::unknown;
    return State::open;
}

// The questions closed, and those that may be, as each question's run changes.
struct Tally {
    std::int64_t closed = 0, unknown = 0;

    void add(State state, int sign) {
        if (state == State::closed) closed += sign;
        if (state == State::unknown) unknown += sign;
    }
};

struct DateTotals {
    std::int64_t answers = 0, right = 0;
    std::size_t last = 0;  // the position in the log of the date's last answer, then its end
};

// Fills in each shown day's closed questions: the runs replayed over the whole log, the
// tally taken at each day's end (a position in the log, never before an earlier day's).
void replay_closed(const std::vector<LoggedAnswer>& answers, std::span<const IndexRecord> records,
                   std::int16_t cutoff, const std::vector<std::size_t>& end_of_day, std::vector<HistoryDay>& days) {
    const RecordsById by_id(records);
    std::vector<std::size_t> id_of(answers.size(), RecordsById::npos);  // each answer's ID number
    std::vector<LoggedCounts> logged(records.size());
    for (std::size_t a = 0; a < answers.size(); ++a) {
        id_of[a] = by_id.find(answers[a].id);
        if (id_of[a] == RecordsById::npos) continue;
        by_id.for_each_record(id_of[a], [&](std::size_t r) {
            ++logged[r].answers;
            if (answers[a].right) ++logged[r].right;
        });
    }

    std::vector<Run> runs(records.size());
    Tally tally;
    for (std::size_t r = 0; r < records.size(); ++r) {
        runs[r] = run_before_log(records[r], logged[r]);
        tally.add(state_of(runs[r], cutoff), +1);
    }
    std::size_t day = 0;
    for (std::size_t a = 0; a < answers.size(); ++a) {
        if (id_of[a] != RecordsById::npos) {
            by_id.for_each_record(id_of[a], [&](std::size_t r) {
                tally.add(state_of(runs[r], cutoff), -1);
                runs[r] = answers[a].right ? Run{runs[r].low + 1, runs[r].high + 1} : Run{};
                tally.add(state_of(runs[r], cutoff), +1);
            });
        }
        for (; day < days.size() && end_of_day[day] == a; ++day) {
            days[day].closed = tally.closed;
            days[day].unknown = tally.unknown;
        }
    }
}

auto exam_time(const ExamRecord& exam) {
    return std::tie(exam.year, exam.month, exam.day, exam.hour, exam.minute, exam.second);
}

std::vector<ExamRecord> exams_from(std::int64_t first_date, const std::vector<ExamRecord>& exams) {
    const CivilDate first = civil_from_days(first_date);
    std::vector<ExamRecord> shown;
    for (const ExamRecord& exam : exams)
        if (std::make_tuple(std::int64_t{exam.year}, exam.month, exam.day) >=
            std::make_tuple(first.year, first.month, first.day))
            shown.push_back(exam);
    std::stable_sort(shown.begin(), shown.end(),
                     [](const ExamRecord& a, const ExamRecord& b) { return exam_time(a) < exam_time(b); });
    return shown;
}

}  // namespace

History make_history(const std::vector<LoggedAnswer>& answers, std::span<const IndexRecord> records,
                     std::int16_t cutoff, const std::vector<ExamRecord>& exams) {
    std::map<std::int64_t, DateTotals> dates;
    for (std::size_t a = 0; a < answers.size(); ++a) {
        DateTotals& totals = dates[date_of(answers[a])];
        ++totals.answers;
        if (answers[a].right) ++totals.right;
        totals.last = a;
    }
    History history;
    history.dates_with_answers = dates.size();
    if (dates.empty()) return history;

    // A date ends once its answers and those of every earlier date are in: where offsets
    // change, a later date's answer may come first in the log.
    std::size_t end = 0;
    for (auto& [date, totals] : dates) totals.last = end = std::max(end, totals.last);

    auto first = dates.begin();
    std::advance(first, static_cast<std::ptrdiff_t>(dates.size() - std::min(dates.size(), kHistoryDays)));
    std::vector<std::size_t> end_of_day;
    for (auto it = first; it != dates.end(); ++it) {
        HistoryDay day;
        day.date = it->first;
        day.answers = it->second.answers;
        day.right = it->second.right;
        history.days.push_back(day);
        end_of_day.push_back(it->second.last);
    }
    replay_closed(answers, records, cutoff, end_of_day, history.days);
    history.exams = exams_from(history.days.front().date, exams);
    return history;
}

namespace {

const char* const kCsvHeader = "Kind,Date,Time,Answers,Right,Percent,Closed,Unknown,Pass mark,Verdict\r\n";

// Short names and two blanks between the columns keep a row with its mark and its bar
// inside kWidestLine columns; the bar gives up cells only where the figures are wide.
const char* const kColumnNames[] = {"Date", "Answers", "Right", "Closed"};
constexpr int kWidestLine = 60;

// The share right as one cell whose height is the share in eighths, rounded down; a
// share below one eighth still shows the lowest block, so that every day has its mark.
std::string share_mark(std::int64_t right, std::int64_t answers) {
    // U+2581 is the lower eighth block; each next character is one eighth higher.
    static const char* const kHeights[] = {"\u2581", "\u2581", "\u2582", "\u2583", "\u2584",
                                           "\u2585", "\u2586", "\u2587", "\u2588"};
    if (answers <= 0) return kHeights[0];
    return kHeights[std::clamp<std::int64_t>(right, 0, answers) * 8 / answers];
}

std::string closed_text(const HistoryDay& day) {
    std::string text = std::to_string(day.closed);
    if (day.unknown > 0) text += "-" + std::to_string(day.closed + day.unknown);
    return text;
}

std::string heading(const History& history, std::int16_t cutoff) {
    char text[128];
    if (history.days.size() < history.dates_with_answers)
        std::snprintf(text, sizeof text, "Days with answers, cutoff %d (the last %zu of %zu):\n\n", cutoff,
                      history.days.size(), history.dates_with_answers);
    else
        std::snprintf(text, sizeof text, "Days with answers, cutoff %d:\n\n", cutoff);
    return text;
}

struct DayCells {
    std::string date, answers, share, mark, closed;
};

// The day's answers as a bar of at most `cells` cells, the busiest day's the longest.
std::string answers_bar(std::int64_t answers, std::int64_t busiest, int cells) {
    return cells > 0 ? closed_bar(answers * cells, busiest * kBarColumns) : "";
}

std::string cell_row(const std::string& date, const std::string& answers, const std::string& share,
                     const std::string& mark, const std::string& closed, const int* widths) {
    char row[256];
    std::snprintf(row, sizeof row, "%-*s  %*s  %*s%s  %*s", widths[0], date.c_str(), widths[1], answers.c_str(),
                  widths[2], share.c_str(), mark.c_str(), widths[3], closed.c_str());
    return row;
}

std::string render_table(const History& history, bool bars) {
    int widths[4];
    for (int c = 0; c < 4; ++c) widths[c] = static_cast<int>(std::string(kColumnNames[c]).size());
    std::vector<DayCells> rows;
    std::int64_t busiest = 0;
    bool ranges = false;
    for (const HistoryDay& day : history.days) {
        DayCells cells{date_text(day.date), std::to_string(day.answers),
                       std::to_string(score_percent(day.right, day.answers)) + "%",
                       bars ? " " + share_mark(day.right, day.answers) : "", closed_text(day)};
        widths[0] = std::max(widths[0], static_cast<int>(cells.date.size()));
        widths[1] = std::max(widths[1], static_cast<int>(cells.answers.size()));
        widths[2] = std::max(widths[2], static_cast<int>(cells.share.size()));
        widths[3] = std::max(widths[3], static_cast<int>(cells.closed.size()));
        busiest = std::max(busiest, day.answers);
        ranges = ranges || day.unknown > 0;
        rows.push_back(cells);
    }
    // The header keeps a blank where the rows have their mark.
    const std::string header = cell_row(kColumnNames[0], kColumnNames[1], kColumnNames[2], bars ? "  " : "",
                                        kColumnNames[3], widths);
    const int bar_cells = std::min(kBarColumns, kWidestLine - static_cast<int>(header.size()) - 2);
    std::string out = header + "\n" + std::string(header.size(), '-') + "\n";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const DayCells& cells = rows[r];
        out += cell_row(cells.date, cells.answers, cells.share, cells.mark, cells.closed, widths);
        const std::string bar = bars ? answers_bar(history.days[r].answers, busiest, bar_cells) : "";
        if (!bar.empty()) out += "  " + bar;
        out += "\n";
    }
    if (ranges)
        out += "\nA range under Closed: questions answered before the log\n"
               "began, whose runs of right answers are not known.\n";
    return out;
}

std::string render_csv_rows(const History& history) {
    std::string out = kCsvHeader;
    char row[256];
    for (const HistoryDay& day : history.days) {
        std::snprintf(row, sizeof row, "day,%s,,%lld,%lld,%lld,%lld,%lld,,\r\n", date_text(day.date).c_str(),
                      static_cast<long long>(day.answers), static_cast<long long>(day.right),
                      static_cast<long long>(score_percent(day.right, day.answers)),
                      static_cast<long long>(day.closed), static_cast<long long>(day.unknown));
        out += row;
    }
    for (const ExamRecord& exam : history.exams) {
        std::snprintf(row, sizeof row, "exam,%04d-%02d-%02d,%02d:%02d:%02d,%d,%d,%lld,,,%d,", exam.year, exam.month,
                      exam.day, exam.hour, exam.minute, exam.second, exam.questions, exam.correct,
                      static_cast<long long>(score_percent(exam.correct, exam.questions)), exam.pass_percent);
        out += row + csv_field(exam_verdict(exam)) + "\r\n";
    }
    return out;
}

}  // namespace

std::string render_history(const History& history, std::int16_t cutoff, HistoryForm form) {
    if (form == HistoryForm::csv) return render_csv_rows(history);
    if (history.days.empty()) return kNoHistory;
    // Every exam of the days shown, without bars: a bar after a long verdict would pass
    // 60 columns.
    return heading(history, cutoff) + render_table(history, form == HistoryForm::bars) +
           render_exams(history.exams, history.exams.size(), false);
}

std::string history_report(const std::vector<LoggedAnswer>& answers, std::span<const IndexRecord> records,
                           std::int16_t cutoff, const std::vector<ExamRecord>& exams, HistoryForm form) {
    return render_history(make_history(answers, records, cutoff, exams), cutoff, form);
}
