// Grading a practice exam: the pass mark at its boundary, the score, the missed
// questions by topic; and the keys the exam's prompt takes.
#include "poolexam/result.h"

#include <gtest/gtest.h>

#include "screens/question.h"

#include "poolexam/exam.h"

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

IndexRecord record(const std::string& id, char letter) {
    IndexRecord r;
    set_record_id(r, id);
    r.answer_letter = letter;
    return r;
}

TEST(ScoreExam, RightWrongAndNotAnsweredByTopicAtTheBoundaryOfThePassMark) {
    const std::vector<IndexRecord> records = {record("TA01", 'A'), record("TB01", 'B'), record("TC01", 'C'),
                                              record("TB02", 'D'), record("TD1", 'A'), record("17", 'B')};
    // Asked in this order: TA01 right, TB01 wrong, TB02 right, TC01 not answered, TD1
    // right, 17 (no prefix) wrong.
    const std::vector<ExamQuestion> questions = {{0, 'A'}, {1, 'C'}, {3, 'D'}, {2, 0}, {4, 'A'}, {5, 'A'}};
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
    const std::vector<ExamQuestion> none = {{0, 0}, {1, 0}};
    const ExamResult empty = score_exam(none, records, 1);
    EXPECT_EQ(empty.correct, 0);
    EXPECT_FALSE(empty.passed);
    EXPECT_EQ(empty.missed.size(), 2u);
    EXPECT_EQ(empty.not_answered, 2);
}

TEST(ExamKeys, LettersAToDEnterAndXAnswerAndEveryOtherKeyIsRefused) {
    struct Case {
        int first, second;
        bool taken;
        int letter;
    };
    const Case cases[] = {
        {'c', 0, true, 'C'},  {'D', 0, true, 'D'},  {13, 0, true, 13},     {10, 0, true, 13},
        {'x', 0, true, 'X'},  {'e', 0, false, 0},   {'y', 0, false, 'Y'},  {'n', 0, false, 'N'},
        {'1', 0, false, 0},   {27, 0, false, 0},
        // An extended key (F7 is 0 and 65, which would be 'A') never answers.
        {0, 65, false, 0},
    };
    for (const Case& c : cases) {
        bool took_second = false;
        const Key key = program_key(c.first, c.second, false, &took_second);
        EXPECT_EQ(kMultipleChoiceKeys.takes(key), c.taken) << c.first;
        EXPECT_EQ(key_letter(key), c.letter) << c.first;
    }
    bool took_second = false;
    EXPECT_EQ(key_letter(program_key(-1, 0, false, &took_second)), 'X') << "a keyboard that is gone ends the exam";
}

}  // namespace
