// Grading in-process: the keys the answer prompt takes, and what a graded answer does
// to the counters, the open count and the screen.
#include <gtest/gtest.h>

#include <deque>

#include "study/drill.h"
#include "tests/study/drill_fixture.h"

namespace {

std::deque<int> typed;  // the key codes that the answer prompt will read, in order

int next_typed_code() {
    if (typed.empty()) return -1;
    const int code = typed.front();
    typed.pop_front();
    return code;
}

TEST(ReadAnswerKey, TakesOnlyTheKeysOfItsQuestionAndRingsForTheRest) {
    struct Case {
        const char* what;
        bool self_graded;
        std::vector<int> codes;
        int key;            // the key returned
        std::string bells;  // what the refused codes before it printed
        std::size_t left;   // codes still unread
    };
    const Case cases[] = {
        {"a capital answers", false, {'B'}, 'B', "", 0},
        {"lower case is raised", false, {'c'}, 'C', "", 0},
        {"Enter skips", false, {13}, 13, "", 0},
        {"Ctrl+J skips too", true, {10}, 10, "", 0},
        {"x ends", true, {'x'}, 'X', "", 0},
        {"Y and N grade a self-graded question", true, {'n'}, 'N', "", 0},
        {"A to D ring in a self-graded question", true, {'a', 'D', 'y'}, 'Y', "\a\a", 0},
        {"Y and N ring in a multiple-choice question", false, {'y', 'N', 'e', 'a'}, 'A', "\a\a\a", 0},
        // F7 is 0 then 65: its second code is A's, and is thrown away with it.
        {"an extended key's two codes are one refused key", false, {0, 65, 'd'}, 'D', "\a", 0},
        // A first code of 224 is judged alone, and so is the code after it.
        {"224 and its scan code ring twice", false, {224, 72, 'b', 'c'}, 'B', "\a\a", 1},
        {"codes above 127 ring", false, {0xE9, 255, 'a'}, 'A', "\a\a", 0},
        {"no keyboard any more ends the drill", false, {'z'}, 'X', "\a", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        typed.assign(c.codes.begin(), c.codes.end());
        int key = 0;
        const CapturedOutput output = capture_output([&] { key = read_answer_key(c.self_graded, next_typed_code); });
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(output.out, c.bells);
        EXPECT_EQ(typed.size(), c.left);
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
        IndexRecord record;
        set_record_id(record, "E1A01");
        record.answer_letter = c.letter;
        record.times_answered = 10;
        record.times_correct = 6;
        record.correct_in_row = static_cast<std::int16_t>(c.in_row);
        Grade grade;
        const CapturedOutput output =
            capture_output([&] { grade = grade_answer(session, record, c.key, c.letter == 'Y'); });
        EXPECT_EQ(output.out, c.feedback);
        EXPECT_EQ(output.err, "");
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

}  // namespace
