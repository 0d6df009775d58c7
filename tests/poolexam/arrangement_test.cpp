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
    ShownChoices shown;
    show_exam_choices(exam, 0, kText, shown);
    const Arrangement first = exam.state.questions[0].arrangement;
    const Arrangement drawn = shuffle_choices(choices, exam.state.questions[0].shuffle_seed);
    EXPECT_EQ(first.count, 4u);
    EXPECT_EQ(first.shown, drawn.shown);
    EXPECT_EQ(first.shown[3], 3) << "the choice that speaks of the others keeps its place";
    EXPECT_EQ(shown.text, render_choices(kText, choices, first));
    EXPECT_EQ(shown_letter(shown, static_cast<char>('A' + first.shown[0])), 'A');
    // Shown again (gone back to, or in the review): the same order.
    ShownChoices again;
    show_exam_choices(exam, 0, kText, again);
    EXPECT_EQ(exam.state.questions[0].arrangement.shown, first.shown);
    EXPECT_EQ(again.text, shown.text);
    // Another question draws its own.
    ShownChoices other;
    show_exam_choices(exam, 1, kText, other);
    EXPECT_EQ(exam.state.questions[1].arrangement.shown,
              shuffle_choices(choices, exam.state.questions[1].shuffle_seed).shown);

    // Without shuffling, the text as the pool holds it, every letter its own.
    Exam plain = exam_of(9, {0});
    plain.shuffle = false;
    ShownChoices as_is;
    show_exam_choices(plain, 0, kText, as_is);
    EXPECT_EQ(as_is.text, kText);
    for (const char letter : {'A', 'B', 'C', 'D'}) EXPECT_EQ(shown_letter(as_is, letter), letter);
}

}  // namespace
