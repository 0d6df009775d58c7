#include "poolstat/history_report.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/records.h"
#include "tests/support/text.h"
#include "text/width.h"

namespace {

const std::string kFull = "\u2588";

LoggedAnswer answer(const char* time_text, const std::string& id, bool right) {
    LoggedAnswer a;
    EXPECT_TRUE(parse_time_text(time_text, a.time, a.utc_offset)) << time_text;
    a.id = id;
    a.pool_letter = 'A';
    a.key = right ? 'A' : 'B';
    a.right = right;
    return a;
}

ExamRecord exam(int year, int month, int day, int hour, int minute, int correct, bool passed, bool ended_early) {
    ExamRecord e;
    e.year = year, e.month = month, e.day = day, e.hour = hour, e.minute = minute, e.second = 27;
    e.questions = 35, e.correct = correct, e.pass_percent = 74, e.passed = passed, e.ended_early = ended_early;
    return e;
}

// A date as days since 1970-01-01.
std::int64_t date_number(const std::string& date) {
    LoggedAnswer midnight = answer((date + "T00:00:00+00:00").c_str(), "X", true);
    return midnight.time / 86400;
}

int widest_line(const std::string& text) {
    int widest = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) widest = std::max(widest, text_columns(line));
    return widest;
}

// Three dates with answers and one without between them; two offsets, so that the
// 19th's last answer is on the 20th in UTC and the 21st's first is on the 21st only
// west of UTC. ELEC-0999 is in no record.
std::vector<LoggedAnswer> travel_log() {
    return {
        answer("2026-12-19T09:00:00+01:00", "ELEC-0101", true),
        answer("2026-12-19T23:30:00+01:00", "ELEC-0102", false),
        answer("2026-12-19T20:00:00-05:00", "ELEC-0101", true),
        answer("2026-12-21T00:10:00-05:00", "ELEC-0101", true),
        answer("2026-12-21T07:00:00+01:00", "ELEC-0102", true),
        answer("2026-12-21T07:05:00+01:00", "ELEC-0999", false),
        answer("2026-12-21T07:10:00+01:00", "ELEC-0102", true),
        answer("2026-12-22T08:00:00+01:00", "ELEC-0101", false),
    };
}

// The counters as the log leaves them; SAFE04 was closed before the log began and OHM01
// was never answered.
std::vector<IndexRecord> travel_records() {
    return {record_with("ELEC-0101", 4, 3, 0), record_with("OHM01", 0, 0, 0), record_with("ELEC-0102", 3, 2, 2),
            record_with("SAFE04", 6, 6, 6)};
}

// Out of order, and one before the first date shown.
std::vector<ExamRecord> travel_exams() {
    return {exam(2026, 12, 22, 9, 12, 12, false, true), exam(2026, 12, 18, 9, 0, 30, true, false),
            exam(2026, 12, 21, 14, 3, 32, true, false)};
}

TEST(MakeHistory, DaysAreTheLoggedLocalDatesWithTheirAnswersAndClosedQuestions) {
    const History history = make_history(travel_log(), travel_records(), 2, travel_exams());
    struct Row {
        std::string date;
        std::int64_t answers, right, closed;
    };
    const Row want[] = {{"2026-12-19", 3, 2, 2}, {"2026-12-21", 4, 3, 3}, {"2026-12-22", 1, 0, 2}};
    ASSERT_EQ(history.days.size(), std::size(want));
    EXPECT_EQ(history.dates_with_answers, 3u);
    for (std::size_t i = 0; i < std::size(want); ++i) {
        const HistoryDay& day = history.days[i];
        EXPECT_EQ(day.date, date_number(want[i].date)) << i;
        EXPECT_EQ(day.answers, want[i].answers) << want[i].date;
        EXPECT_EQ(day.right, want[i].right) << want[i].date;
        EXPECT_EQ(day.closed, want[i].closed) << want[i].date;
        EXPECT_EQ(day.unknown, 0) << want[i].date;
    }
    ASSERT_EQ(history.exams.size(), 2u);
    EXPECT_EQ(history.exams[0].day, 21);
    EXPECT_EQ(history.exams[1].day, 22);
}

// One question, OHM01, cutoff 3, over dates of the log separated by '.', an answer a
// letter (R right, W wrong); the closed and unknown counts at each date's end.
struct RunCase {
    const char* log;
    int answered, correct, in_row;
    const char* closed;
    const char* unknown;
    const char* why;
};

std::vector<LoggedAnswer> pattern_log(const std::string& pattern) {
    std::vector<LoggedAnswer> log;
    int day = 1, minute = 0;
    for (const char c : pattern) {
        if (c == '.') {
            ++day;
            continue;
        }
        char time[64];
        std::snprintf(time, sizeof time, "2026-12-%02dT10:%02d:00+01:00", day, minute++);
        log.push_back(answer(time, "OHM01", c == 'R'));
    }
    return log;
}

TEST(MakeHistory, RunsBeforeTheLogAreWhatTheCountersTell) {
    const RunCase cases[] = {
        {"R.R.W.RRR", 6, 5, 3, "0001", "0000", "the log holds every answer"},
        {"R.R.W.RRR", 8, 7, 3, "1101", "0000", "two earlier answers, both right"},
        {"R.R.W.RRR", 9, 7, 3, "0001", "1100", "three earlier, one wrong: unknown until a wrong answer"},
        {"R.R.W.RRR", 2, 2, 2, "0001", "0000", "fewer answers than the log: the log's own story"},
        {"R.R", 5, 4, 3, "01", "00", "no logged wrong answer: the counters' run less the logged ones"},
        {"R.R", 5, 4, 0, "00", "11", "a run the log contradicts: unknown"},
        {"RRR.W", 6, 4, 0, "10", "00", "closed with none of the earlier right answers"},
        {"R.W", 4, 2, 0, "00", "00", "open even with all the earlier right answers"},
    };
    for (const RunCase& c : cases) {
        const std::vector<IndexRecord> records = {record_with("OHM01", c.answered, c.correct, c.in_row)};
        const History history = make_history(pattern_log(c.log), records, 3, {});
        std::string closed, unknown;
        for (const HistoryDay& day : history.days) {
            closed += std::to_string(day.closed);
            unknown += std::to_string(day.unknown);
        }
        EXPECT_EQ(closed, c.closed) << c.why;
        EXPECT_EQ(unknown, c.unknown) << c.why;
    }
}

TEST(MakeHistory, DatesAreTheAnswersOwnAcrossMonthsYearsAndLeapDays) {
    const std::vector<LoggedAnswer> log = {
        answer("1969-12-31T23:00:00-01:00", "ELEC-0101", true),  // midnight UTC, still 1969 there
        answer("2028-02-28T23:59:59+00:00", "ELEC-0101", true),
        answer("2028-02-29T00:00:00+00:00", "ELEC-0101", true),
        answer("2028-03-01T05:00:00+14:00", "ELEC-0101", true),
        answer("2028-12-31T23:59:59-12:00", "ELEC-0101", true),
        answer("2029-01-01T00:00:00+05:30", "ELEC-0101", true),
    };
    const std::string csv = render_history(make_history(log, {}, 5, {}), 5, HistoryForm::csv);
    std::string dates;
    std::istringstream in(csv);
    std::getline(in, dates);
    dates.clear();
    for (std::string row; std::getline(in, row);) dates += row.substr(4, 11);
    EXPECT_EQ(dates, "1969-12-31,2028-02-28,2028-02-29,2028-03-01,2028-12-31,2029-01-01,") << csv;
}

TEST(MakeHistory, ADayEndsOnlyOnceTheEarlierDatesAreInToo) {
    // Flying west: the 22nd's answer (23:30 UTC on the 21st) comes before the 21st's.
    const std::vector<LoggedAnswer> log = {answer("2026-12-22T00:30:00+01:00", "SAFE04", true),
                                           answer("2026-12-21T19:00:00-05:00", "SAFE04", true)};
    const History history = make_history(log, std::vector<IndexRecord>{record_with("SAFE04", 2, 2, 2)}, 2, {});
    ASSERT_EQ(history.days.size(), 2u);
    EXPECT_EQ(render_history(history, 2, HistoryForm::csv),
              std::string("Kind,Date,Time,Answers,Right,Percent,Closed,Unknown,Pass mark,Verdict\r\n") +
                  "day,2026-12-21,,1,1,100,1,0,,\r\n"
                  "day,2026-12-22,,1,1,100,1,0,,\r\n");
}

TEST(MakeHistory, ShowsTheLastThirtyDatesAndTheExamsFromTheFirstOn) {
    // ELEC-0101 right once a day from 1 November to 5 December: closed from the 2nd on.
    std::vector<LoggedAnswer> log;
    const LoggedAnswer first = answer("2026-11-01T12:00:00+00:00", "ELEC-0101", true);
    for (int d = 0; d < 35; ++d) {
        LoggedAnswer a = first;
        a.time += d * 86400;
        log.push_back(a);
    }
    const std::vector<ExamRecord> exams = {exam(2026, 11, 5, 23, 59, 20, false, false),
                                           exam(2026, 11, 6, 0, 0, 30, true, false)};
    const History history = make_history(log, std::vector<IndexRecord>{record_with("ELEC-0101", 35, 35, 35)}, 2, exams);
    ASSERT_EQ(history.days.size(), 30u);
    EXPECT_EQ(history.dates_with_answers, 35u);
    for (const HistoryDay& day : history.days) EXPECT_EQ(day.closed, 1);
    ASSERT_EQ(history.exams.size(), 1u);
    EXPECT_EQ(history.exams[0].day, 6);

    const std::string text = render_history(history, 2, HistoryForm::bars);
    EXPECT_EQ(text.rfind("Days with answers, cutoff 2 (the last 30 of 35):\n\n", 0), 0u) << text;
    EXPECT_NE(text.find("\n2026-11-06 "), std::string::npos) << text;
    EXPECT_EQ(text.find("\n2026-11-05 "), std::string::npos) << text;
    EXPECT_NE(text.find("\n2026-12-05        1   100% \u2588       1  " + repeat(kFull, 20) + "\n"), std::string::npos)
        << text;
    EXPECT_LE(widest_line(text), 60);
}

TEST(RenderHistory, PlainTextHasTheRowsAndTheExamsWithoutBars) {
    const std::string text = render_history(make_history(travel_log(), travel_records(), 2, travel_exams()), 2,
                                            HistoryForm::plain);
    EXPECT_EQ(text,
              "Days with answers, cutoff 2:\n"
              "\n"
              "Date        Answers  Right  Closed\n"
              "----------------------------------\n"
              "2026-12-19        3    66%       2\n"
              "2026-12-21        4    75%       3\n"
              "2026-12-22        1     0%       2\n"
              "\n"
              "Practice exams:\n"
              "  2026-12-21 14:03  32 of 35   91%  PASSED\n"
              "  2026-12-22 09:12  12 of 35   34%  FAILED, ended early\n");
}

TEST(RenderHistory, BarsAreScaledToTheBusiestDayAndMarkTheShareRight) {
    const std::string text = render_history(make_history(travel_log(), travel_records(), 2, travel_exams()), 2,
                                            HistoryForm::bars);
    // 3, 4 and 1 answers of at most 4: 15, 20 and 5 cells; 2/3, 3/4 and none right: 5, 6
    // and the lowest eighth.
    EXPECT_EQ(text,
              "Days with answers, cutoff 2:\n"
              "\n"
              "Date        Answers  Right    Closed\n"
              "------------------------------------\n"
              "2026-12-19        3    66% \u2585       2  " + repeat(kFull, 15) + "\n" +
              "2026-12-21        4    75% \u2586       3  " + repeat(kFull, 20) + "\n" +
              "2026-12-22        1     0% \u2581       2  " + repeat(kFull, 5) + "\n" +
              "\n"
              "Practice exams:\n"
              "  2026-12-21 14:03  32 of 35   91%  PASSED\n"
              "  2026-12-22 09:12  12 of 35   34%  FAILED, ended early\n");
    EXPECT_LE(widest_line(text), 60);
}

TEST(RenderHistory, BarsInEighthsAndADayTooSmallForOne) {
    // Of 161 answers on the busiest day, 60 are 59 eighths and 1 is none.
    std::vector<LoggedAnswer> log;
    for (int i = 0; i < 161; ++i) log.push_back(answer("2026-12-01T10:00:00+01:00", "SAFE04", i < 160));
    for (int i = 0; i < 60; ++i) log.push_back(answer("2026-12-02T10:00:00+01:00", "SAFE04", i < 45));
    log.push_back(answer("2026-12-03T10:00:00+01:00", "SAFE04", true));
    const std::string text = render_history(make_history(log, {}, 5, {}), 5, HistoryForm::bars);
    EXPECT_NE(text.find("\n2026-12-01      161    99% \u2587       0  " + repeat(kFull, 20) + "\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\n2026-12-02       60    75% \u2586       0  " + repeat(kFull, 7) + "\u258D\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n2026-12-03        1   100% \u2588       0\n"), std::string::npos) << text;
}

TEST(RenderHistory, WideFiguresShortenTheBarsToKeepSixtyColumns) {
    // 1000 questions closed before the log began; 1000 that may be, each right once on
    // the day: "1000-2000" leaves 19 cells for the bars.
    std::vector<IndexRecord> records;
    std::vector<LoggedAnswer> log;
    for (int i = 0; i < 1000; ++i) {
        records.push_back(record_with("SAFE" + std::to_string(i), 5, 5, 5));
        records.push_back(record_with("OHM" + std::to_string(i), 4, 3, 0));
        log.push_back(answer("2026-12-01T10:00:00+01:00", "OHM" + std::to_string(i), true));
    }
    log.push_back(answer("2026-12-02T10:00:00+01:00", "ELEC-0101", true));
    const std::string text = render_history(make_history(log, records, 3, {}), 3, HistoryForm::bars);
    EXPECT_NE(text.find("\n2026-12-01     1000   100% \u2588  1000-2000  " + repeat(kFull, 19) + "\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n2026-12-02        1   100% \u2588  1000-2000\n"), std::string::npos) << text;
    EXPECT_EQ(widest_line(text), 60) << text;
}

TEST(RenderHistory, ClosedIsARangeWhereTheLogCannotTellAndANoteSaysWhy) {
    const std::vector<IndexRecord> records = {record_with("OHM01", 9, 7, 3)};
    const History history = make_history(pattern_log("R.R.W.RRR"), records, 3, {});
    EXPECT_EQ(render_history(history, 3, HistoryForm::plain),
              "Days with answers, cutoff 3:\n"
              "\n"
              "Date        Answers  Right  Closed\n"
              "----------------------------------\n"
              "2026-12-01        1   100%     0-1\n"
              "2026-12-02        1   100%     0-1\n"
              "2026-12-03        1     0%       0\n"
              "2026-12-04        3   100%       1\n"
              "\n"
              "A range under Closed: questions answered before the log\n"
              "began, whose runs of right answers are not known.\n");
    EXPECT_EQ(render_history(history, 3, HistoryForm::csv),
              "Kind,Date,Time,Answers,Right,Percent,Closed,Unknown,Pass mark,Verdict\r\n"
              "day,2026-12-01,,1,1,100,0,1,,\r\n"
              "day,2026-12-02,,1,1,100,0,1,,\r\n"
              "day,2026-12-03,,1,0,0,0,0,,\r\n"
              "day,2026-12-04,,3,3,100,1,0,,\r\n");
}

TEST(RenderHistory, CsvHasOneTableOfDaysAndExamsAndQuotesAVerdictWithAComma) {
    const std::string csv = render_history(make_history(travel_log(), travel_records(), 2, travel_exams()), 2,
                                           HistoryForm::csv);
    EXPECT_EQ(csv,
              "Kind,Date,Time,Answers,Right,Percent,Closed,Unknown,Pass mark,Verdict\r\n"
              "day,2026-12-19,,3,2,66,2,0,,\r\n"
              "day,2026-12-21,,4,3,75,3,0,,\r\n"
              "day,2026-12-22,,1,0,0,2,0,,\r\n"
              "exam,2026-12-21,14:03:27,35,32,91,,,74,PASSED\r\n"
              "exam,2026-12-22,09:12:27,35,12,34,,,74,\"FAILED, ended early\"\r\n");
}

TEST(RenderHistory, WithoutAnswersThereIsNoHistoryYet) {
    // Exams from before the log are no history of it either.
    const History history = make_history({}, travel_records(), 2, travel_exams());
    EXPECT_TRUE(history.days.empty());
    EXPECT_TRUE(history.exams.empty());
    const std::string line = "No history yet: it begins with the next drill or exam.\n";
    EXPECT_EQ(render_history(history, 2, HistoryForm::plain), line);
    EXPECT_EQ(render_history(history, 2, HistoryForm::bars), line);
    EXPECT_EQ(render_history(history, 2, HistoryForm::csv),
              "Kind,Date,Time,Answers,Right,Percent,Closed,Unknown,Pass mark,Verdict\r\n");
}

TEST(HistoryReport, IsTheHistoryOfTheDataRendered) {
    EXPECT_EQ(history_report(travel_log(), travel_records(), 2, travel_exams(), HistoryForm::plain),
              render_history(make_history(travel_log(), travel_records(), 2, travel_exams()), 2, HistoryForm::plain));
    EXPECT_EQ(history_report({}, {}, 5, {}, HistoryForm::plain), "No history yet: it begins with the next drill or exam.\n");
}

}  // namespace
