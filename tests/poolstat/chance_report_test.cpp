// The report's chance to pass as a reader sees it, for chances given by hand.
#include "poolstat/chance_report.h"

#include <gtest/gtest.h>

#include "tests/support/records.h"

namespace {

// Three topics of two questions: OHM and SAFE sure, ELEC- never right.
const std::vector<IndexRecord> kRecords = {
    record_lettered("OHM01", 'A'),  record_lettered("OHM02", 'B'),      record_lettered("SAFE04", 'C'),
    record_lettered("SAFE05", 'D'), record_lettered("ELEC-0101", 'A'), record_lettered("ELEC-0102", 'Y'),
    record_lettered("ELEC-0103", 'B'),
};
const std::vector<double> kChances = {1.0, 1.0, 1.0, 0.5, 0.25, 0.9, 0.25};

TEST(ChanceReport, TheExamAskedForAndHowItIsDrawn) {
    struct Case {
        std::size_t questions;
        int pass;
        std::string text;
    };
    // One of each topic: 1 x 0.75 x 0.25 for three right; two right miss only when
    // SAFE and ELEC- both do (0.25 x 0.75).
    const Case cases[] = {
        {0, 74,
         "\nChance to pass: 19%\n"
         "  For an exam of 3 questions, one of each topic, pass mark 74% (3 right).\n"},
        {0, 60,
         "\nChance to pass: 81%\n"
         "  For an exam of 3 questions, one of each topic, pass mark 60% (2 right).\n"},
        // Two of the three topics alike: OHM and SAFE, OHM and ELEC-, SAFE and ELEC-.
        {2, 100,
         "\nChance to pass: 40%\n"
         "  For an exam of 2 questions from 2 of 3 topics, pass mark 100% (2 right).\n"},
        {1, 74,
         "\nChance to pass: 67%\n"
         "  For an exam of 1 question from 1 of 3 topics, pass mark 74% (1 right).\n"},
        // Every gradable question: 1 x 1 x 1 x 0.5 x 0.25 x 0.25.
        {6, 100,
         "\nChance to pass: 3%\n"
         "  For an exam of 6 questions from all 3 topics, pass mark 100% (6 right).\n"},
        {7, 74, "\nChance to pass: no exam of 7 questions can be drawn: the pool has 6 questions with an answer A to D.\n"},
    };
    for (const Case& c : cases) {
        const ChanceReport report = make_chance_report(kRecords, kChances, c.questions, c.pass);
        const std::string text = render_chance(report);
        EXPECT_EQ(text.substr(0, c.text.size()), c.text) << c.questions << " at " << c.pass;
    }
}

TEST(ChanceReport, OneTopicOneQuestionAndNoneToExamine) {
    const std::vector<IndexRecord> one = {record_lettered("OHM01", 'A'), record_lettered("SAFE04", 'Y')};
    const std::string sure =
        "\nChance to pass: 90%\n"
        "  For an exam of 1 question from 1 topic, pass mark 74% (1 right).\n";
    EXPECT_EQ(render_chance(make_chance_report(one, std::vector<double>{0.9, 0.5}, 0, 74)).substr(0, sure.size()), sure);
    const std::vector<IndexRecord> self_graded = {record_lettered("SAFE04", 'Y')};
    EXPECT_EQ(render_chance(make_chance_report(self_graded, std::vector<double>{0.5}, 0, 74)),
              "\nChance to pass: no exam can be drawn: no question has an answer A to D.\n");
    EXPECT_EQ(render_chance(make_chance_report({}, {}, 0, 74)),
              "\nChance to pass: no exam can be drawn: no question has an answer A to D.\n");
    EXPECT_EQ(render_chance(make_chance_report(one, std::vector<double>{0.9, 0.5}, 2, 74)),
              "\nChance to pass: no exam of 2 questions can be drawn: the pool has 1 question with an answer A to D.\n");
}

TEST(ChanceReport, WhereTheChancesCameFromAndHowTheyDidBefore) {
    ChanceReport report = make_chance_report(kRecords, kChances, 0, 74);
    const std::string head =
        "\nChance to pass: 19%\n"
        "  For an exam of 3 questions, one of each topic, pass mark 74% (3 right).\n";
    EXPECT_EQ(render_chance(report), head + "  Estimated from the counters alone: no answer is logged yet.\n");
    report.basis = ChanceBasis::log;
    report.log_name = "my\x1b" "pool.answers";
    EXPECT_EQ(render_chance(report), head + "  Estimated by a model of memory from the answers in `my\\x1Bpool.answers'.\n");
    report.basis = ChanceBasis::unreadable_log;
    report.log_problem = "pool.answers: Permission denied\n";
    EXPECT_EQ(render_chance(report), head + "  Estimated from the counters alone: pool.answers: Permission denied\n");
    report.basis = ChanceBasis::counters;
    report.calibration = Calibration{6, 4, 70.5, 400.0 / 6};
    EXPECT_EQ(render_chance(report), head +
                                         "  Estimated from the counters alone: no answer is logged yet.\n"
                                         "  Before 6 exams it said 71% on average; 4 of them were passed (67%).\n");
}

TEST(PastChances, TheExamsThatKeptTheirChanceAndDidNotEndEarly) {
    struct Line {
        int chance;
        bool passed, ended_early;
    };
    const Line lines[] = {{-1, true, false}, {80, true, false}, {10, false, true}, {60, false, false}, {0, false, false}};
    std::vector<ExamRecord> exams;
    for (const Line& line : lines) {
        ExamRecord exam;
        exam.chance_percent = line.chance, exam.passed = line.passed, exam.ended_early = line.ended_early;
        exams.push_back(exam);
    }
    const std::vector<ExamChance> past = past_chances(exams);
    ASSERT_EQ(past.size(), 3u);
    EXPECT_EQ(past[0].chance_percent, 80);
    EXPECT_TRUE(past[0].passed);
    EXPECT_EQ(past[1].chance_percent, 60);
    EXPECT_FALSE(past[1].passed);
    EXPECT_EQ(past[2].chance_percent, 0) << "a chance of 0% is a chance kept";
}

}  // namespace
