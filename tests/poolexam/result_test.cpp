// Grading a practice exam: the pass mark at its boundary, the score, the missed
// questions by topic.
#include "poolexam/result.h"

#include <gtest/gtest.h>

#include "screens/question.h"

#include "poolexam/exam.h"
#include "tests/support/records.h"

namespace {

TEST(PassCount, TheFewestRightAnswersWhoseShareReachesThePassMark) {
    struct Case {
        std::size_t questions;
        int percent, needed;
    };
    const Case cases[] = {{35, 74, 26}, {5, 60, 3}, {5, 61, 4}, {5, 74, 4}, {10, 100, 10}, {1, 1, 1},
                          {3, 33, 1},   {3, 34, 2}, {40, 75, 30}, {7, 50, 4}};
    for (const Case& c : cases) {
        const int needed = pass_count(c.questions, c.percent);
        EXPECT_EQ(needed, c.needed) << c.percent << "% of " << c.questions;
        // The rule itself: passed when correct x 100 >= pass mark x questions.
        EXPECT_GE(needed * 100, c.percent * static_cast<int>(c.questions));
        EXPECT_LT((needed - 1) * 100, c.percent * static_cast<int>(c.questions));
    }
}

// Question `position` of the index, answered with `given` (0: not answered).
ExamQuestion asked(std::size_t position, char given) {
    ExamQuestion q;
    q.record = position;
    q.given = given;
    return q;
}

TEST(ScoreExam, RightWrongAndNotAnsweredByTopicAtTheBoundaryOfThePassMark) {
    const std::vector<IndexRecord> records = {record_lettered("TA01", 'A'), record_lettered("TB01", 'B'), record_lettered("TC01", 'C'),
                                              record_lettered("TB02", 'D'), record_lettered("TD1", 'A'), record_lettered("17", 'B')};
    // Asked in this order: TA01 right, TB01 wrong, TB02 right, TC01 not answered, TD1
    // right, 17 (no prefix) wrong.
    const std::vector<ExamQuestion> questions = {asked(0, 'A'), asked(1, 'C'), asked(3, 'D'),
                                                 asked(2, 0),   asked(4, 'A'), asked(5, 'A')};
    for (const auto& [percent, passed] : {std::pair<int, bool>{50, true}, {51, false}}) {
        const ExamResult result = score_exam(questions, records, percent);
        EXPECT_EQ(result.questions, 6);
        EXPECT_EQ(result.correct, 3);
        EXPECT_EQ(result.percent, 50);
        EXPECT_EQ(result.pass_count, passed ? 3 : 4);
        EXPECT_EQ(result.passed, passed) << percent;
        EXPECT_EQ(result.not_answered, 1);
        EXPECT_EQ(result.missed, (std::vector<std::size_t>{1, 3, 5}));
        ASSERT_EQ(result.topics.size(), 3u);
        EXPECT_EQ(result.topics[0].topic, "TB");
        EXPECT_EQ(result.topics[0].missed, 1);
        EXPECT_EQ(result.topics[0].asked, 2);
        EXPECT_EQ(result.topics[1].topic, "TC");
        EXPECT_EQ(result.topics[2].topic, "");
    }
    // Nothing answered: every question is missed, and a pass mark of 1% still fails.
    const std::vector<ExamQuestion> none = {asked(0, 0), asked(1, 0)};
    const ExamResult empty = score_exam(none, records, 1);
    EXPECT_EQ(empty.correct, 0);
    EXPECT_FALSE(empty.passed);
    EXPECT_EQ(empty.missed.size(), 2u);
    EXPECT_EQ(empty.not_answered, 2);
}

TEST(ReviewAnswers, TheAnswerGivenAndTheRightOneWithTheLettersOnTheScreenAndTheirWords) {
    const std::string text = "Which unit measures power?\nA. Volt\nB. Watt\nC. Ohm\nD. All of these choices are correct\n";
    const std::string one_line = "Which unit measures power?\nA. Volt  B. Watt  C. Ohm  D. Farad\n";
    Exam exam;
    const std::vector<IndexRecord> records = {record_lettered("OHM01", 'B'), record_lettered("OHM02", 'B')};
    ASSERT_TRUE(exam.records.assign(records));
    // On the screen: A the pool's C (Ohm), B the pool's A (Volt), C the pool's B (Watt);
    // D, which speaks of the others, stays.
    ExamQuestion shuffled = asked(0, 'A');
    shuffled.arrangement.count = 4;
    shuffled.arrangement.shown = {2, 0, 1, 3};
    exam.state.questions = {shuffled, asked(0, 0), asked(1, 'C')};
    exam.state.questions[1].arrangement = shuffled.arrangement;
    struct Case {
        std::size_t number;
        const std::string& text;
        std::string review;
    };
    const Case cases[] = {
        {0, text, "Your answer: B. Volt\nThe correct answer: C. Watt\n\n"},
        {1, text, "Not answered.\nThe correct answer: C. Watt\n\n"},
        // Choices on one line are shown as the pool holds them: the letters alone.
        {2, one_line, "Your answer: C\nThe correct answer: B\n\n"},
    };
    for (const Case& c : cases) {
        ShownChoices shown;
        show_choices_in(c.text, exam.state.questions[c.number].arrangement, shown);
        Transcript below;
        write_review_answers(exam, c.number, shown, below);
        EXPECT_EQ(below.text(), c.review) << c.number;
    }
}

}  // namespace
