// The screens as the rows a window shows, whole, for every size a learner's window may
// have: 80x25, 60x20, 40x12 and the smallest, 20x6; with a fixed date. And the parts of the
// question screen that depend on the width: the header's forms, the text read from the pool.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "screens/exam.h"
#include "screens/introduction.h"
#include "screens/question.h"
#include "screens/question_text.h"
#include "screens/summary.h"
#include "tests/support/frames.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text.h"
#include "text/width.h"

namespace {

using Rows = std::vector<std::string>;

// The fixed text keeps the expected rows independent of the clock. It is 24 columns wide, and the
// header cases count on that: a drill header of 43 columns needs 67 with the date, so the date
// shows at 80 columns and is gone at 60. A text of another length would shift the blanks in each
// row that ends in the date.
const char kDate[] = "Sun Dec 20 02:03:04 2026";
// The question line is 92 columns long, so it wraps at each of the four widths and the table shows
// where. At 80 the first row ends after "across" at column 78, because "the" would reach 82; at 40
// it ends after "a" at column 32. The four answers are short enough to stay on one row each, even
// at 20 columns.
const char kOhmText[] =
    "A current of 2 A flows through a resistor of 6 ohm. What is the voltage across the resistor?\n"
    "A. 3 V\nB. 8 V\nC. 12 V\nD. 4 V\n";
// The first line is 58 columns long: it stays whole at 60 and wraps at 40, where "and" ends
// exactly in column 40. That makes it the case of a row filled to its last column by a word, which
// must not move to the next row.
const char kSafeText[] = "Draw the circuit of a lamp, a switch and a cell in series.\n(Figure: circuit-2.png)\n";

// The models every size is drawn for.
QuestionModel drill_question() {
    // Several other builders start from a copy of this model and change what differs, so a new
    // value here also changes the expected rows of the wrong-answer pause, the self-graded prompt,
    // the exam question, the review and the flagged question. The three counters appear in the
    // header as [3/2/1], in the order answered, correct, in a row.
    QuestionModel q;
    q.id = "OHM01";
    q.answered = 3;
    q.correct = 2;
    q.in_row = 1;
    q.open = 12;
    // The copy is bounded by the size of the array and is always terminated; an array of fewer
    // than 25 bytes would cut the date short without an error, and the 80-column headers would
    // then differ.
    std::snprintf(q.date, sizeof q.date, "%s", kDate);
    q.text = kOhmText;
    q.below.print("Answer? (X to exit): ");
    return q;
}

// The part below the question is added to, not cleared: the learner's "B" has to land behind the
// prompt that drill_question() already printed, giving "Answer? (X to exit): B" on one row. The
// two line ends after it make the blank row that the tall sizes show and 40x12 leaves out.
QuestionModel wrong_answer_pause() {
    QuestionModel q = drill_question();
    q.below.print("B\n\n");
    q.below.print("Wrong ... the correct answer is ");
    // The letter goes in by pool_text() between two print() calls, and the three pieces must still
    // join into one row, "Wrong ... the correct answer is C.", with no break or blank where they
    // meet.
    q.below.pool_text("C");
    q.below.print(".\n");
    q.below.print("(Press any key to continue)");
    return q;
}

// The ID here has one character more than OHM01, which checks that the blanks before the date give
// way and not the date: at 80 columns the header takes 44, so 12 blanks are left before the date
// instead of 13.
QuestionModel self_graded_prompt() {
    QuestionModel q = drill_question();
    q.id = "SAFE04";
    q.text = kSafeText;
    // Without the clear, the "Answer?" prompt copied from drill_question() would stay in front of
    // the new one. The exam builders below clear for the same reason.
    q.below.clear();
    q.below.print("Did you get it right? (Y or N, X to exit): ");
    return q;
}

// Both file names are shown in quotes with their labels lined up at the colon, and the two counts
// fill the rows "There are 25 questions in the pool." and "Of these, 25 require further study.".
IntroductionModel introduction() {
    IntroductionModel m;
    m.pool_name = "electricity.txt";
    m.index_name = "electricity.idx";
    m.record_count = 25;
    m.open_count = 25;
    return m;
}

// The scores are set by hand to agree with the counts: 5 of 7 is 71.4%, written as 71, and 15 of
// 20 is 75%. The model is given no number of wrong answers, so the "Incorrect" row has to come
// from a subtraction: 7 - 5 = 2 for the session and 20 - 15 = 5 overall. Change a count and its
// score and the expected rows must follow.
SummaryModel summary() {
    SummaryModel m;
    m.session_answered = 7;
    m.session_correct = 5;
    m.session_score = 71;
    m.overall_answered = 20;
    m.overall_correct = 15;
    m.overall_score = 75;
    m.pool_open = 12;
    return m;
}

// The pass count is the pass mark rounded up to whole questions: 74% of 5 is 3.7, so 4 right
// answers are needed. The chance is a finished sentence that the screen shows as it stands, while
// the seed is a number the screen puts into its row twice, the second time as the option that
// draws the same exam again.
ExamIntroductionModel exam_introduction() {
    ExamIntroductionModel m;
    m.pool_name = "electricity.txt";
    m.index_name = "electricity.idx";
    m.questions = 5;
    m.topics = 5;
    m.pass_percent = 74;
    m.pass_count = 4;
    m.chance = "Chance to pass: 83%";
    m.seed = 12345;
    return m;
}

// Setting the minutes is the one difference from exam_introduction(), and it must add exactly one
// row, between the chance and the seed. The untimed cases leave the minutes at their initial value
// and expect no row about a limit. At 80x25 the extra row takes the screen from 22 rows to 23,
// still inside the window.
ExamIntroductionModel timed_exam_introduction() {
    ExamIntroductionModel m = exam_introduction();
    m.minutes = 30;
    return m;
}

// The lists are chosen to exercise the way question numbers are written. Neighbours join into a
// range, so {1, 2, 4, 5} becomes "1-2, 4-5"; {2, 4, 5} mixes a single number with a range, "2,
// 4-5"; and {3} alone takes the singular, "question 3". The number in front of each bracket is the
// length of the list. A flagged question may be answered as well, so the flagged list overlaps the
// answered one here.
ExamEndCheckModel exam_end_check() {
    ExamEndCheckModel m;
    m.answered = {1, 2, 4, 5};
    m.not_answered = {3};
    m.flagged = {2, 4, 5};
    m.time_left = "12:05";
    return m;
}

// With the exam switch on, the header shows "Question 3 of 5" in place of the counters and the
// open count, although those values are still set from the drill model. This header is 25 columns,
// so together with the date it needs 49 and, unlike the drill's header, keeps the date at 60
// columns.
QuestionModel exam_question() {
    QuestionModel q = drill_question();
    q.exam = true;
    q.number = 3;
    q.count = 5;
    q.below.clear();
    q.below.print("Answer? (X to end the exam): ");
    return q;
}

// The figures have to agree with one another: 3 of 5 is 60%, below the mark of 74% and one short
// of the 4 answers needed, so the verdict is FAILED. Each topic holds its name, its missed
// questions and its questions in the exam. The missed ones add up to 2, as the prompt says, but
// the topics cover 3 questions of the 5, since topics with nothing missed are not listed.
ExamResultModel exam_result() {
    ExamResultModel m;
    m.questions = 5;
    m.correct = 3;
    m.percent = 60;
    m.pass_percent = 74;
    m.pass_count = 4;
    m.missed = 2;
    m.topics = {{"OHM", 1, 2}, {"SAFE", 1, 1}};
    m.time_taken = "23:41";
    return m;
}

// The header stays that of the exam question, and the part below is put together from fixed words
// and pieces of pool text: the letter, then ". ", then the answer's words, which must read "Your
// answer: B. 8 V" as one row. The longer text below is what makes this model lose rows of the
// question at 40x12.
QuestionModel review() {
    QuestionModel q = exam_question();
    q.below.clear();
    q.below.print("Your answer: ");
    q.below.pool_text("B");
    q.below.print(". ");
    q.below.pool_text("8 V");
    q.below.print("\nThe correct answer: ");
    q.below.pool_text("C");
    q.below.print(". ");
    q.below.pool_text("12 V");
    q.below.print("\n\n");
    q.below.print("Press any key for the next missed question, X to end");
    return q;
}

// The flag and the time left fill the header with everything an exam can show, so this model runs
// through its three forms: "FLAGGED  12:05 left" at 80 and 60 columns, "FLAGGED 12:05" at 40, and
// "F 12:05" at 20, where "3 of 5" also shrinks to "3/5". The earlier answer stands above the
// prompt on a row of its own.
QuestionModel flagged_timed_question() {
    QuestionModel q = exam_question();
    q.flagged = true;
    q.time_left = "12:05";
    q.below.clear();
    q.below.print("Your answer: B\n\n");
    q.below.print("Answer? (X to end the exam): ");
    return q;
}

// Each screen has its own model type and draw function, and this turns the pair into one callable
// that needs just a size, so that a single table can hold them all. The model is captured by
// value: the builders return temporaries that are gone by the time the test calls the function, so
// capturing a reference would leave it dangling. The model type is deduced from both arguments, so
// a model paired with another screen's draw function does not compile.
template <typename Model>
std::function<Rows(Size)> rows_of(Model model, void (*draw)(const Model&, Size, FrameWriter&)) {
    return [model, draw](Size size) { return screen_rows(model, draw, size); };
}

// One window of the table: the screen's name, used for the failure message, the size, the function
// that draws it, and the rows it must give. The number of expected rows counts as much as their
// text, so blank rows belong in the list, even the one that ends the summary at 80x25.
struct ScreenCase {
    const char* screen;
    Size size;
    std::function<Rows(Size)> rows;
    Rows expected;
};

// Comparing whole screens means that a change of one word or blank in a draw function fails at the
// sizes it affects and shows the rows before and after. A new screen needs a builder above and a
// case for each size; the checks after the table then apply to it without further code.
TEST(WholeScreens, EveryScreenAtEverySize) {
    // The cases show what gives way as the window shrinks. Blank rows go first: the wrong-answer
    // pause needs 15 rows at 40 columns and fits 12 without its three blank ones. Then the text is
    // cut, with an arrow and the number of hidden rows at the right edge: the review at 40x12
    // hides "D. 4 V" and says ↓1. The prompt stays whole to the end; where it fills six rows, the
    // header and the question disappear altogether. The boxed title becomes a single row and is
    // dropped at 20 columns, being 38 wide.
    const ScreenCase cases[] = {
        {"question", Size{80, 25}, rows_of(drill_question(), draw_question),
         {"OHM01     [3/2/1]     ► 12 open questions ◄             Sun Dec 20 02:03:04 2026",
          "────────────────────────────────────────────────────────────────────────────────",
          "A current of 2 A flows through a resistor of 6 ohm. What is the voltage across",
          "the resistor?",
          "A. 3 V",
          "B. 8 V",
          "C. 12 V",
          "D. 4 V",
          "",
          "",
          "Answer? (X to exit): "}},
        {"question", Size{60, 20}, rows_of(drill_question(), draw_question),
         {"OHM01     [3/2/1]     ► 12 open questions ◄",
          "────────────────────────────────────────────────────────────",
          "A current of 2 A flows through a resistor of 6 ohm. What is",
          "the voltage across the resistor?",
          "A. 3 V",
          "B. 8 V",
          "C. 12 V",
          "D. 4 V",
          "",
          "",
          "Answer? (X to exit): "}},
        {"question", Size{40, 12}, rows_of(drill_question(), draw_question),
         {"OHM01  [3/2/1]  ► 12 open ◄",
          "────────────────────────────────────────",
          "A current of 2 A flows through a",
          "resistor of 6 ohm. What is the voltage",
          "across the resistor?",
          "A. 3 V",
          "B. 8 V",
          "C. 12 V",
          "D. 4 V",
          "",
          "",
          "Answer? (X to exit): "}},
        {"question", Size{20, 6}, rows_of(drill_question(), draw_question),
         {"OHM01 [3/2/1] ►12◄",
          "────────────────────",
          "A current of 2 A",
          "flows through a",
          "                  ↓8",
          "Answer? (X to exit):"}},
        {"wrong-answer pause", Size{80, 25}, rows_of(wrong_answer_pause(), draw_question),
         {"OHM01     [3/2/1]     ► 12 open questions ◄             Sun Dec 20 02:03:04 2026",
          "────────────────────────────────────────────────────────────────────────────────",
          "A current of 2 A flows through a resistor of 6 ohm. What is the voltage across",
          "the resistor?",
          "A. 3 V",
          "B. 8 V",
          "C. 12 V",
          "D. 4 V",
          "",
          "",
          "Answer? (X to exit): B",
          "",
          "Wrong ... the correct answer is C.",
          "(Press any key to continue)"}},
        {"wrong-answer pause", Size{60, 20}, rows_of(wrong_answer_pause(), draw_question),
         {"OHM01     [3/2/1]     ► 12 open questions ◄",
          "────────────────────────────────────────────────────────────",
          "A current of 2 A flows through a resistor of 6 ohm. What is",
          "the voltage across the resistor?",
          "A. 3 V",
          "B. 8 V",
          "C. 12 V",
          "D. 4 V",
          "",
          "",
          "Answer? (X to exit): B",
          "",
          "Wrong ... the correct answer is C.",
          "(Press any key to continue)"}},
        {"wrong-answer pause", Size{40, 12}, rows_of(wrong_answer_pause(), draw_question),
         {"OHM01  [3/2/1]  ► 12 open ◄",
          "────────────────────────────────────────",
          "A current of 2 A flows through a",
          "resistor of 6 ohm. What is the voltage",
          "across the resistor?",
          "A. 3 V",
          "B. 8 V",
          "C. 12 V",
          "D. 4 V",
          "Answer? (X to exit): B",
          "Wrong ... the correct answer is C.",
          "(Press any key to continue)"}},
        {"wrong-answer pause", Size{20, 6}, rows_of(wrong_answer_pause(), draw_question),
         {"Answer? (X to exit):",
          "B",
          "Wrong ... the",
          "correct answer is C.",
          "(Press any key to",
          "continue)"}},
        {"self-graded prompt", Size{80, 25}, rows_of(self_graded_prompt(), draw_question),
         {"SAFE04     [3/2/1]     ► 12 open questions ◄            Sun Dec 20 02:03:04 2026",
          "────────────────────────────────────────────────────────────────────────────────",
          "Draw the circuit of a lamp, a switch and a cell in series.",
          "(Figure: circuit-2.png)",
          "",
          "",
          "Did you get it right? (Y or N, X to exit): "}},
        {"self-graded prompt", Size{60, 20}, rows_of(self_graded_prompt(), draw_question),
         {"SAFE04     [3/2/1]     ► 12 open questions ◄",
          "────────────────────────────────────────────────────────────",
          "Draw the circuit of a lamp, a switch and a cell in series.",
          "(Figure: circuit-2.png)",
          "",
          "",
          "Did you get it right? (Y or N, X to exit): "}},
        {"self-graded prompt", Size{40, 12}, rows_of(self_graded_prompt(), draw_question),
         {"SAFE04  [3/2/1]  ► 12 open ◄",
          "────────────────────────────────────────",
          "Draw the circuit of a lamp, a switch and",
          "a cell in series.",
          "(Figure: circuit-2.png)",
          "",
          "",
          "Did you get it right? (Y or N, X to",
          "exit): "}},
        {"self-graded prompt", Size{20, 6}, rows_of(self_graded_prompt(), draw_question),
         {"SAFE04 [3/2/1] ►12◄",
          "────────────────────",
          "Draw the circuit of",
          "Did you get it",
          "right? (Y or N, X to",
          "exit):            ↓4"}},
        {"introduction", Size{80, 25}, rows_of(introduction(), draw_introduction),
         {"                     ┌────────────────────────────────────┐",
          "─────────────────────┤ Pemry License Exam Study Assistant ├─────────────────────",
          "                     └────────────────────────────────────┘",
          "",
          "Please refer to the file STUDY.DOC for information regarding the",
          "use and distribution of this program.",
          "",
          " Pool file: \"electricity.txt\"",
          "Index file: \"electricity.idx\"",
          "There are 25 questions in the pool.",
          "Of these, 25 require further study.",
          "",
          "NOTE: Some of the questions may require you to draw a diagram or complete a",
          "      schematic.  In this case, you'll be referred to a figure in the notes,",
          "      then asked if you answered the question correctly (reply Y or N).",
          "",
          "NOTE: To skip over a question for the time being, just press the ENTER key.",
          "      (It won't be counted against you!)",
          "",
          "Press any key to begin"}},
        {"introduction", Size{60, 20}, rows_of(introduction(), draw_introduction),
         {"───────────┤ Pemry License Exam Study Assistant ├───────────",
          "Please refer to the file STUDY.DOC for information regarding",
          "the",
          "use and distribution of this program.",
          " Pool file: \"electricity.txt\"",
          "Index file: \"electricity.idx\"",
          "There are 25 questions in the pool.",
          "Of these, 25 require further study.",
          "NOTE: Some of the questions may require you to draw a",
          "diagram or complete a",
          "      schematic.  In this case, you'll be referred to a",
          "figure in the notes,",
          "      then asked if you answered the question correctly",
          "(reply Y or N).",
          "NOTE: To skip over a question for the time being, just press",
          "the ENTER key.",
          "      (It won't be counted against you!)",
          "Press any key to begin"}},
        {"introduction", Size{40, 12}, rows_of(introduction(), draw_introduction),
         {"─┤ Pemry License Exam Study Assistant ├─",
          "Please refer to the file STUDY.DOC for",
          "information regarding the",
          "use and distribution of this program.",
          " Pool file: \"electricity.txt\"",
          "Index file: \"electricity.idx\"",
          "There are 25 questions in the pool.",
          "Of these, 25 require further study.",
          "NOTE: Some of the questions may require",
          "you to draw a diagram or complete a",
          "      schematic.  In this case, you'll",
          "Press any key to begin                ↓6"}},
        {"introduction", Size{20, 6}, rows_of(introduction(), draw_introduction),
         {"Please refer to the",
          "file STUDY.DOC for",
          "information",
          "regarding the",
          "Press any key to",
          "begin            ↓31"}},
        {"summary", Size{80, 25}, rows_of(summary(), draw_summary),
         {"                     ┌────────────────────────────────────┐",
          "─────────────────────┤ Pemry License Exam Study Assistant ├─────────────────────",
          "                     └────────────────────────────────────┘",
          "",
          "",
          "            Session   Overall",
          "",
          " Answered:        7        20",
          "  Correct:        5        15",
          "Incorrect:        2         5",
          "    Score:       71%       75%",
          "There are 12 open questions in the pool.",
          "",
          "(Press any key to end the program)",
          ""}},
        {"summary", Size{60, 20}, rows_of(summary(), draw_summary),
         {"           ┌────────────────────────────────────┐",
          "───────────┤ Pemry License Exam Study Assistant ├───────────",
          "           └────────────────────────────────────┘",
          "",
          "",
          "            Session   Overall",
          "",
          " Answered:        7        20",
          "  Correct:        5        15",
          "Incorrect:        2         5",
          "    Score:       71%       75%",
          "There are 12 open questions in the pool.",
          "",
          "(Press any key to end the program)",
          ""}},
        {"summary", Size{40, 12}, rows_of(summary(), draw_summary),
         {"─┤ Pemry License Exam Study Assistant ├─",
          "            Session   Overall",
          " Answered:        7        20",
          "  Correct:        5        15",
          "Incorrect:        2         5",
          "    Score:       71%       75%",
          "There are 12 open questions in the pool.",
          "(Press any key to end the program)"}},
        {"summary", Size{20, 6}, rows_of(summary(), draw_summary),
         {"            Session",
          "Overall",
          " Answered:        7",
          "                 ↓10",
          "(Press any key to",
          "end the program)"}},
        {"exam introduction", Size{80, 25}, rows_of(exam_introduction(), draw_exam_introduction),
         {"                     ┌────────────────────────────────────┐",
          "─────────────────────┤ Pemry License Exam Study Assistant ├─────────────────────",
          "                     └────────────────────────────────────┘",
          "",
          "Please refer to the file STUDY.DOC for information regarding the",
          "use and distribution of this program.",
          "",
          " Pool file: \"electricity.txt\"",
          "Index file: \"electricity.idx\"",
          "This practice exam has 5 questions, one from each of 5 topics.",
          "The pass mark is 74%: 4 right answers of 5.",
          "Chance to pass: 83%",
          "The draw's seed is 12345: --seed 12345 draws the same exam again.",
          "",
          "NOTE: Right (or N) goes to the next question and Left (or P) back, where a",
          "      new answer replaces the one you gave. ENTER leaves a question for",
          "      later, F flags it to look at again, X asks whether to end the exam.",
          "",
          "NOTE: Your answers are counted in the index when the exam ends; then you",
          "      see how you did. Questions not answered count as wrong.",
          "",
          "Press any key to begin"}},
        {"exam introduction", Size{60, 20}, rows_of(exam_introduction(), draw_exam_introduction),
         {"           ┌────────────────────────────────────┐",
          "───────────┤ Pemry License Exam Study Assistant ├───────────",
          "           └────────────────────────────────────┘",
          "",
          " Pool file: \"electricity.txt\"",
          "Index file: \"electricity.idx\"",
          "5 questions, one of each topic.",
          "Pass mark 74%: 4 of 5 right.",
          "Chance to pass: 83%",
          "Seed 12345 (--seed 12345 draws it again).",
          "Right/N: next. Left/P: back. ENTER: later. F: flag. X: end.",
          "Press any key to begin"}},
        {"exam introduction", Size{40, 12}, rows_of(exam_introduction(), draw_exam_introduction),
         {"─┤ Pemry License Exam Study Assistant ├─",
          " Pool file: \"electricity.txt\"",
          "Index file: \"electricity.idx\"",
          "5 questions, one of each topic.",
          "Pass mark 74%: 4 of 5 right.",
          "Chance to pass: 83%",
          "Seed 12345 (--seed 12345 draws it",
          "again).",
          "Right/N: next. Left/P: back. ENTER:",
          "later. F: flag. X: end.",
          "Press any key to begin"}},
        {"exam introduction", Size{20, 6}, rows_of(exam_introduction(), draw_exam_introduction),
         {" Pool file:",
          "\"electricity.txt\"",
          "Index file:",
          "\"electricity.idx\"",
          "Press any key to",
          "begin            ↓12"}},
        {"timed exam introduction", Size{80, 25}, rows_of(timed_exam_introduction(), draw_exam_introduction),
         {"                     ┌────────────────────────────────────┐",
          "─────────────────────┤ Pemry License Exam Study Assistant ├─────────────────────",
          "                     └────────────────────────────────────┘",
          "",
          "Please refer to the file STUDY.DOC for information regarding the",
          "use and distribution of this program.",
          "",
          " Pool file: \"electricity.txt\"",
          "Index file: \"electricity.idx\"",
          "This practice exam has 5 questions, one from each of 5 topics.",
          "The pass mark is 74%: 4 right answers of 5.",
          "Chance to pass: 83%",
          "The time limit is 30 minutes: then the exam ends by itself.",
          "The draw's seed is 12345: --seed 12345 draws the same exam again.",
          "",
          "NOTE: Right (or N) goes to the next question and Left (or P) back, where a",
          "      new answer replaces the one you gave. ENTER leaves a question for",
          "      later, F flags it to look at again, X asks whether to end the exam.",
          "",
          "NOTE: Your answers are counted in the index when the exam ends; then you",
          "      see how you did. Questions not answered count as wrong.",
          "",
          "Press any key to begin"}},
        {"timed exam introduction", Size{40, 12}, rows_of(timed_exam_introduction(), draw_exam_introduction),
         {"─┤ Pemry License Exam Study Assistant ├─",
          " Pool file: \"electricity.txt\"",
          "Index file: \"electricity.idx\"",
          "5 questions, one of each topic.",
          "Pass mark 74%: 4 of 5 right.",
          "Chance to pass: 83%",
          "Time limit 30 minutes.",
          "Seed 12345 (--seed 12345 draws it",
          "again).",
          "Right/N: next. Left/P: back. ENTER:",
          "later. F: flag. X: end.",
          "Press any key to begin"}},
        {"exam question", Size{80, 25}, rows_of(exam_question(), draw_question),
         {"OHM01     Question 3 of 5                               Sun Dec 20 02:03:04 2026",
          "────────────────────────────────────────────────────────────────────────────────",
          "A current of 2 A flows through a resistor of 6 ohm. What is the voltage across",
          "the resistor?",
          "A. 3 V",
          "B. 8 V",
          "C. 12 V",
          "D. 4 V",
          "",
          "",
          "Answer? (X to end the exam): "}},
        {"exam question", Size{60, 20}, rows_of(exam_question(), draw_question),
         {"OHM01     Question 3 of 5           Sun Dec 20 02:03:04 2026",
          "────────────────────────────────────────────────────────────",
          "A current of 2 A flows through a resistor of 6 ohm. What is",
          "the voltage across the resistor?",
          "A. 3 V",
          "B. 8 V",
          "C. 12 V",
          "D. 4 V",
          "",
          "",
          "Answer? (X to end the exam): "}},
        {"exam question", Size{40, 12}, rows_of(exam_question(), draw_question),
         {"OHM01     Question 3 of 5",
          "────────────────────────────────────────",
          "A current of 2 A flows through a",
          "resistor of 6 ohm. What is the voltage",
          "across the resistor?",
          "A. 3 V",
          "B. 8 V",
          "C. 12 V",
          "D. 4 V",
          "",
          "",
          "Answer? (X to end the exam): "}},
        {"exam question", Size{20, 6}, rows_of(exam_question(), draw_question),
         {"OHM01  3 of 5",
          "────────────────────",
          "A current of 2 A",
          "flows through a",
          "Answer? (X to end",
          "the exam):        ↓8"}},
        {"exam result", Size{80, 25}, rows_of(exam_result(), draw_exam_result),
         {"                     ┌────────────────────────────────────┐",
          "─────────────────────┤ Pemry License Exam Study Assistant ├─────────────────────",
          "                     └────────────────────────────────────┘",
          "",
          "",
          "Score: 3 of 5 (60%)",
          "FAILED (pass mark 74%: 4 of 5)",
          "Time: 23:41",
          "",
          "Missed questions by topic:",
          "  OHM   1 of 2",
          "  SAFE  1 of 1",
          "",
          "Press any key to review the 2 missed questions, X to end"}},
        {"exam result", Size{60, 20}, rows_of(exam_result(), draw_exam_result),
         {"           ┌────────────────────────────────────┐",
          "───────────┤ Pemry License Exam Study Assistant ├───────────",
          "           └────────────────────────────────────┘",
          "",
          "",
          "Score: 3 of 5 (60%)",
          "FAILED (pass mark 74%: 4 of 5)",
          "Time: 23:41",
          "",
          "Missed questions by topic:",
          "  OHM   1 of 2",
          "  SAFE  1 of 1",
          "",
          "Press any key to review the 2 missed questions, X to end"}},
        {"exam result", Size{40, 12}, rows_of(exam_result(), draw_exam_result),
         {"─┤ Pemry License Exam Study Assistant ├─",
          "Score: 3 of 5 (60%)",
          "FAILED (pass mark 74%: 4 of 5)",
          "Time: 23:41",
          "Missed questions by topic:",
          "  OHM   1 of 2  SAFE  1 of 1",
          "Press any key to review the 2 missed",
          "questions, X to end"}},
        {"exam result", Size{20, 6}, rows_of(exam_result(), draw_exam_result),
         {"Score: 3 of 5 (60%)",
          "FAILED (pass mark",
          "                  ↓6",
          "Press any key to",
          "review the 2 missed",
          "questions, X to end"}},
        {"exam end check", Size{80, 25}, rows_of(exam_end_check(), draw_exam_end_check),
         {"                     ┌────────────────────────────────────┐",
          "─────────────────────┤ Pemry License Exam Study Assistant ├─────────────────────",
          "                     └────────────────────────────────────┘",
          "",
          "",
          "Answered: 4 (questions 1-2, 4-5)",
          "Not answered: 1 (question 3)",
          "Flagged: 3 (questions 2, 4-5)",
          "",
          "Time left: 12:05",
          "",
          "The questions not answered count as wrong.",
          "",
          "End the exam now? (Y/N) "}},
        {"exam end check", Size{60, 20}, rows_of(exam_end_check(), draw_exam_end_check),
         {"           ┌────────────────────────────────────┐",
          "───────────┤ Pemry License Exam Study Assistant ├───────────",
          "           └────────────────────────────────────┘",
          "",
          "",
          "Answered: 4 (questions 1-2, 4-5)",
          "Not answered: 1 (question 3)",
          "Flagged: 3 (questions 2, 4-5)",
          "",
          "Time left: 12:05",
          "",
          "The questions not answered count as wrong.",
          "",
          "End the exam now? (Y/N) "}},
        {"exam end check", Size{40, 12}, rows_of(exam_end_check(), draw_exam_end_check),
         {"─┤ Pemry License Exam Study Assistant ├─",
          "Answered: 4 (questions 1-2, 4-5)",
          "Not answered: 1 (question 3)",
          "Flagged: 3 (questions 2, 4-5)",
          "Time left: 12:05",
          "The questions not answered count as",
          "wrong.",
          "End the exam now? (Y/N) "}},
        {"exam end check", Size{20, 6}, rows_of(exam_end_check(), draw_exam_end_check),
         {"Answered: 4",
          "(questions 1-2, 4-5)",
          "Not answered: 1",
          "(question 3)",
          "End the exam now?",
          "(Y/N)             ↓6"}},
        {"review", Size{80, 25}, rows_of(review(), draw_question),
         {"OHM01     Question 3 of 5                               Sun Dec 20 02:03:04 2026",
          "────────────────────────────────────────────────────────────────────────────────",
          "A current of 2 A flows through a resistor of 6 ohm. What is the voltage across",
          "the resistor?",
          "A. 3 V",
          "B. 8 V",
          "C. 12 V",
          "D. 4 V",
          "",
          "",
          "Your answer: B. 8 V",
          "The correct answer: C. 12 V",
          "",
          "Press any key for the next missed question, X to end"}},
        {"review", Size{60, 20}, rows_of(review(), draw_question),
         {"OHM01     Question 3 of 5           Sun Dec 20 02:03:04 2026",
          "────────────────────────────────────────────────────────────",
          "A current of 2 A flows through a resistor of 6 ohm. What is",
          "the voltage across the resistor?",
          "A. 3 V",
          "B. 8 V",
          "C. 12 V",
          "D. 4 V",
          "",
          "",
          "Your answer: B. 8 V",
          "The correct answer: C. 12 V",
          "",
          "Press any key for the next missed question, X to end"}},
        {"review", Size{40, 12}, rows_of(review(), draw_question),
         {"OHM01     Question 3 of 5",
          "────────────────────────────────────────",
          "A current of 2 A flows through a",
          "resistor of 6 ohm. What is the voltage",
          "across the resistor?",
          "A. 3 V",
          "B. 8 V",
          "C. 12 V",
          "Your answer: B. 8 V",
          "The correct answer: C. 12 V",
          "Press any key for the next missed",
          "question, X to end                    ↓1"}},
        {"review", Size{20, 6}, rows_of(review(), draw_question),
         {"Your answer: B. 8 V",
          "The correct answer:",
          "C. 12 V",
          "Press any key for",
          "the next missed",
          "question, X to end"}},
        {"flagged exam question with a time limit", Size{80, 25}, rows_of(flagged_timed_question(), draw_question),
         {"OHM01     Question 3 of 5  FLAGGED  12:05 left          Sun Dec 20 02:03:04 2026",
          "────────────────────────────────────────────────────────────────────────────────",
          "A current of 2 A flows through a resistor of 6 ohm. What is the voltage across",
          "the resistor?",
          "A. 3 V",
          "B. 8 V",
          "C. 12 V",
          "D. 4 V",
          "",
          "",
          "Your answer: B",
          "",
          "Answer? (X to end the exam): "}},
        {"flagged exam question with a time limit", Size{60, 20}, rows_of(flagged_timed_question(), draw_question),
         {"OHM01     Question 3 of 5  FLAGGED  12:05 left",
          "────────────────────────────────────────────────────────────",
          "A current of 2 A flows through a resistor of 6 ohm. What is",
          "the voltage across the resistor?",
          "A. 3 V",
          "B. 8 V",
          "C. 12 V",
          "D. 4 V",
          "",
          "",
          "Your answer: B",
          "",
          "Answer? (X to end the exam): "}},
        {"flagged exam question with a time limit", Size{40, 12}, rows_of(flagged_timed_question(), draw_question),
         {"OHM01  3 of 5 FLAGGED 12:05",
          "────────────────────────────────────────",
          "A current of 2 A flows through a",
          "resistor of 6 ohm. What is the voltage",
          "across the resistor?",
          "A. 3 V",
          "B. 8 V",
          "C. 12 V",
          "D. 4 V",
          "Your answer: B",
          "Answer? (X to end the exam): "}},
        {"flagged exam question with a time limit", Size{20, 6}, rows_of(flagged_timed_question(), draw_question),
         {"OHM01 3/5 F 12:05",
          "────────────────────",
          "A current of 2 A",
          "Your answer: B",
          "Answer? (X to end",
          "the exam):        ↓9"}},
    };
    // The checks are of the kind that lets the loop go on after a failure, so one run reports
    // every size that changed and not just the first.
    for (const ScreenCase& c : cases) {
        // All cases fail on the same source lines, so the trace is what tells them apart, for
        // example "review at 40x12".
        SCOPED_TRACE(std::string(c.screen) + " at " + std::to_string(c.size.cols) + "x" + std::to_string(c.size.rows));
        const Rows rows = c.rows(c.size);
        EXPECT_EQ(rows, c.expected);
        // These limits are checked apart from the comparison because an expected row typed too
        // long, or one row too many, would pass the comparison as long as the code made the same
        // mistake.
        EXPECT_LE(rows.size(), static_cast<std::size_t>(c.size.rows));
        // Width is measured in columns, not bytes. The rule at 80 columns is 80 characters of
        // three bytes each in UTF-8, so its size() is 240 although it fits the window exactly.
        for (const std::string& row : rows) EXPECT_LE(text_columns(row), c.size.cols) << row;
    }
}


// The header relies on the date being 24 columns whatever the day, so numbers below ten get a
// zero: 5 January is "Jan 05", where the standard asctime() would put a blank. The two dates use
// the first and last weekday and the first and last month, which catches a name table that is off
// by one.
TEST(DateText, TwentyFourCharactersWithLeadingZeros) {
    // The fields are filled in directly and never normalised, so they follow the rules of std::tm:
    // months count from 0, which makes 11 December, and years from 1900, which makes 2026 the
    // value 126.
    std::tm local{};
    local.tm_wday = 0;
    local.tm_mon = 11;
    local.tm_mday = 20;
    local.tm_hour = 2;
    local.tm_min = 3;
    local.tm_sec = 4;
    local.tm_year = 2026 - 1900;
    EXPECT_EQ(format_date_text(local), "Sun Dec 20 02:03:04 2026");
    // The second date changes some fields and keeps the minutes and seconds of the first. Its
    // weekday is not the one the calendar gives for that day, so the expected "Sat" shows that the
    // formatter writes the weekday it is handed and does not work it out.
    local.tm_wday = 6;
    local.tm_mon = 0;
    local.tm_mday = 5;
    local.tm_hour = 23;
    local.tm_year = 1999 - 1900;
    EXPECT_EQ(format_date_text(local), "Sat Jan 05 23:03:04 1999");
}

// A model for tests that look at the header: the counters and the ID vary, and the text is one
// short line, so that it sits on the row right after the rule at the widths used here. Nothing is
// printed below the question; a test that needs a prompt adds its own.
QuestionModel header_model(const std::string& id, int answered, int correct, int in_row, int open) {
    QuestionModel q;
    q.id = id;
    q.answered = answered;
    q.correct = correct;
    q.in_row = in_row;
    q.open = open;
    std::snprintf(q.date, sizeof q.date, "%s", kDate);
    q.text = "The text.\n";
    return q;
}

// Draws the whole screen and keeps its first row. The height of 25 matters: in a low window the
// header can be dropped in favour of the prompt, and the first row would then be something else.
std::string header_row(const QuestionModel& q, int cols, Charset charset = Charset::utf8) {
    return screen_rows(q, draw_question, Size{cols, 25}, 0, charset)[0];
}

TEST(QuestionHeader, OneRowAtEveryWidthTheDateFirstToGoThenTheWords) {
    // The expected row is a std::string because several are built from a run of blanks and the
    // date, which makes the number of blanks visible as a figure.
    struct Case {
        const char* what;
        QuestionModel model;
        int cols;
        std::string row;
    };
    // The three models are sized for the limits they test. The first gives a header of 43 columns.
    // The second gives 55, which with the date's 24 is exactly 79. The third uses the ends of the
    // signed 16-bit range, where the ID and counters alone take 33 columns.
    const QuestionModel cap03 = header_model("CAP03", 3, 2, 1, 12);
    const QuestionModel wide = header_model("ABCDEFGHIJ", 100, 99, 98, 10000);
    const QuestionModel extreme = header_model("ABCDEFGHIJ", -32768, -32768, -32768, 32767);
    // Each form is kept for as long as it fits to the column. The wide header has its date at 79
    // and loses it at 78. At 40 the shorter words take 39 columns; at 30 the form without words
    // takes exactly 30. At 33 the extreme counters leave no room for the open count, and at 20 the
    // row is cut in the middle of a number instead of wrapping.
    const Case cases[] = {
        // 43 columns on 80: 13 blanks push the date's last character into the last column.
        {"a header of 43 columns", cap03, 80,
         "CAP03     [3/2/1]     \u25BA 12 open questions \u25C4" + std::string(13, ' ') + kDate},
        {"one open question", header_model("CAP03", 0, 0, 0, 1), 80,
         "CAP03     [0/0/0]     \u25BA 1 open question \u25C4" + std::string(15, ' ') + kDate},
        {"exactly 24 columns of room: no blank before the date", wide, 79,
         "ABCDEFGHIJ     [100/99/98]     \u25BA 10000 open questions \u25C4" + std::string(kDate)},
        {"132 columns", cap03, 132,
         "CAP03     [3/2/1]     \u25BA 12 open questions \u25C4" + std::string(65, ' ') + kDate},
        {"one column short for the date: the header without it", wide, 78,
         "ABCDEFGHIJ     [100/99/98]     \u25BA 10000 open questions \u25C4"},
        {"shorter words around the open count", wide, 40, "ABCDEFGHIJ  [100/99/98]  \u25BA 10000 open \u25C4"},
        {"then none", wide, 30, "ABCDEFGHIJ [100/99/98] \u25BA10000\u25C4"},
        {"the ID and the counters stay", extreme, 33, "ABCDEFGHIJ [-32768/-32768/-32768]"},
        {"cut at the row's end where nothing else is left", extreme, 20, "ABCDEFGHIJ [-32768/-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(header_row(c.model, c.cols), c.row);
        // The screen is drawn again to look below the header. Finding the rule on the second row
        // and the text on the third proves that the header kept to one row; a header that wrapped
        // would push both down by one.
        const Rows rows = screen_rows(c.model, draw_question, Size{c.cols, 25});
        EXPECT_EQ(rows[1], repeat("\u2500", static_cast<std::size_t>(c.cols))) << "the rule is the width exactly";
        EXPECT_EQ(rows[2], "The text.");
    }
}

// One model is changed step by step, so the order of the lines matters: a check sees every change
// made above it. The time left, for instance, stays set after the flag is taken back.
TEST(QuestionHeader, TheExamsHeaderAndAnAsciiTerminalsAlike) {
    QuestionModel q = header_model("OHM01", 0, 0, 0, 1);
    q.exam = true;
    q.number = 3;
    q.count = 35;
    // The header is 26 columns here, so 30 blanks and the date fill 80. The date needs 50 columns
    // in all, which is why 49 is the widest window that goes without it, and 20 is too narrow for
    // the word "Question".
    EXPECT_EQ(header_row(q, 80), "OHM01     Question 3 of 35" + std::string(30, ' ') + kDate);
    EXPECT_EQ(header_row(q, 49), "OHM01     Question 3 of 35");
    EXPECT_EQ(header_row(q, 20), "OHM01  3 of 35");
    // A flag and the time left come after the number, and shorten with it.
    q.flagged = true;
    q.time_left = "12:05";
    // Flag and time bring the header to 47 columns, leaving 9 blanks before the date at 80. With
    // the date it needs 71, so at 70 the date goes while the full words stay. The form for 40
    // columns takes 28 and the shortest takes 18, which still fits a window of 20.
    EXPECT_EQ(header_row(q, 80), "OHM01     Question 3 of 35  FLAGGED  12:05 left" + std::string(9, ' ') + kDate);
    EXPECT_EQ(header_row(q, 70), "OHM01     Question 3 of 35  FLAGGED  12:05 left");
    EXPECT_EQ(header_row(q, 40), "OHM01  3 of 35 FLAGGED 12:05");
    EXPECT_EQ(header_row(q, 20), "OHM01 3/35 F 12:05");
    q.flagged = false;
    // Without the flag the time moves up to the number with two blanks between them and leaves no
    // gap where the flag stood: 38 columns, 18 blanks and the date.
    EXPECT_EQ(header_row(q, 80), "OHM01     Question 3 of 35  12:05 left" + std::string(18, ' ') + kDate);
    const QuestionModel d = header_model("QA1", 0, 0, 0, 1);
    // The ASCII form replaces the arrows by > and < and the rule by hyphens, one column for one
    // column, so the widths are worked out as before: 39 columns, 17 blanks and 24 for the date.
    EXPECT_EQ(header_row(d, 80, Charset::ascii), "QA1     [0/0/0]     > 1 open question <" + std::string(17, ' ') + kDate);
    EXPECT_EQ(screen_rows(d, draw_question, Size{80, 25}, 0, Charset::ascii)[1], std::string(80, '-'));
}

// The part of the text that was read is still shown, the message follows it, and the prompt comes
// last so that the learner can go on. The test needs the stream of each row as well as its text,
// so it draws into a Frame of its own instead of calling screen_rows(), which hands back the texts
// alone.
TEST(QuestionScreen, ATextThatCannotBeReadIsSaidOnStandardErrorBelowWhatWasRead) {
    QuestionModel q = header_model("Q1", 0, 0, 0, 1);
    q.text = "Short text.\n";
    q.unreadable = true;
    q.below.print("Press any key for the next question, X to end the drill: ");
    Frame content;
    FrameWriter out(content, 80, Charset::utf8);
    draw_question(q, Size{80, 25}, out);
    const Rows rows = row_texts(content);
    // The header row is compared with itself, which leaves its content to the header tests while
    // its place is still counted. The message starts with the bell character, so that is part of
    // the row's text. The check has to stop the test on failure, since the lines below index the
    // frame up to row 7.
    ASSERT_EQ(rows, (Rows{rows[0], repeat("\u2500", 80), "Short text.", "", "", "\aCan't read this question.", "",
                          "Press any key for the next question, X to end the drill: "}));
    // Rows 3 to 6 are the message and the blank rows around it. The blanks go to the same stream
    // as the message, so standard output carries the question and the prompt without a gap that
    // belongs to the message.
    for (std::size_t i = 3; i < 7; ++i) EXPECT_EQ(content[i].stream, Stream::err) << i;
    EXPECT_EQ(content[2].stream, Stream::out);
    EXPECT_EQ(content[7].stream, Stream::out);
}

// The return value and the text are checked together, because a short read is both: it returns
// false and still hands over the bytes it found. A length of zero or less is a question without a
// text, which counts as read whole.
TEST(QuestionText, ReadWholeOrSaidToBeShortAndEmptyTextsAreNoFault) {
    TempDir dir;
    // A text of 1000 bytes with a character of two bytes at bytes 511 and 512.
    const std::string long_text = std::string(511, 'x') + "\xC3\xA9" + std::string(486, 'y') + "\n";
    // The offsets in the cases below come from this layout. "Q1 A" and its line end take 5 bytes,
    // so the first text starts at 5 and runs for 12, to 17. Two more line ends and the second
    // heading bring the next text to 24, and its 1000 bytes end the file at 1024.
    write_file(dir.file("pool.txt"), "Q1 A\nShort text.\n\n\nQ2 A\n" + long_text);
    // Binary mode keeps the offsets equal to the bytes written; a text mode that translates line
    // ends would make them drift.
    std::FILE* pool = std::fopen(dir.file("pool.txt").c_str(), "rb");
    // Stops the test here on failure, because the loop below would otherwise read through a null
    // file pointer.
    ASSERT_TRUE(pool);
    struct Case {
        // The position and the length are signed, which is what allows the cases with -8 and -2.
        std::int32_t offset;
        std::int16_t bytes;
        bool whole;
        std::string text;
    };
    // Asking for 2000 bytes from position 5 gives the 1019 that are there, up to the end of the
    // file, and false. The cases that expect an empty text come after ones that filled it, so
    // their place in the list is part of the test.
    const Case cases[] = {
        {5, 12, true, "Short text.\n"},
        {24, 1000, true, long_text},
        {5, 2000, false, "Short text.\n\n\nQ2 A\n" + long_text},  // the pool ends inside the text
        {4000, 10, false, ""},                                     // the text lies past the end
        {-8, 10, false, ""},                                       // a position that cannot be sought
        {5, 0, true, ""},                                          // nothing to copy
        {5, -2, true, ""},
    };
    // The same string is passed to each call, so a case that expects "" also proves that the text
    // of the call before has been cleared and not added to.
    std::string text;
    for (const Case& c : cases) {
        IndexRecord record;
        record.text_offset = c.offset;
        record.text_bytes = c.bytes;
        EXPECT_EQ(read_question_text(record, pool, text), c.whole) << c.offset << "/" << c.bytes;
        EXPECT_EQ(text, c.text) << c.offset << "/" << c.bytes;
    }
    std::fclose(pool);

    // The long text on the screen: its character whole, the rest cut at the rows' ends.
    QuestionModel q = header_model("Q2", 0, 0, 0, 1);
    // The text has no blanks to break at, so it is cut every 80 columns. The header and the rule
    // take rows 0 and 1, so row 8 holds characters 480 to 559: 31 times x up to character 510, the
    // two-byte character in one column, and 48 times y. Counting bytes instead of columns would
    // leave one y too few. The height of 0 given here does not cut the screen off, since row 8
    // must exist.
    q.text = long_text;
    const Rows rows = screen_rows(q, draw_question, Size{80, 0});
    EXPECT_EQ(rows[8], std::string(31, 'x') + "\xC3\xA9" + std::string(48, 'y'));
}

// An exam in which every topic has one question and it was missed. The number of right answers,
// the percentage and the time taken are left at their initial values, so the screen shows "0 of 40
// (0%)" and has no "Time:" row, which puts the list of topics one row higher than for
// exam_result().
ExamResultModel all_wrong(int topics) {
    ExamResultModel m;
    m.questions = topics;
    m.pass_percent = 74;
    // Adding 99 before the division rounds up in whole numbers. For 40 topics that is (2960 + 99)
    // / 100 = 30, where 74% is 29.6; for 5 it gives 4, the value set by hand in the models above.
    m.pass_count = (74 * topics + 99) / 100;
    m.missed = static_cast<std::size_t>(topics);
    for (int t = 1; t <= topics; ++t) {
        char name[16];
        // The zero in front keeps the names the same width up to T99, so that the columns line up.
        // The buffer is written anew in each round, so a topic has to hold its own copy of the
        // name.
        std::snprintf(name, sizeof name, "T%02d", t);
        m.topics.push_back({name, 1, 1});
    }
    return m;
}

// One topic a row would take 40 rows in a window of 25. The score, the verdict and the prompt must
// survive that, so it is the list that changes its shape.
TEST(ExamResult, ManyMissedTopicsGoInColumnsUnderTheScoreAndTheVerdict) {
    const Rows rows = screen_rows(all_wrong(40), draw_exam_result, Size{80, 25});
    // The rows are indexed by number below, which relies on the screen having kept its usual head:
    // the title box and blanks in rows 0 to 4, then the score.
    ASSERT_LE(rows.size(), 25u);
    EXPECT_EQ(rows[5], "Score: 0 of 40 (0%)");
    EXPECT_EQ(rows[6], "FAILED (pass mark 74%: 30 of 40)");
    EXPECT_EQ(rows[8], "Missed questions by topic:");
    // 13 columns a topic: six of them fit 79 columns, seven rows hold the 40.
    EXPECT_EQ(rows[9], "  T01  1 of 1  T08  1 of 1  T15  1 of 1  T22  1 of 1  T29  1 of 1  T36  1 of 1");
    // The list runs down the columns, so neighbours in a row are 7 apart. Five full columns hold
    // 35 topics and the sixth the last 5, which is why this seventh row ends with T35 and has one
    // entry fewer than the first.
    EXPECT_EQ(rows[15], "  T07  1 of 1  T14  1 of 1  T21  1 of 1  T28  1 of 1  T35  1 of 1");
    EXPECT_EQ(rows.back(), "Press any key to review the 40 missed questions, X to end");

    // A few topics that fit keep one a row.
    const Rows few = screen_rows(all_wrong(3), draw_exam_result, Size{80, 25});
    // The range is half open and covers rows 9, 10 and 11, right after the heading in row 8. It
    // shows that the columns are used because of the height and not whenever there is room beside
    // a topic.
    EXPECT_EQ(Rows(few.begin() + 9, few.begin() + 12), (Rows{"  T01  1 of 1", "  T02  1 of 1", "  T03  1 of 1"}));
}

}  // namespace
