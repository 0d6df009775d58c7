// The exam's state machine in-process: every way through an exam by its keys, the
// answers it keeps (each question's last one), the flags, the end check, the letters on
// the screen mapped back to the pool's, and the time limit on a fixed clock.
#include "poolexam/exam_state.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An exam of `count` questions whose choices are shown as the pool holds them.
ExamState exam_of(std::size_t count) {
    ExamState exam;
    for (std::size_t i = 0; i < count; ++i) {
        ExamQuestion q;
        q.record = 10 + i;
        q.arranged = true;
        exam.questions.push_back(q);
    }
    return exam;
}

Key key_of(char c) {
    switch (c) {
        case 'a': return Key::a;
        case 'b': return Key::b;
        case 'c': return Key::c;
        case 'd': return Key::d;
        case '<': return Key::left;
        case '>': return Key::right;
        case 'P': return Key::p;
        case 'N': return Key::n;
        case 'e': return Key::enter;
        case 'f': return Key::f;
        case 'x': return Key::x;
        case 'y': return Key::y;
        case '!': return Key::end_of_input;
        default: return Key::other;
    }
}

// The keys typed one by one; what each did, one character a key: m(oved), c(hanged),
// r(efused).
std::string type(ExamState& exam, const std::string& keys) {
    std::string did;
    for (const char c : keys) {
        switch (exam_key(exam, key_of(c))) {
            case ExamKeyResult::moved: did += 'm'; break;
            case ExamKeyResult::changed: did += 'c'; break;
            case ExamKeyResult::refused: did += 'r'; break;
        }
    }
    return did;
}

// The answers held, one character a question ('-' for none), a capital when flagged is
// marked by a '*' after it.
std::string answers(const ExamState& exam) {
    std::string text;
    for (const ExamQuestion& q : exam.questions) {
        text += q.given == 0 ? '-' : q.given;
        if (q.flagged) text += '*';
    }
    return text;
}

const char* view_name(ExamView view) {
    switch (view) {
        case ExamView::question: return "question";
        case ExamView::end_check: return "end check";
        case ExamView::over: return "over";
    }
    return "?";
}

const char* end_name(ExamEnd end) {
    switch (end) {
        case ExamEnd::not_yet: return "not yet";
        case ExamEnd::all_answered: return "all answered";
        case ExamEnd::confirmed: return "confirmed";
        case ExamEnd::time_up: return "time up";
        case ExamEnd::keyboard_gone: return "keyboard gone";
    }
    return "?";
}

TEST(ExamKeys, EachViewTakesItsKeysFromThePcCodesAndRefusesTheRest) {
    struct Case {
        int first, second;
        bool question, end_check;  // taken by each view
        Key key;
        bool took_second;
    };
    const Case cases[] = {
        {'c', 0, true, false, Key::c, false},     {'D', 0, true, false, Key::d, false},
        {13, 0, true, false, Key::enter, false},  {10, 0, true, false, Key::enter, false},
        {'x', 0, true, false, Key::x, false},     {'p', 0, true, false, Key::p, false},
        {'N', 0, true, true, Key::n, false},      {'f', 0, true, false, Key::f, false},
        {'y', 0, false, true, Key::y, false},     {'e', 0, false, false, Key::other, false},
        {'1', 0, false, false, Key::other, false}, {27, 0, false, false, Key::other, false},
        // Left and Right of the cursor block are one key each, both codes taken.
        {224, 75, true, false, Key::left, true},  {224, 77, true, false, Key::right, true},
        // Up is not: its 224 is refused alone.
        {224, 72, false, false, Key::other, false},
        // An extended key (F7 is 0 and 65, which would be 'A') never answers.
        {0, 65, false, false, Key::other, true},
    };
    for (const Case& c : cases) {
        bool took_second = false;
        const Key key = program_key(c.first, c.second, false, takes_arrows(kExamQuestionKeys), &took_second);
        EXPECT_EQ(key, c.key) << c.first << " " << c.second;
        EXPECT_EQ(took_second, c.took_second) << c.first << " " << c.second;
        EXPECT_EQ(kExamQuestionKeys.takes(key), c.question) << c.first;
        EXPECT_EQ(kExamEndCheckKeys.takes(key), c.end_check) << c.first;
    }
    // Where no screen takes Left or Right, they stay as they were: the 224 alone.
    bool took_second = false;
    EXPECT_EQ(program_key(224, 75, false, takes_arrows(kExamEndCheckKeys), &took_second), Key::other);
    EXPECT_FALSE(took_second);
    EXPECT_FALSE(takes_arrows(key_table({}, true))) << "a pause does not take them by name";
    EXPECT_EQ(program_key(-1, 0, false, true, &took_second), Key::end_of_input) << "a keyboard that is gone ends the exam";
}

TEST(ExamKeys, EachWayThroughAnExam) {
    struct Case {
        const char* what;
        std::size_t questions;
        std::string keys;
        std::string did;      // what each key did
        std::string answers;  // what the questions hold afterwards
        std::size_t current;  // the question on the screen, from 0
        ExamView view;
        ExamEnd end;
    };
    const Case cases[] = {
        {"answered in order, the last answer ends it", 3, "abc", "mmm", "ABC", 2, ExamView::over,
         ExamEnd::all_answered},
        {"Enter leaves a question for later: it comes back after the last", 3, "eabc", "mmmm", "CAB", 0,
         ExamView::over, ExamEnd::all_answered},
        {"the one question left comes back at once", 2, "aee", "mmm", "A-", 1, ExamView::question, ExamEnd::not_yet},
        {"Left and P go back, not past the first", 3, "<P>>P", "rrmmm", "---", 1, ExamView::question,
         ExamEnd::not_yet},
        {"Right and N go on without answering; past the last the end check", 3, ">N>", "mmm", "---", 2,
         ExamView::end_check, ExamEnd::not_yet},
        {"N at the end check goes back to the question", 3, ">N>N", "mmmm", "---", 2, ExamView::question,
         ExamEnd::not_yet},
        {"an answer gone back to is replaced, and the exam goes on to the next open one", 3, "ab<<cd", "mmmmmm",
         "CBD", 2, ExamView::over, ExamEnd::all_answered},
        {"the answer given last is the one kept", 2, "a<b<c<d", "mmmmmmm", "D-", 1, ExamView::question,
         ExamEnd::not_yet},
        {"a flag makes the last answer ask first", 3, "fabc", "cmmm", "A*BC", 2, ExamView::end_check,
         ExamEnd::not_yet},
        {"Y at the end check ends it", 3, "fabcy", "cmmmm", "A*BC", 2, ExamView::over, ExamEnd::confirmed},
        {"F again takes the flag away", 2, "ffab", "ccmm", "AB", 1, ExamView::over, ExamEnd::all_answered},
        {"a flag taken away after the end check: Right past the last asks again", 2, "fabN<f>>", "cmmmmcmm", "AB",
         1, ExamView::end_check, ExamEnd::not_yet},
        {"Left does nothing at the end check", 2, "x<", "mr", "--", 0, ExamView::end_check, ExamEnd::not_yet},
        {"X asks, N goes back to the same question", 3, "ax", "mm", "A--", 1, ExamView::end_check, ExamEnd::not_yet},
        {"X then Y ends with questions not answered", 3, "axy", "mmm", "A--", 1, ExamView::over, ExamEnd::confirmed},
        {"Y and other keys do nothing on a question", 2, "yq", "rr", "--", 0, ExamView::question, ExamEnd::not_yet},
        {"letters, F and Right do nothing at the end check", 2, "xaf>", "mrrr", "--", 0, ExamView::end_check,
         ExamEnd::not_yet},
        {"no keyboard any more ends it on a question", 3, "a!", "mm", "A--", 1, ExamView::over,
         ExamEnd::keyboard_gone},
        {"and at the end check", 3, "x!", "mm", "---", 0, ExamView::over, ExamEnd::keyboard_gone},
        {"nothing after the end", 2, "ab<a", "mmrr", "AB", 1, ExamView::over, ExamEnd::all_answered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExamState exam = exam_of(c.questions);
        EXPECT_EQ(type(exam, c.keys), c.did);
        EXPECT_EQ(answers(exam), c.answers);
        EXPECT_EQ(exam.current, c.current);
        EXPECT_STREQ(view_name(exam.view), view_name(c.view));
        EXPECT_STREQ(end_name(exam.end), end_name(c.end));
    }
}

TEST(ExamKeys, AQuestionThatCannotBeReadIsPassedOverAndLeftNotAnswered) {
    ExamState exam = exam_of(3);
    exam.questions[1].unreadable = true;
    // The next open question is the one after it.
    EXPECT_EQ(type(exam, "a"), "m");
    EXPECT_EQ(exam.current, 2u);
    // Gone back to, any key on it goes on as Enter does; Left and X as anywhere.
    EXPECT_EQ(type(exam, "<"), "m");
    EXPECT_EQ(exam.current, 1u);
    EXPECT_EQ(type(exam, "q"), "m");
    EXPECT_EQ(exam.current, 2u);
    EXPECT_EQ(type(exam, "<b"), "mm");
    EXPECT_EQ(exam.current, 2u);
    EXPECT_EQ(answers(exam), "A--") << "a letter answers nothing there";
    // The next open question after the last one skips it; with it alone left, the end
    // check, never the end without asking.
    EXPECT_EQ(type(exam, "c"), "m");
    EXPECT_EQ(answers(exam), "A-C");
    EXPECT_STREQ(view_name(exam.view), "end check");
}

TEST(ExamKeys, TheLetterOnTheScreenIsMappedBackToThePoolsLetter) {
    ExamState exam = exam_of(2);
    // On the screen: A shows the pool's C, B the pool's A, C the pool's B, D stays D.
    exam.questions[0].arrangement.count = 4;
    exam.questions[0].arrangement.shown = {2, 0, 1, 3};
    EXPECT_EQ(type(exam, "a"), "m");
    EXPECT_EQ(exam.questions[0].given, 'C');
    EXPECT_EQ(type(exam, "<b"), "mm");
    EXPECT_EQ(exam.questions[0].given, 'A');
    EXPECT_EQ(screen_letter(exam.questions[0].arrangement, exam.questions[0].given), 'B');
    // A question shown as the pool holds it: every letter is its own.
    EXPECT_EQ(type(exam, "d"), "m");
    EXPECT_EQ(exam.questions[1].given, 'D');
}

TEST(ExamCounts, TheNumbersOfTheQuestionsAnsweredNotAnsweredAndFlagged) {
    ExamState exam = exam_of(6);
    // 1 answered, 2 passed, 3 flagged and answered (on to 4), 4 passed, 5 flagged and
    // answered (on to 6), back to 2, flagged there, 3's flag taken away.
    EXPECT_EQ(type(exam, "a>fb>fc<<<<f>f"), "mmcmmcmmmmmcmc");
    EXPECT_EQ(answers(exam), "A-*B-C*-");
    const ExamCounts counts = exam_counts(exam);
    EXPECT_EQ(counts.answered, (std::vector<std::size_t>{1, 3, 5}));
    EXPECT_EQ(counts.not_answered, (std::vector<std::size_t>{2, 4, 6}));
    EXPECT_EQ(counts.flagged, (std::vector<std::size_t>{2, 5}));
}

TEST(ExamTime, TheLimitRunsFromTheFirstQuestionAndEndsTheExamAtZero) {
    ExamState exam = exam_of(3);
    exam.started = 1000;
    exam.limit_seconds = 60;
    type(exam, "a");
    EXPECT_EQ(seconds_left(exam, 1000), 60);
    EXPECT_EQ(seconds_left(exam, 1035), 25);
    EXPECT_EQ(seconds_taken(exam, 1035), 35);
    EXPECT_EQ(seconds_taken(exam, 990), 0) << "a clock set back counts no time";
    EXPECT_FALSE(end_when_time_is_up(exam, 1059));
    EXPECT_STREQ(view_name(exam.view), "question");
    EXPECT_TRUE(end_when_time_is_up(exam, 1060));
    EXPECT_STREQ(view_name(exam.view), "over");
    EXPECT_STREQ(end_name(exam.end), "time up");
    EXPECT_EQ(seconds_left(exam, 1100), 0);
    exam.ended = 1061;
    EXPECT_EQ(time_taken(exam), 60) << "the whole limit, however late the clock was read";
    EXPECT_FALSE(end_when_time_is_up(exam, 1200)) << "once over, over";
    EXPECT_EQ(answers(exam), "A--");

    // Without a limit the time never ends the exam, and what it took is what the clock says.
    ExamState open = exam_of(2);
    open.started = 1000;
    EXPECT_FALSE(end_when_time_is_up(open, 999999));
    type(open, "ab");
    open.ended = 2421;
    EXPECT_EQ(time_taken(open), 1421);
}

}  // namespace
