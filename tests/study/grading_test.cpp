// Grading in-process: the keys the answer prompts take, and what a graded answer does
// to the counters, the open count and the feedback.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "screens/question.h"
#include "study/drill.h"
#include "tests/support/drill_fixture.h"

namespace {

// The keys an answer prompt reads from PC codes, through its screen's table: what it
// returns, how many refused keys rang the bell before it, and how many codes it left.
struct Read {
    int key = 0;
    int bells = 0;
    std::size_t left = 0;
};

Read read_through(const KeyTable& table, std::vector<int> codes) {
    Read read;
    std::size_t at = 0;
    for (;;) {
        const int first = at < codes.size() ? codes[at++] : -1;
        const int second = at < codes.size() && (first == 0 || first == 224) ? codes[at] : 0;
        bool took_second = false;
        const Key key = program_key(first, second, false, &took_second);
        if (took_second) ++at;
        if (key == Key::end_of_input || table.takes(key)) {
            read.key = key_letter(key);
            break;
        }
        ++read.bells;
    }
    read.left = codes.size() - std::min(at, codes.size());
    return read;
}

TEST(AnswerKeys, EachQuestionTakesOnlyItsKeysAndRingsForTheRest) {
    struct Case {
        const char* what;
        bool self_graded;
        std::vector<int> codes;
        int key;           // the key returned
        int bells;         // refused keys before it
        std::size_t left;  // codes still unread
    };
    const Case cases[] = {
        {"a capital answers", false, {'B'}, 'B', 0, 0},
        {"lower case is raised", false, {'c'}, 'C', 0, 0},
        {"Enter skips", false, {13}, 13, 0, 0},
        {"Ctrl+J skips too", true, {10}, 13, 0, 0},
        {"x ends", true, {'x'}, 'X', 0, 0},
        {"Y and N grade a self-graded question", true, {'n'}, 'N', 0, 0},
        {"A to D ring in a self-graded question", true, {'a', 'D', 'y'}, 'Y', 2, 0},
        {"Y and N ring in a multiple-choice question", false, {'y', 'N', 'e', 'a'}, 'A', 3, 0},
        // F7 is 0 then 65: its second code is A's, and is thrown away with it.
        {"an extended key's two codes are one refused key", false, {0, 65, 'd'}, 'D', 1, 0},
        // A first code of 224 is judged alone, and so is the code after it.
        {"224 and its scan code ring twice", false, {224, 72, 'b', 'c'}, 'B', 2, 1},
        {"codes above 127 ring", false, {0xE9, 255, 'a'}, 'A', 2, 0},
        {"no keyboard any more ends the drill", false, {'z'}, 'X', 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Read read = read_through(c.self_graded ? kSelfGradedKeys : kMultipleChoiceKeys, c.codes);
        EXPECT_EQ(read.key, c.key);
        EXPECT_EQ(read.bells, c.bells);
        EXPECT_EQ(read.left, c.left);
    }
}

TEST(GradeAnswer, CountersOpenCountAndFeedback) {
    struct Case {
        const char* what;
        char letter;       // the record's answer letter
        int in_row;        // correct answers in a row before this one
        int key;
        std::string feedback;
        bool right, closed, pause;
        int in_row_after;
    };
    const Case cases[] = {
        {"right, one short of the cutoff", 'B', 1, 'B', "Correct!", true, false, false, 2},
        {"right at exactly the cutoff closes", 'B', 2, 'B', "Correct! This question is now CLOSED.", true, true, false, 3},
        {"wrong shows the letter and asks for a pause", 'B', 2, 'A', "Wrong ... the correct answer is B.\n", false, false, true, 0},
        {"self-graded Y is right", 'Y', 0, 'Y', "Good!", true, false, false, 1},
        {"self-graded Y closes at the cutoff", 'Y', 2, 'Y', "Good! This question is now CLOSED.", true, true, false, 3},
        {"self-graded N is wrong without a pause", 'Y', 2, 'N', "Too bad.", false, false, false, 0},
        {"a letter no key can match is always wrong", 'E', 2, 'D', "Wrong ... the correct answer is E.\n", false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session session;
        session.cutoff = 3;
        session.open_count = 7;
        session.session_answered = 4;
        session.session_correct = 2;
        IndexRecord record = record_with("OHM01", 10, 6, c.in_row);
        record.answer_letter = c.letter;
        Transcript below;
        const Grade grade = grade_answer(session, record, c.key, c.letter == 'Y', below);
        EXPECT_EQ(below.text(), c.feedback);
        EXPECT_EQ(grade.right, c.right);
        EXPECT_EQ(grade.closed, c.closed);
        EXPECT_EQ(grade.pause, c.pause);
        EXPECT_EQ(record.times_answered, 11);
        EXPECT_EQ(record.times_correct, c.right ? 7 : 6);
        EXPECT_EQ(record.correct_in_row, c.in_row_after);
        EXPECT_EQ(session.session_answered, 5);
        EXPECT_EQ(session.session_correct, c.right ? 3 : 2);
        EXPECT_EQ(session.open_count, c.closed ? 6 : 7);
    }
}

TEST(GradeAnswer, ShuffledChoicesAreNamedByTheirLetterOnTheScreenWithTheRightOnesText) {
    const std::string text = "Which unit measures voltage?\nA. Volt\nB. Watt\nC. Ohm\n";
    ShownChoices shown;
    Arrangement order;
    order.count = 3;
    order.shown = {2, 0, 1, 3};  // on the screen: A. Ohm, B. Volt, C. Watt
    show_choices_in(text, order, shown);
    ASSERT_EQ(shown.text, "Which unit measures voltage?\nA. Ohm\nB. Volt\nC. Watt\n");
    EXPECT_EQ(pool_key(shown, 'B'), 'A');
    EXPECT_EQ(pool_key(shown, 'A'), 'C');
    Session session;
    session.cutoff = 3;
    IndexRecord record = record_lettered("ELEC-0101", 'A');
    Transcript below;
    const Grade wrong = grade_answer(session, record, pool_key(shown, 'C'), false, below, &shown);
    EXPECT_FALSE(wrong.right);
    EXPECT_EQ(below.text(), "Wrong ... the correct answer is B.\nB. Volt\n");
    below.clear();
    EXPECT_TRUE(grade_answer(session, record, pool_key(shown, 'B'), false, below, &shown).right);
    EXPECT_EQ(below.text(), "Correct!");
    // A text shown as it is says only the line it always says.
    ShownChoices as_is;
    show_choices_in("Which unit?\nA. Volt  B. Watt\n", order, as_is);
    below.clear();
    grade_answer(session, record, pool_key(as_is, 'C'), false, below, &as_is);
    EXPECT_EQ(below.text(), "Wrong ... the correct answer is A.\n");
}

}  // namespace
