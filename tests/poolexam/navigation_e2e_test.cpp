// poolexam in a real terminal on a pool of twelve topics: each answer is given by
// the words of the right choice, found on the screen whatever letter it has there; going
// back, replacing an answer, flags, the end check and the time limit, on a fixed clock
// that the test moves on itself.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <sys/stat.h>

#include "tests/poolexam/exam_pool.h"
#include "tests/support/counters.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"
#include "tests/support/waiting_question.h"

namespace {

const std::string kPoolexam = POOLEXAM_PATH;

// A question as the screen shows it.
struct Shown {
    std::string id;
    std::array<std::string, 4> choices;  // the words at A to D on the screen
    std::string above_prompt;            // the row two above the prompt
    std::string header;
};

// Waits for question `number` of `of` with its prompt waiting, and reads it.
std::optional<Shown> wait_question(Tmux& tmux, int number, int of) {
    const std::optional<WaitingQuestion> question = wait_for_exam_question(tmux, number, of, {kExamPrompt});
    if (!question) return std::nullopt;
    const std::vector<std::string>& rows = question->rows;
    std::size_t prompt = rows.size();
    while (prompt > 0 && rows[prompt - 1] != kExamPrompt) --prompt;
    --prompt;  // the prompt's row, the last that is not blank
    Shown shown;
    shown.header = question->header();
    shown.id = question->id;
    for (std::size_t i = 2; i < prompt; ++i) {
        const std::string& row = rows[i];
        if (row.size() > 3 && row[0] >= 'A' && row[0] <= 'D' && row.compare(1, 2, ". ") == 0)
            shown.choices[static_cast<std::size_t>(row[0] - 'A')] = row.substr(3);
    }
    if (prompt >= 2) shown.above_prompt = rows[prompt - 2];
    return shown;
}

// The letter on the screen of the choice with these words, or 0.
char letter_of(const Shown& shown, const std::string& words) {
    for (std::size_t i = 0; i < shown.choices.size(); ++i)
        if (shown.choices[i] == words) return static_cast<char>('A' + i);
    return 0;
}

// The letter on the screen of the right choice, or of a wrong one.
char right_letter(const Shown& shown) {
    const PoolQuestion* q = pool_question(shown.id);
    return q == nullptr ? 0 : letter_of(shown, q->choices[static_cast<std::size_t>(q->letter - 'A')]);
}
char wrong_letter(const Shown& shown) { return right_letter(shown) == 'A' ? 'B' : 'A'; }

void type_letter(Tmux& tmux, char letter) {
    tmux.send_text(std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(letter)))));
}

// Each record's counters: `answered` maps the IDs answered to their counters, every other
// record is untouched.
void expect_counters(const TempDir& dir, const std::vector<std::pair<std::string, Counters>>& answered) {
    for (const IndexRecord& record : read_records(dir.file("pool.idx"))) {
        Counters want;
        for (const auto& [id, counters] : answered)
            if (id == record_id(record)) want = counters;
        EXPECT_EQ(counters_of(record), want) << record_id(record);
    }
}

const Counters kOneRight{1, 1, 1};

// The answer log's line of an exam's answer given at the fixed moment (in UTC).
std::string logged(const std::string& id, char pool_letter, char key) {
    return std::string("2026-12-20T02:03:04+00:00\texam\t") + id + "\t" + pool_letter + "\t" + key + "\t" +
           (key == pool_letter ? "right" : "wrong") + "\n";
}

TEST(ExamOfTwelveTopics, TenQuestionsAnsweredByTheirWordsScoreTenOfTenWhateverLetterTheyNowHave) {
    TempDir dir;
    write_fixture(dir.file("pool"), exam_pool_fixture());
    Tmux tmux(80, 24, in_folder_at_fixed_time(dir, kPoolexam, "--questions 10 --seed 2026 pool"), fixed_clock_environment());
    ASSERT_TRUE(tmux.wait_for("This practice exam has 10 questions, one from each of 10 of the 12 topics.\n"
                              "The pass mark is 74%: 8 right answers of 10.\n"
                              "Chance to pass: <1%\n"))
        << tmux.screen();
    tmux.send_keys({"Space"});
    int moved = 0, fixed_in_place = 0;
    std::vector<std::pair<std::string, Counters>> answered;
    std::string log;
    for (int number = 1; number <= 10; ++number) {
        const std::optional<Shown> shown = wait_question(tmux, number, 10);
        ASSERT_TRUE(shown) << tmux.screen();
        const PoolQuestion* q = pool_question(shown->id);
        ASSERT_NE(q, nullptr) << shown->id;
        // The same four choices, each once, the letters A to D from the top down.
        for (const std::string& words : q->choices) EXPECT_NE(letter_of(*shown, words), 0) << shown->id << ": " << words;
        for (std::size_t i = 0; i < q->choices.size(); ++i) {
            if (!speaks_of_the_others(q->choices[i])) continue;
            EXPECT_EQ(shown->choices[i], q->choices[i]) << shown->id << ": it keeps its place";
            ++fixed_in_place;
        }
        const char letter = right_letter(*shown);
        ASSERT_NE(letter, 0) << tmux.screen();
        if (letter != q->letter) ++moved;
        answered.push_back({shown->id, kOneRight});
        // The log names the pool's letter for the key, whatever letter it had on the screen.
        log += logged(shown->id, q->letter, q->letter);
        type_letter(tmux, letter);
    }
    EXPECT_GE(moved, 3) << "right answers on another letter than the pool's";
    EXPECT_GE(fixed_in_place, 3) << "choices that speak of the others were asked";
    ASSERT_TRUE(tmux.wait_for("Score: 10 of 10 (100%)\nPASSED (pass mark 74%: 8 of 10)\nTime: 0:00\n\n"
                              "No question was missed.\n\nPress any key to end"))
        << tmux.screen();
    expect_counters(dir, answered);
    EXPECT_EQ(read_file(dir.file("pool.answers")), log);
    EXPECT_EQ(read_file(dir.file("pool.exams")),
              std::string(kFixedMoment) + "  10 of 10 right  pass mark 74%  PASSED  time 0:00  chance 0%\n");
    tmux.send_keys({"Space"});
    EXPECT_EQ(tmux.wait_exit(), 0);
}

TEST(ExamOfTwelveTopics, AnAnswerChangedAfterGoingBackIsTheOneScoredAndCountedOnce) {
    TempDir dir;
    write_fixture(dir.file("pool"), exam_pool_fixture());
    const std::string fresh = read_file(dir.file("pool.idx"));
    Tmux tmux(80, 24, in_folder_at_fixed_time(dir, kPoolexam, "--questions 3 --seed 7 pool"), fixed_clock_environment());
    ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
    tmux.send_keys({"Space"});
    const std::optional<Shown> first = wait_question(tmux, 1, 3);
    ASSERT_TRUE(first) << tmux.screen();
    EXPECT_EQ(first->above_prompt, "") << "nothing answered yet";
    const char wrong = wrong_letter(*first);
    type_letter(tmux, wrong);
    const std::optional<Shown> second = wait_question(tmux, 2, 3);
    ASSERT_TRUE(second) << tmux.screen();
    EXPECT_EQ(read_file(dir.file("pool.idx")), fresh) << "nothing is counted before the exam ends";
    EXPECT_FALSE(file_exists(dir.file("pool.answers")));

    // Back with Left: the same order of the choices, the answer given above the prompt.
    tmux.send_keys({"Left"});
    const std::optional<Shown> again = wait_question(tmux, 1, 3);
    ASSERT_TRUE(again) << tmux.screen();
    EXPECT_EQ(again->id, first->id);
    EXPECT_EQ(again->choices, first->choices);
    EXPECT_EQ(again->above_prompt, std::string("Your answer: ") + wrong);
    type_letter(tmux, right_letter(*again));

    // On to the next question not answered, then the rest, right: the last answer ends it.
    const std::optional<Shown> next = wait_question(tmux, 2, 3);
    ASSERT_TRUE(next) << tmux.screen();
    EXPECT_EQ(next->id, second->id);
    type_letter(tmux, right_letter(*next));
    const std::optional<Shown> third = wait_question(tmux, 3, 3);
    ASSERT_TRUE(third) << tmux.screen();
    type_letter(tmux, right_letter(*third));
    ASSERT_TRUE(tmux.wait_for("Score: 3 of 3 (100%)\nPASSED")) << tmux.screen();
    expect_counters(dir, {{first->id, kOneRight}, {second->id, kOneRight}, {third->id, kOneRight}});
    // The answer replaced is no answer: one line for each question, its last answer.
    const auto letter = [](const std::optional<Shown>& shown) { return pool_question(shown->id)->letter; };
    EXPECT_EQ(read_file(dir.file("pool.answers")), logged(first->id, letter(first), letter(first)) +
                                                       logged(second->id, letter(second), letter(second)) +
                                                       logged(third->id, letter(third), letter(third)));
    tmux.send_keys({"Space"});
    EXPECT_EQ(tmux.wait_exit(), 0);
}

TEST(ExamOfTwelveTopics, AFlaggedQuestionMakesTheEndAskFirst) {
    TempDir dir;
    write_fixture(dir.file("pool"), exam_pool_fixture());
    Tmux tmux(80, 24, in_folder_at_fixed_time(dir, kPoolexam, "--questions 3 --seed 11 pool"), fixed_clock_environment());
    ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
    tmux.send_keys({"Space"});
    std::optional<Shown> shown = wait_question(tmux, 1, 3);
    ASSERT_TRUE(shown) << tmux.screen();
    tmux.send_text("f");
    ASSERT_TRUE(tmux.wait_for(shown->id + "     Question 1 of 3  FLAGGED")) << tmux.screen();
    type_letter(tmux, right_letter(*shown));
    for (int number = 2; number <= 3; ++number) {
        shown = wait_question(tmux, number, 3);
        ASSERT_TRUE(shown) << tmux.screen();
        EXPECT_EQ(shown->header.find("FLAGGED"), std::string::npos) << shown->header;
        type_letter(tmux, right_letter(*shown));
    }
    const std::string check = "Answered: 3 (questions 1-3)\nNot answered: 0\nFlagged: 1 (question 1)\n\n"
                              "End the exam now? (Y/N)";
    ASSERT_TRUE(tmux.wait_for(check)) << tmux.screen();
    EXPECT_FALSE(file_exists(dir.file("pool.exams")));
    // N goes back to the question; Right past the last asks again; Y ends it.
    tmux.send_text("n");
    const std::optional<Shown> back = wait_question(tmux, 3, 3);
    ASSERT_TRUE(back) << tmux.screen();
    EXPECT_EQ(back->above_prompt, std::string("Your answer: ") + right_letter(*back));
    tmux.send_keys({"Right"});
    ASSERT_TRUE(tmux.wait_for(check)) << tmux.screen();
    tmux.send_text("y");
    ASSERT_TRUE(tmux.wait_for("Score: 3 of 3 (100%)\nPASSED (pass mark 74%: 3 of 3)\nTime: 0:00\n")) << tmux.screen();
    EXPECT_EQ(read_file(dir.file("pool.exams")),
              std::string(kFixedMoment) + "  3 of 3 right  pass mark 74%  PASSED  time 0:00  chance 2%\n");
    tmux.send_keys({"Space"});
    EXPECT_EQ(tmux.wait_exit(), 0);
}

TEST(ExamOfTwelveTopics, ATimeLimitShowsTheTimeLeftAndEndsTheExamByItselfAtZero) {
    TempDir dir;
    write_fixture(dir.file("pool"), exam_pool_fixture());
    const MovableClock clock(dir.path());
    ASSERT_TRUE(clock.available()) << "faketime's library";
    Tmux tmux(80, 24, in_folder(dir, kPoolexam, "--minutes 1 --questions 3 --seed 5 pool"),
              clock.environment());
    ASSERT_TRUE(tmux.wait_for("The time limit is 1 minute: then the exam ends by itself.\n")) << tmux.screen();
    tmux.send_keys({"Space"});
    std::optional<Shown> shown = wait_question(tmux, 1, 3);
    ASSERT_TRUE(shown) << tmux.screen();
    EXPECT_EQ(shown->header.rfind(shown->id + "     Question 1 of 3  1:00 left", 0), 0u) << shown->header;
    const std::string first = shown->id;
    type_letter(tmux, right_letter(*shown));
    shown = wait_question(tmux, 2, 3);
    ASSERT_TRUE(shown) << tmux.screen();
    clock.set("2026-12-20 02:03:34");
    ASSERT_TRUE(tmux.wait_for(shown->id + "     Question 2 of 3  0:30 left")) << tmux.screen();
    clock.set("2026-12-20 02:04:04");
    ASSERT_TRUE(tmux.wait_for("Score: 1 of 3 (33%)\nFAILED (pass mark 74%: 3 of 3)\nTime: 1:00\n"
                              "The time ran out: 2 questions were not answered.\n"))
        << tmux.screen();
    expect_counters(dir, {{first, kOneRight}});
    EXPECT_EQ(read_file(dir.file("pool.exams")),
              "2026-12-20 02:04:04  1 of 3 right  pass mark 74%  FAILED  ended early  time 1:00  chance 2%\n");
    tmux.send_text("x");
    EXPECT_EQ(tmux.wait_exit(), 0);
}

// Two topics of one question each, the second's question after a long note: reading the
// first question brings no byte of the second's question into the stream's buffer, so a
// change to it shows when it is read.
std::vector<FixtureQuestion> far_apart_questions() {
    std::string note;
    for (int line = 0; line < 40; ++line) note += "Note " + std::string(494, '.') + "\n";
    return {{"OHM01", 'B', "Which unit measures power?\nA. Volt  B. Watt  C. Ohm  D. Farad\n"},
            {"SAFE01", 'C', note + "Which wire is the earth?\nA. Brown  B. Blue  C. Green and yellow  D. Grey\n"}};
}

TEST(ExamOfTwelveTopics, APoolChangedUnderTheExamEndsItAsXDoesAndSaysTheIndexMustBeRebuilt) {
    TempDir dir;
    write_fixture(dir.file("pool"), far_apart_questions());
    Tmux tmux(80, 24, in_folder_at_fixed_time(dir, kPoolexam, "pool 2> message"), fixed_clock_environment());
    ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
    tmux.send_keys({"Space"});
    ASSERT_TRUE(tmux.wait_for("OHM01     Question 1 of 2")) << tmux.screen();
    ASSERT_TRUE(tmux.wait_for(kExamPrompt)) << tmux.screen();
    // Edited in place: every offset the same, one word of the second question not.
    std::string pool = read_file(dir.file("pool.txt"));
    pool.replace(pool.find("Which wire is the earth?"), 5, "WHICH");
    write_file(dir.file("pool.txt"), pool);
    tmux.send_text("b");
    // The second question is not shown: the exam ends there, the first answer saved.
    ASSERT_TRUE(tmux.wait_for("Score: 1 of 2 (50%)\nFAILED (pass mark 74%: 2 of 2)\nTime: 0:00\n"
                              "The exam was ended early: 1 question was not answered.\n"))
        << tmux.screen();
    EXPECT_EQ(tmux.screen().find("WHICH"), std::string::npos) << tmux.screen();
    expect_counters(dir, {{"OHM01", kOneRight}});
    EXPECT_EQ(read_file(dir.file("pool.answers")), logged("OHM01", 'B', 'B'));
    EXPECT_EQ(read_file(dir.file("pool.exams")),
              std::string(kFixedMoment) + "  1 of 2 right  pass mark 74%  FAILED  ended early  time 0:00  chance 6%\n");
    // Nor in a review: the result offers none, and its key ends the program.
    EXPECT_EQ(tmux.rows().back().find("review"), std::string::npos) << tmux.screen();
    EXPECT_NE(tmux.screen().find("Press any key to end"), std::string::npos) << tmux.screen();
    tmux.send_keys({"Space"});
    EXPECT_EQ(tmux.wait_exit(), 3);
    EXPECT_EQ(read_file(dir.file("message")),
              "Index file `pool.idx' does not match pool `pool.txt': the pool has changed since it was indexed.\n"
              "Run `indexer --keep-progress pool.txt' to index it again and keep your progress.\n");
}

TEST(ExamOfTwelveTopics, AnAnswerLogThatCannotBeWrittenIsSaidWithTheResultAndTheAnswersStillCount) {
    TempDir dir;
    write_fixture(dir.file("pool"), exam_pool_fixture());
    ASSERT_EQ(mkdir(dir.file("pool.answers").c_str(), 0755), 0);
    Tmux tmux(80, 24, in_folder_at_fixed_time(dir, kPoolexam, "--questions 2 --seed 3 pool"), fixed_clock_environment());
    ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
    tmux.send_keys({"Space"});
    std::vector<std::pair<std::string, Counters>> answered;
    for (int number = 1; number <= 2; ++number) {
        const std::optional<Shown> shown = wait_question(tmux, number, 2);
        ASSERT_TRUE(shown) << tmux.screen();
        answered.push_back({shown->id, kOneRight});
        type_letter(tmux, right_letter(*shown));
    }
    ASSERT_TRUE(tmux.wait_for("Score: 2 of 2 (100%)\n")) << tmux.screen();
    ASSERT_TRUE(tmux.wait_for("pool.answers: Is a directory\n"
                              "The answer log was not read: the counters alone were used in its place.\n"
                              "The answers are counted in the index, but 2 are not in the answer log.\n"))
        << tmux.screen();
    expect_counters(dir, answered);
    tmux.send_keys({"Space"});
    EXPECT_EQ(tmux.wait_exit(), 0) << "the answers are saved";
}

// Two topics of one question each, both naming a figure: CIRC01's is in figures/ beside
// the pool, WIRE01's is nowhere.
void write_figure_pool(const TempDir& dir) {
    write_fixture(dir.file("pool"),
                  {{"CIRC01", 'B', "Which component does the figure label R1?\n(Figure: circuit-1.png)\nA. A lamp\nB. A resistor\nC. A cell\n"},
                   {"WIRE01", 'A', "Which wire is marked 3?\n(Figure: circuit-9.png)\nA. The earth\nB. The live\nC. The neutral\n"}});
    ASSERT_EQ(mkdir(dir.file("figures").c_str(), 0755), 0);
    write_file(dir.file("figures/circuit-1.png"), read_file(std::string(SOURCE_DIR) + "/examples/figures/circuit-1.png"));
}

TEST(ExamFigure, VShowsTheFigureAKeyReturnsToTheQuestionWhichIsThenAnsweredAndAMissingOneIsNamed) {
    TempDir dir;
    write_figure_pool(dir);
    Tmux tmux(100, 24, in_folder(dir, kPoolexam, "--no-shuffle pool"));
    ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
    tmux.send_keys({"Space"});
    ASSERT_TRUE(tmux.wait_for("Question 1 of 2")) << tmux.screen();
    ASSERT_TRUE(tmux.wait_for(kFigureExamPrompt)) << tmux.screen();
    tmux.send_text("v");
    ASSERT_TRUE(tmux.wait_for("circuit-1.png  figures/circuit-1.png  Press any key to return")) << tmux.screen();
    EXPECT_EQ(tmux.screen().find("Which component does the figure"), std::string::npos) << tmux.screen();
    // F stays the flag: on the figure it is only a key that returns.
    tmux.send_text("f");
    ASSERT_TRUE(tmux.wait_for(kFigureExamPrompt)) << tmux.screen();
    EXPECT_EQ(tmux.rows()[0].find("FLAGGED"), std::string::npos) << tmux.rows()[0];
    EXPECT_NE(tmux.screen().find("Which component does the figure label R1?"), std::string::npos) << tmux.screen();
    tmux.send_text("b");
    ASSERT_TRUE(tmux.wait_for("Question 2 of 2")) << tmux.screen();
    ASSERT_TRUE(tmux.wait_for(kFigureExamPrompt)) << tmux.screen();
    tmux.send_text("V");
    ASSERT_TRUE(tmux.wait_for("figure `circuit-9.png' not found: looked for `circuit-9.png' and "
                              "`figures/circuit-9.png'\n\nPress any key to return"))
        << tmux.screen();
    tmux.send_text("a");  // any key returns, and answers nothing
    ASSERT_TRUE(tmux.wait_for(kFigureExamPrompt)) << tmux.screen();
    EXPECT_NE(tmux.screen().find("Which wire is marked 3?"), std::string::npos) << tmux.screen();
    tmux.send_text("a");
    ASSERT_TRUE(tmux.wait_for("Score: 2 of 2 (100%)\n")) << tmux.screen();
    tmux.send_keys({"Space"});
    EXPECT_EQ(tmux.wait_exit(), 0);
    expect_counters(dir, {{"CIRC01", kOneRight}, {"WIRE01", kOneRight}});
}

TEST(ExamFigure, TheTimeLimitEndsTheExamWhileAFigureIsShown) {
    TempDir dir;
    write_figure_pool(dir);
    const MovableClock clock(dir.path());
    ASSERT_TRUE(clock.available()) << "faketime's library";
    Tmux tmux(100, 24, in_folder(dir, kPoolexam, "--minutes 1 pool"), clock.environment());
    ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
    tmux.send_keys({"Space"});
    ASSERT_TRUE(tmux.wait_for(kFigureExamPrompt)) << tmux.screen();
    tmux.send_text("v");
    ASSERT_TRUE(tmux.wait_for("Press any key to return")) << tmux.screen();
    clock.set("2026-12-20 02:04:04");
    ASSERT_TRUE(tmux.wait_for("The time ran out: 2 questions were not answered.\n")) << tmux.screen();
    tmux.send_text("x");
    EXPECT_EQ(tmux.wait_exit(), 0);
}

}  // namespace
