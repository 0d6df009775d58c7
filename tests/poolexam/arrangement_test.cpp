// Each exam question's order of its choices: drawn once from a seed of its own, kept for
// the rest of the exam, the pool's order with --no-shuffle; the seeds from the exam's
// seed, apart from the draw.
#include <gtest/gtest.h>

#include "poolexam/exam.h"
#include "poolexam/prepare.h"

namespace {

const std::string kText = "Which unit measures power?\nA. Volt\nB. Watt\nC. Ohm\nD. All of these choices are correct\n";

Exam exam_of(std::uint32_t seed, const std::vector<std::size_t>& positions) {
    Exam exam;
    exam.seed = seed;
    set_exam_questions(exam, positions);
    return exam;
}

TEST(ExamQuestions, TheDrawsQuestionsInItsOrderEachWithASeedOfItsOwnFromTheExamsSeed) {
    const std::vector<std::size_t> positions = {4, 1, 7, 2};
    const Exam exam = exam_of(2026, positions);
    ASSERT_EQ(exam.state.questions.size(), positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        EXPECT_EQ(exam.state.questions[i].record, positions[i]);
        EXPECT_EQ(exam.state.questions[i].given, 0);
        EXPECT_FALSE(exam.state.questions[i].arranged);
    }
    EXPECT_NE(exam.state.questions[0].shuffle_seed, exam.state.questions[1].shuffle_seed);
    const Exam same = exam_of(2026, positions);
    const Exam other = exam_of(2027, positions);
    for (std::size_t i = 0; i < positions.size(); ++i)
        EXPECT_EQ(same.state.questions[i].shuffle_seed, exam.state.questions[i].shuffle_seed) << i;
    EXPECT_NE(other.state.questions[0].shuffle_seed, exam.state.questions[0].shuffle_seed);
}

TEST(ExamQuestions, AnOrderIsDrawnWhenTheQuestionIsFirstShownAndKept) {
    const Choices choices = find_choices(kText);
    ASSERT_EQ(choices.count, 4u);
    Exam exam = exam_of(9, {0, 1});
    arrange_choices(exam, 0, kText);
    const Arrangement first = exam.state.questions[0].arrangement;
    const Arrangement drawn = shuffle_choices(choices, exam.state.questions[0].shuffle_seed);
    EXPECT_EQ(first.count, 4u);
    EXPECT_EQ(first.shown, drawn.shown);
    EXPECT_EQ(first.shown[3], 3) << "the choice that speaks of the others keeps its place";
    // Shown again (gone back to, or in the review), whatever its text is now read as.
    arrange_choices(exam, 0, "Another text\nA. 1\nB. 2\n");
    EXPECT_EQ(exam.state.questions[0].arrangement.shown, first.shown);
    EXPECT_EQ(exam.state.questions[0].arrangement.count, 4u);
    EXPECT_EQ(letter_on_screen(exam, 0, static_cast<char>('A' + first.shown[0])), 'A');

    // Without shuffling, the pool's order.
    Exam plain = exam_of(9, {0});
    plain.shuffle = false;
    arrange_choices(plain, 0, kText);
    EXPECT_EQ(plain.state.questions[0].arrangement.shown, pool_order(choices).shown);
    for (const char letter : {'A', 'B', 'C', 'D'}) EXPECT_EQ(letter_on_screen(plain, 0, letter), letter);
}

}  // namespace
