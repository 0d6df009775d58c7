// poolexam in a real terminal on a pool of the published shape: each answer is given by
// the words of the right choice, found on the screen whatever letter it has there; going
// back, replacing an answer, flags, the end check and the time limit, on a fixed clock
// that the test moves on itself.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <unistd.h>

#include "tests/poolexam/exam_pool.h"
#include "tests/support/counters.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text.h"
#include "tests/support/tmux.h"

namespace {

const std::string kPoolexam = POOLEXAM_PATH;
const char kPrompt[] = "Answer? (X to end the exam):";

// A question as the screen shows it.
struct Shown {
    std::string id;
    std::array<std::string, 4> choices;  // the words at A to D on the screen
    std::string above_prompt;            // the row two above the prompt
    std::string header;
};

// Waits for question `number` of `of` with its prompt waiting, and reads it.
std::optional<Shown> wait_question(Tmux& tmux, int number, int of) {
    const std::string wanted = "     Question " + std::to_string(number) + " of " + std::to_string(of);
    for (int attempt = 0; attempt < 500; ++attempt) {
        const std::vector<std::string> rows = tmux.rows();
        std::size_t prompt = rows.size();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].rfind(kPrompt, 0) == 0) prompt = i;
        const std::string screen = tmux.screen();
        if (!rows.empty() && rows[0].find(wanted) != std::string::npos && prompt < rows.size() &&
            rtrim(screen).size() >= sizeof kPrompt - 1 &&
            rtrim(screen).compare(rtrim(screen).size() - (sizeof kPrompt - 1), sizeof kPrompt - 1, kPrompt) == 0) {
            Shown shown;
            shown.header = rtrim(rows[0]);
            shown.id = rows[0].substr(0, rows[0].find(' '));
            for (std::size_t i = 2; i < prompt; ++i) {
                const std::string row = rtrim(rows[i]);
                if (row.size() > 3 && row[0] >= 'A' && row[0] <= 'D' && row.compare(1, 2, ". ") == 0)
                    shown.choices[static_cast<std::size_t>(row[0] - 'A')] = row.substr(3);
            }
            if (prompt >= 2) shown.above_prompt = rtrim(rows[prompt - 2]);
            return shown;
        }
        usleep(20000);
    }
    return std::nullopt;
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

std::string at_fixed_time(const TempDir& dir, const std::string& args) {
    return "cd " + dir.path() + " && " + under_fixed_clock(kPoolexam + " " + args);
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

TEST(ExamOfPublishedShape, TenQuestionsAnsweredByTheirWordsScoreTenOfTenWhateverLetterTheyNowHave) {
    TempDir dir;
    write_fixture(dir.file("pool"), exam_pool_fixture());
    Tmux tmux(80, 24, at_fixed_time(dir, "--questions 10 --seed 2026 pool"), fixed_clock_environment());
    ASSERT_TRUE(tmux.wait_for("This practice exam has 10 questions, one from each of 10 of the 12 topics.\n"
                              "The pass mark is 74%: 8 right answers of 10.\n"
                              "Chance to pass: <1%\n"))
        << tmux.screen();
    tmux.send_keys({"Space"});
    int moved = 0, fixed_in_place = 0;
    std::vector<std::pair<std::string, Counters>> answered;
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
        type_letter(tmux, letter);
    }
    EXPECT_GE(moved, 3) << "right answers on another letter than the pool's";
    EXPECT_GE(fixed_in_place, 3) << "choices that speak of the others were asked";
    ASSERT_TRUE(tmux.wait_for("Score: 10 of 10 (100%)\nPASSED (pass mark 74%: 8 of 10)\nTime: 0:00\n\n"
                              "No question was missed.\n\nPress any key to end"))
        << tmux.screen();
    expect_counters(dir, answered);
    EXPECT_EQ(read_file(dir.file("pool.exams")),
              std::string(kFixedMoment) + "  10 of 10 right  pass mark 74%  PASSED  time 0:00  chance 0%\n");
    tmux.send_keys({"Space"});
    EXPECT_EQ(tmux.wait_exit(), 0);
}

TEST(ExamOfPublishedShape, AnAnswerChangedAfterGoingBackIsTheOneScoredAndCountedOnce) {
    TempDir dir;
    write_fixture(dir.file("pool"), exam_pool_fixture());
    const std::string fresh = read_file(dir.file("pool.idx"));
    Tmux tmux(80, 24, at_fixed_time(dir, "--questions 3 --seed 7 pool"), fixed_clock_environment());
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
    tmux.send_keys({"Space"});
    EXPECT_EQ(tmux.wait_exit(), 0);
}

TEST(ExamOfPublishedShape, AFlaggedQuestionMakesTheEndAskFirst) {
    TempDir dir;
    write_fixture(dir.file("pool"), exam_pool_fixture());
    Tmux tmux(80, 24, at_fixed_time(dir, "--questions 3 --seed 11 pool"), fixed_clock_environment());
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

TEST(ExamOfPublishedShape, ATimeLimitShowsTheTimeLeftAndEndsTheExamByItselfAtZero) {
    TempDir dir;
    write_fixture(dir.file("pool"), exam_pool_fixture());
    const MovableClock clock(dir.path());
    ASSERT_TRUE(clock.available()) << "faketime's library";
    Tmux tmux(80, 24, "cd " + dir.path() + " && " + kPoolexam + " --minutes 1 --questions 3 --seed 5 pool",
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

}  // namespace
