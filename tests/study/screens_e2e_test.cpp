// The drill's screens in a real terminal of the sizes learners have, under a fixed clock:
// a question taller than the window read page by page, words wrapped, the header one row
// at every width, the question drawn again for a new width, an introduction that pages,
// a window too small, and the order that --seed repeats.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/drill_fixture.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/tmux_drill.h"
#include "tests/support/run_program.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text.h"
#include "tests/support/tmux.h"
#include "tests/support/waiting_question.h"

namespace {

const std::string kStudy = STUDY_PATH;
const std::string kRule = "\u2500";

using Rows = std::vector<std::string>;

// A question of 30 lines: 26 of text and its four choices.
FixtureQuestion tall_question() {
    std::string text;
    for (int line = 1; line <= 26; ++line) text += "Line " + std::to_string(line) + " of the question about resistors.\n";
    text += "A. 10 ohm\nB. 20 ohm\nC. 30 ohm\nD. 40 ohm\n";
    return {"OHM01", 'A', text};
}

std::string line_of(int line) {
    if (line <= 26) return "Line " + std::to_string(line) + " of the question about resistors.";
    return std::string(1, static_cast<char>('A' + line - 27)) + ". " + std::to_string(10 * (line - 26)) + " ohm";
}

// The rows of a page: `count` lines of the text from `first`, under the header and the
// rule when `first` is 1.
Rows page(int first, int count) {
    Rows rows;
    for (int line = first; line < first + count; ++line) rows.push_back(line_of(line));
    return rows;
}

std::string prompt_with_mark(const std::string& mark, int mark_columns) {
    const std::string prompt = "Answer? (X to exit): ";
    return prompt + std::string(80 - prompt.size() - static_cast<std::size_t>(mark_columns), ' ') + mark;
}

TEST(DrillScreens, AThirtyLineQuestionAtEightyByTenIsReadPageByPageAndAnsweredFromItsLastPage) {
    TempDir dir;
    write_fixture(dir.file("pool"), {tall_question()});
    Tmux tmux(80, 10, in_folder_at_fixed_time(dir, kStudy, "pool 1"), fixed_clock_environment());
    ASSERT_TRUE(tmux.started());
    ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
    tmux.send_keys({"Space"});

    // The first page: the header, the rule and the start of the text; the prompt at the
    // bottom with the rows below the page.
    Rows first = {"OHM01     [0/0/0]     \u25BA 1 open question \u25C4" + std::string(15, ' ') + kFixedDate,
                  repeat(kRule, 80)};
    for (const std::string& row : page(1, 7)) first.push_back(row);
    first.push_back(prompt_with_mark("\u219323", 3));
    ASSERT_TRUE(eventually([&] { return tmux.rows() == first; })) << tmux.screen();
    EXPECT_EQ(tmux.cursor(), std::make_pair(21, 9)) << "the cursor waits behind the prompt";

    // Page Down, a page at a time, down to the last lines; the mark says what is above.
    Rows second = page(8, 9);
    second.push_back(prompt_with_mark("\u21919 \u219314", 6));
    tmux.send_keys({"NPage"});
    ASSERT_TRUE(eventually([&] { return tmux.rows() == second; })) << tmux.screen();
    tmux.send_keys({"NPage"});
    ASSERT_TRUE(tmux.wait_for(line_of(17) + "\n")) << tmux.screen();
    tmux.send_keys({"NPage"});
    Rows last = page(22, 9);
    last.push_back(prompt_with_mark("\u219123", 3));
    ASSERT_TRUE(eventually([&] { return tmux.rows() == last; })) << tmux.screen();

    // Up and Down a row at a time; Page Up a page back.
    tmux.send_keys({"Up"});
    ASSERT_TRUE(eventually([&] { return tmux.trimmed_rows()[0] == line_of(21); })) << tmux.screen();
    tmux.send_keys({"PPage"});
    ASSERT_TRUE(eventually([&] { return tmux.trimmed_rows()[0] == line_of(12); })) << tmux.screen();
    tmux.send_keys({"Down"});
    ASSERT_TRUE(eventually([&] { return tmux.trimmed_rows()[0] == line_of(13); })) << tmux.screen();
    tmux.send_keys({"NPage", "NPage"});
    ASSERT_TRUE(eventually([&] { return tmux.rows() == last; })) << tmux.screen();

    // The answer, from the last page: the feedback under the prompt, the text above it.
    tmux.send_text("a");
    ASSERT_TRUE(tmux.wait_for("Answer? (X to exit): A\nCorrect! This question is now CLOSED.")) << tmux.screen();
    EXPECT_EQ(tmux.trimmed_rows()[7], line_of(30)) << tmux.screen();
    ASSERT_TRUE(tmux.wait_for("Congratulations!")) << tmux.screen();
    tmux.send_keys({"Space"});
    EXPECT_EQ(tmux.wait_exit(), 0);
    EXPECT_EQ(read_records(dir.file("pool.idx"))[0].times_correct, 1);
}

TEST(DrillScreens, WhereTheQuestionFitsThePagingKeysRingAsUnknownKeysDo) {
    LoggedDrill drill(kStudy);
    Tmux& tmux = drill.tmux;
    ASSERT_TRUE(drill.at_question()) << tmux.screen();
    const Rows before = tmux.rows();
    // Each key of the cursor block rings for its first code and again for its second.
    tmux.send_keys({"NPage"});
    ASSERT_TRUE(eventually([&] {
        const std::string bytes = drill.logged();
        return std::count(bytes.begin(), bytes.end(), '\a') == 2;
    })) << drill.logged();
    EXPECT_EQ(tmux.rows(), before);
    tmux.send_text("x");
    ASSERT_TRUE(tmux.wait_for("(Press any key to end the program)")) << tmux.screen();
    tmux.send_keys({"Space"});
    EXPECT_EQ(tmux.wait_exit(), 0);
}

TEST(DrillScreens, ALineOfTwoHundredColumnsWrapsBetweenWords) {
    std::string line;
    for (int word = 1; line.size() < 200; ++word) line += (line.empty() ? "" : " ") + std::string("word") + std::to_string(word);
    TempDir dir;
    write_fixture(dir.file("pool"), {{"OHM02", 'B', line + "\nA. yes  B. no\n"}});
    Tmux tmux(80, 25, in_folder_at_fixed_time(dir, kStudy, "pool"), fixed_clock_environment());
    ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
    tmux.send_keys({"Space"});
    ASSERT_TRUE(tmux.wait_for("Answer? (X to exit):")) << tmux.screen();
    const Rows rows = tmux.trimmed_rows();
    // Rows of whole words, each as long as the width allows, that make up the line again.
    std::string joined;
    std::size_t row = 2;
    for (; row < rows.size() && rows[row].rfind("A. yes", 0) != 0; ++row) {
        ASSERT_LE(rows[row].size(), 80u);
        ASSERT_NE(rows[row].back(), ' ');
        if (row + 1 < rows.size() && rows[row + 1].rfind("A. yes", 0) != 0) {
            const std::string next_word = rows[row + 1].substr(0, rows[row + 1].find(' '));
            EXPECT_GT(rows[row].size() + 1 + next_word.size(), 80u) << "the next word would have fitted";
        }
        joined += (joined.empty() ? "" : " ") + rows[row];
    }
    EXPECT_EQ(joined, line) << tmux.screen();
    EXPECT_EQ(row, 5u) << tmux.screen();
    tmux.send_text("x");
    ASSERT_TRUE(tmux.wait_for("(Press any key to end the program)")) << tmux.screen();
    tmux.send_keys({"Space"});
    EXPECT_EQ(tmux.wait_exit(), 0);
}

TEST(DrillScreens, TheHeaderIsOneRowAndTheRuleTheWidthAtEightySixtyAndForty) {
    struct Width {
        int cols;
        std::string header;
    };
    const Width widths[] = {
        {80, "OHM03     [0/0/0]     \u25BA 1 open question \u25C4" + std::string(15, ' ') + kFixedDate},
        {60, "OHM03     [0/0/0]     \u25BA 1 open question \u25C4"},
        {40, "OHM03  [0/0/0]  \u25BA 1 open \u25C4"},
    };
    for (const Width& w : widths) {
        SCOPED_TRACE(w.cols);
        TempDir dir;
        write_fixture(dir.file("pool"), {{"OHM03", 'C', "Which unit measures resistance?\nA. Volt  B. Watt  C. Ohm\n"}});
        Tmux tmux(w.cols, 20, in_folder_at_fixed_time(dir, kStudy, "pool"), fixed_clock_environment());
        ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
        tmux.send_keys({"Space"});
        ASSERT_TRUE(tmux.wait_for("Answer? (X to exit):")) << tmux.screen();
        const Rows rows = tmux.trimmed_rows();
        EXPECT_EQ(rows[0], w.header) << tmux.screen();
        EXPECT_EQ(rows[1], repeat(kRule, static_cast<std::size_t>(w.cols))) << tmux.screen();
        EXPECT_EQ(rows[2], "Which unit measures resistance?") << tmux.screen();
        tmux.send_text("x");
        ASSERT_TRUE(tmux.wait_for("(Press any key to end")) << tmux.screen();
        tmux.send_keys({"Space"});
        EXPECT_EQ(tmux.wait_exit(), 0);
    }
}

TEST(DrillScreens, AResizeFromEightyToFiftyDrawsTheQuestionAgainForFifty) {
    TempDir dir;
    const std::string text =
        "A lamp of 60 W is connected to a supply of 230 V for four hours every day of the week.\n"
        "A. 0.24 kWh  B. 1.68 kWh  C. 240 Wh  D. 6.7 kWh\n";
    write_fixture(dir.file("pool"), {{"SAFE04", 'B', text}});
    Tmux tmux(80, 24, in_folder_at_fixed_time(dir, kStudy, "pool 1"), fixed_clock_environment());
    ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
    tmux.send_keys({"Space"});
    ASSERT_TRUE(tmux.wait_for("Answer? (X to exit):")) << tmux.screen();
    tmux.resize(50, 24);
    const Rows at_fifty = {
        "SAFE04     [0/0/0]     \u25BA 1 open question \u25C4",
        repeat(kRule, 50),
        "A lamp of 60 W is connected to a supply of 230 V",
        "for four hours every day of the week.",
        "A. 0.24 kWh  B. 1.68 kWh  C. 240 Wh  D. 6.7 kWh",
        "",
        "",
        "Answer? (X to exit):",
    };
    ASSERT_TRUE(eventually([&] {
        Rows rows = tmux.trimmed_rows();
        rows.resize(at_fifty.size() + 1);
        return Rows(rows.begin(), rows.begin() + static_cast<long>(at_fifty.size())) == at_fifty && rows.back().empty();
    })) << tmux.screen();
    EXPECT_EQ(tmux.cursor(), std::make_pair(21, 7));
    tmux.send_text("b");
    ASSERT_TRUE(tmux.wait_for("Answer? (X to exit): B\n\nCorrect!")) << tmux.screen();
    ASSERT_TRUE(tmux.wait_for("(Press any key to end")) << tmux.screen();
    tmux.send_keys({"Space"});
    EXPECT_EQ(tmux.wait_exit(), 0);
}

TEST(DrillScreens, AnIntroductionTallerThanTheWindowPagesAndAnyOtherKeyBegins) {
    TempDir dir;
    write_fixture(dir.file("pool"), three_questions());
    Tmux tmux(80, 10, in_folder_at_fixed_time(dir, kStudy, "pool"), fixed_clock_environment());
    ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
    Rows rows = tmux.trimmed_rows();
    EXPECT_EQ(rows[0], repeat(kRule, 21) + "\u2524 Pemry License Exam Study Assistant \u251C" + repeat(kRule, 21));
    EXPECT_EQ(rows[1], "Please refer to the file STUDY.DOC for information regarding the");
    EXPECT_EQ(rows[9], "Press any key to begin" + std::string(56, ' ') + "\u21933");
    tmux.send_keys({"NPage"});
    ASSERT_TRUE(tmux.wait_for("      (It won't be counted against you!)\nPress any key to begin")) << tmux.screen();
    EXPECT_EQ(tmux.trimmed_rows()[9], "Press any key to begin" + std::string(56, ' ') + "\u21913");
    tmux.send_keys({"Space"});
    ASSERT_TRUE(tmux.wait_for("Answer? (X to exit):")) << tmux.screen();
    tmux.send_text("x");
    ASSERT_TRUE(tmux.wait_for("(Press any key to end the program)")) << tmux.screen();
    tmux.send_keys({"Space"});
    EXPECT_EQ(tmux.wait_exit(), 0);
}

TEST(DrillScreens, BelowTwentyBySixOneLineSaysSoUntilTheWindowGrows) {
    TempDir dir;
    write_fixture(dir.file("pool"), three_questions());
    Tmux tmux(19, 6, in_folder_at_fixed_time(dir, kStudy, "pool"), fixed_clock_environment());
    ASSERT_TRUE(tmux.wait_for("The window is too s")) << tmux.screen();
    EXPECT_EQ(tmux.trimmed_rows(), (Rows{"The window is too s", "", "", "", "", ""}));
    // A key there answers nothing: it rings.
    tmux.send_keys({"Space"});
    tmux.resize(80, 24);
    ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
    tmux.send_keys({"Space"});
    ASSERT_TRUE(tmux.wait_for("Answer? (X to exit):")) << tmux.screen();
    tmux.send_text("x");
    ASSERT_TRUE(tmux.wait_for("(Press any key to end the program)")) << tmux.screen();
    tmux.send_keys({"Space"});
    EXPECT_EQ(tmux.wait_exit(), 0);
}

// The IDs of the first `count` questions a drill with `seed` asks, each skipped with Enter.
std::vector<std::string> order_of(const std::string& seed, int count) {
    TempDir dir;
    std::vector<FixtureQuestion> questions;
    for (int i = 1; i <= 6; ++i)
        questions.push_back({"ELEC-010" + std::to_string(i), 'A', "Question " + std::to_string(i) + "?\nA. yes  B. no\n"});
    write_fixture(dir.file("pool"), questions);
    Tmux tmux(80, 24, in_folder_at_fixed_time(dir, kStudy, "--seed " + seed + " pool"), fixed_clock_environment());
    std::vector<std::string> order;
    if (!tmux.wait_for("Press any key to begin")) return order;
    tmux.send_keys({"Space"});
    for (int i = 0; i < count; ++i) {
        // A skipped question is never asked twice in a row while others are open.
        const std::optional<WaitingQuestion> question = wait_for_question(tmux, order.empty() ? "" : order.back());
        if (!question) return order;
        order.push_back(question->id);
        tmux.send_keys({"Enter"});
    }
    tmux.send_text("x");
    tmux.wait_for("(Press any key to end the program)");
    tmux.send_keys({"Space"});
    tmux.wait_exit();
    return order;
}

TEST(DrillScreens, TheSameSeedAsksTheQuestionsInTheSameOrder) {
    const std::vector<std::string> first = order_of("4294967295", 5);
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(order_of("4294967295", 5), first);
}

TEST(DrillScreens, WithoutATerminalEachRowIsALineOfText) {
    TempDir dir;
    write_fixture(dir.file("pool"), {three_questions()[0]});
    RunOptions options;
    options.cwd = dir.path();
    options.new_session = true;
    options.env = fixed_clock_environment();
    options.env.push_back("COLUMNS=60");
    const RunResult result = run_program({"/bin/sh", "-c", under_fixed_clock("\"$0\" pool </dev/null"), kStudy}, options);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("\u2510\n" + repeat(kRule, 11) + "\u2524 Pemry License Exam Study Assistant \u251C" +
                              repeat(kRule, 11) + "\n" + std::string(11, ' ') + "\u2514"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("\nQA1     [0/0/0]     \u25BA 1 open question \u25C4\n" + repeat(kRule, 60) +
                              "\nWhich unit measures electric current?\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("\nAnswer? (X to exit): X\n\n"), std::string::npos) << result.out;
}

}  // namespace
