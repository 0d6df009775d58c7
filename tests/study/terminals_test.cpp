// study in the terminals learners have: suspended and resumed from an interactive
// shell, a window resized, a locale that is not UTF-8, pools in UTF-8 and in code page
// 437.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sys/stat.h>

#include "tests/support/drill_fixture.h"
#include "tests/support/environment.h"
#include "tests/support/tmux_drill.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text.h"
#include "tests/support/tmux.h"
#include "tests/support/waiting_question.h"

namespace {

const std::string kStudy = STUDY_PATH;
const std::string kRule = "\u2500";

// A shell with job control, so that Ctrl+Z and fg work as they do for a learner.
const char kInteractiveShell[] = "/bin/bash --norc --noprofile -i";

// The screen rows from the question's header down to its prompt.
std::vector<std::string> question_rows(Tmux& t) {
    std::vector<std::string> rows = t.trimmed_rows();
    std::size_t header = 0;
    while (header < rows.size() && rows[header].find("     [") == std::string::npos) ++header;
    std::size_t prompt = header;
    while (prompt < rows.size() && rows[prompt].find("(X to exit):") == std::string::npos) ++prompt;
    if (prompt == rows.size()) return {};
    return std::vector<std::string>(rows.begin() + static_cast<long>(header), rows.begin() + static_cast<long>(prompt) + 1);
}

// Starts the drill of `dir`'s pool (cutoff 1) from the shell in `tmux`, at its first
// question.
bool at_first_question_from_a_shell(Tmux& tmux, const TempDir& dir) {
    tmux.send_text(in_folder(dir, kStudy, "pool 1") + "\n");
    if (!tmux.wait_for("Press any key to begin")) return false;
    tmux.send_keys({"Space"});
    return wait_for_question(tmux).has_value();
}

TEST(StudyInTerminals, CtrlZThenFgShowsTheQuestionAgainBeforeAnyKey) {
    TempDir dir;
    write_fixture(dir.file("pool"), {three_questions()[0]});
    Tmux tmux(80, 24, kInteractiveShell, {"PS1=$ "});
    ASSERT_TRUE(tmux.started());
    ASSERT_TRUE(at_first_question_from_a_shell(tmux, dir)) << tmux.screen();
    const std::vector<std::string> before = tmux.trimmed_rows();
    const auto cursor = tmux.cursor();

    tmux.send_keys({"C-z"});
    ASSERT_TRUE(tmux.wait_for("Stopped")) << tmux.screen();
    tmux.send_text("fg\n");
    ASSERT_TRUE(eventually([&] { return tmux.trimmed_rows() == before; })) << tmux.screen();
    EXPECT_EQ(tmux.cursor(), cursor);

    // The key mode is back too: one key answers, without echo and without Enter.
    tmux.send_text("a");
    ASSERT_TRUE(tmux.wait_for("Answer? (X to exit): A\n\nCorrect!")) << tmux.screen();
    ASSERT_TRUE(tmux.wait_for("Congratulations!")) << tmux.screen();
    tmux.send_keys({"Space"});
    // The shell reads the next line only once study has ended and given the mode back.
    ASSERT_TRUE(eventually([&] { return tmux.find_pid("study") == 0; })) << tmux.screen();
    tmux.send_text("exit\n");
    EXPECT_EQ(tmux.wait_exit(), 0);
    EXPECT_EQ(read_records(dir.file("pool.idx"))[0].times_correct, 1);
}

TEST(StudyInTerminals, InTheBackgroundTheScreenIsTheShells) {
    TempDir dir;
    write_fixture(dir.file("pool"), {three_questions()[0]});
    Tmux tmux(80, 24, kInteractiveShell, {"PS1=$ "});
    ASSERT_TRUE(tmux.started());
    ASSERT_TRUE(at_first_question_from_a_shell(tmux, dir)) << tmux.screen();
    const std::vector<std::string> question = tmux.trimmed_rows();

    // Continued in the background, and the window resized there: the question must not
    // be drawn over the shell.
    tmux.send_keys({"C-z"});
    ASSERT_TRUE(tmux.wait_for("Stopped")) << tmux.screen();
    tmux.send_text("bg\n");
    tmux.resize(70, 24);
    tmux.send_text("echo still the shell\n");
    ASSERT_TRUE(tmux.wait_for("\nstill the shell\n")) << tmux.screen();
    // A drawing in the background would have cleared the shell's lines.
    EXPECT_NE(tmux.screen().find(" bg\n[1]+ "), std::string::npos) << tmux.screen();

    // Back in the foreground: the question at the window's width now.
    tmux.send_text("fg\n");
    ASSERT_TRUE(eventually([&] {
        const auto rows = tmux.trimmed_rows();
        return rows[1] == repeat(kRule, 70) && rows.back().empty() && tmux.screen().find("still the shell") == std::string::npos;
    })) << tmux.screen();
    EXPECT_NE(tmux.screen().find(question[2]), std::string::npos) << tmux.screen();
    tmux.send_text("a");
    ASSERT_TRUE(tmux.wait_for("Congratulations!")) << tmux.screen();
    tmux.send_keys({"Space"});
    // The shell reads the next line only once study has ended and given the mode back.
    ASSERT_TRUE(eventually([&] { return tmux.find_pid("study") == 0; })) << tmux.screen();
    tmux.send_text("exit\n");
    EXPECT_EQ(tmux.wait_exit(), 0);
}

TEST(StudyInTerminals, ADrawingAgainRingsNoBell) {
    LoggedDrill drill(kStudy);
    Tmux& tmux = drill.tmux;
    ASSERT_TRUE(drill.at_question()) << tmux.screen();
    tmux.send_text("z");  // refused: one bell
    ASSERT_TRUE(eventually([&] { return drill.logged().find('\a') != std::string::npos; }));
    tmux.resize(70, 24);
    ASSERT_TRUE(eventually([&] { return tmux.trimmed_rows()[1] == repeat(kRule, 70); })) << tmux.screen();
    tmux.send_text("x");
    ASSERT_TRUE(tmux.wait_for("(Press any key to end the program)")) << tmux.screen();
    tmux.send_keys({"Space"});
    EXPECT_EQ(tmux.wait_exit(), 0);
    const std::string bytes = drill.logged();
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\a'), 1) << "the bell rang again when the screen was drawn again";
}

TEST(StudyInTerminals, AResizedWindowIsFollowedAtOnceAndOnTheNextScreen) {
    TempDir dir;
    write_fixture(dir.file("pool"), {three_questions()[0], three_questions()[1]});
    Tmux tmux(80, 24, in_folder(dir, kStudy, "pool"));
    ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
    tmux.send_keys({"Space"});
    const std::optional<WaitingQuestion> question = wait_for_question(tmux);
    ASSERT_TRUE(question) << tmux.screen();
    ASSERT_EQ(question->rows[1], repeat(kRule, 80));
    const std::string first = question->id;
    const std::string header = first + "     [0/0/0]     \u25BA 2 open questions \u25C4";
    const std::string text = question->rows[2];

    // Narrower: the question on display is drawn again for the new width. Its header and
    // the date no longer fit one row: the header stays one row without the date, the rule
    // is as wide as the window, the text whole, nothing left over from the old rows.
    tmux.resize(60, 24);
    ASSERT_TRUE(eventually([&] {
        const auto rows = question_rows(tmux);
        return rows.size() > 3 && rows[0] == header && rows[1] == repeat(kRule, 60) &&
               rows.back() == "Answer? (X to exit):";
    })) << tmux.screen();
    EXPECT_NE(tmux.screen().find(text), std::string::npos) << tmux.screen();
    EXPECT_EQ(tmux.screen().find(repeat(kRule, 61)), std::string::npos) << tmux.screen();

    // Wider again: at 70 columns the header with its date fills the first row exactly and
    // the rule the second, on the screen on display and on the next one.
    tmux.resize(70, 24);
    ASSERT_TRUE(eventually([&] {
        const auto rows = question_rows(tmux);
        return rows.size() > 2 && columns(rows[0]) == 70 && rows[1] == repeat(kRule, 70);
    })) << tmux.screen();
    tmux.send_keys({"Enter"});
    const std::string other = first == "QA1" ? "QB1" : "QA1";
    const std::optional<WaitingQuestion> next = wait_for_question(tmux, first);
    ASSERT_TRUE(next) << tmux.screen();
    ASSERT_EQ(next->id, other);
    const std::vector<std::string>& rows = next->rows;
    ASSERT_GE(rows.size(), 3u) << tmux.screen();
    EXPECT_EQ(columns(rows[0]), 70u) << rows[0];
    EXPECT_EQ(rows[1], repeat(kRule, 70)) << tmux.screen();
    EXPECT_EQ(rows[2].find(kRule), std::string::npos) << tmux.screen();

    // At 40 columns the header fills the row without the date; at 30 the words around the
    // open count shorten. The header stays one row, the rule the window's width.
    tmux.resize(40, 24);
    ASSERT_TRUE(eventually([&] { return tmux.rows()[0] == other + "     [0/0/0]     \u25BA 2 open questions \u25C4"; }))
        << tmux.screen();
    EXPECT_EQ(tmux.rows()[1], repeat(kRule, 40)) << tmux.screen();
    tmux.resize(30, 24);
    ASSERT_TRUE(eventually([&] { return rtrim(tmux.rows()[0]) == other + "  [0/0/0]  \u25BA 2 open \u25C4"; }))
        << tmux.screen();
    EXPECT_EQ(tmux.rows()[1], repeat(kRule, 30)) << tmux.screen();
    tmux.send_text("x");
    ASSERT_TRUE(tmux.wait_for("(Press any key to end the\nprogram)")) << tmux.screen();
    tmux.send_keys({"Space"});
    EXPECT_EQ(tmux.wait_exit(), 0);
}

// Everything the program sent to the terminal, as tmux saw it.
std::string screen_log(const std::string& locale) {
    LoggedDrill drill(kStudy, {"LC_ALL=" + locale});
    Tmux& tmux = drill.tmux;
    EXPECT_TRUE(drill.at_question()) << tmux.screen();
    tmux.send_text("x");
    EXPECT_TRUE(tmux.wait_for("(Press any key to end the program)")) << tmux.screen();
    tmux.send_keys({"Space"});
    EXPECT_EQ(tmux.wait_exit(), 0);
    std::string bytes;
    eventually([&] { return (bytes = drill.logged()).find("end the program") != std::string::npos; });
    return bytes;
}

TEST(StudyInTerminals, ALocaleThatIsNotUtf8GetsPlainAsciiInTheSameColumns) {
    const std::string ascii = screen_log("C");
    ASSERT_NE(ascii.find("QA1     [0/0/0]     > 1 open question <"), std::string::npos) << ascii;
    EXPECT_NE(ascii.find("-+ Pemry License Exam Study Assistant +-"), std::string::npos) << ascii;
    EXPECT_NE(ascii.find(repeat("-", 80)), std::string::npos) << ascii;
    for (const char c : ascii) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "a byte above 0x7F was sent";

    const std::string utf8 = screen_log("C.UTF-8");
    EXPECT_NE(utf8.find("QA1     [0/0/0]     \u25BA 1 open question \u25C4"), std::string::npos) << utf8;
    EXPECT_NE(utf8.find("\u2524 Pemry License Exam Study Assistant \u251C"), std::string::npos) << utf8;
    EXPECT_NE(utf8.find(repeat(kRule, 80)), std::string::npos) << utf8;
}

TEST(StudyInTerminals, EachQuestionShowsAsUtf8OrAsCodePage437) {
    struct Case {
        const char* what;
        std::string text;   // the question's one line
        std::string shown;  // the row on the screen
    };
    const Case cases[] = {
        {"code page 437 boxes whose byte pairs look like UTF-8", "\xda\xc4\xc4\xbf  \xc9\xcd\xbb",
         "\u250c\u2500\u2500\u2510  \u2554\u2550\u2557"},
        {"accented UTF-8", "Stra\xc3\x9f" "e, caf\xc3\xa9, na\xc3\xafve", "Stra\u00dfe, caf\u00e9, na\u00efve"},
        {"micro and degree in UTF-8", "10 \xc2\xb5" "F at 20 \xc2\xb0" "C", "10 \u00b5F at 20 \u00b0C"},
        {"micro and degree in code page 437", "10 \xe6" "F at 20 \xf8" "C", "10 \u00b5F at 20 \u00b0C"},
        {"invalid UTF-8 is code page 437 throughout", "caf\xc3\xa9 \xff\xc3", "caf\u251c\u2310 \u00a0\u251c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        write_fixture(dir.file("pool"), {{"Q1", 'A', c.text + "\n"}});
        Tmux tmux(80, 24, in_folder(dir, kStudy, "pool"));
        ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
        tmux.send_keys({"Space"});
        ASSERT_TRUE(tmux.wait_for("Answer? (X to exit):")) << tmux.screen();
        EXPECT_EQ(question_rows(tmux)[2], c.shown) << tmux.screen();
        tmux.send_text("x");
        ASSERT_TRUE(tmux.wait_for("(Press any key to end the program)")) << tmux.screen();
        tmux.send_keys({"Space"});
        EXPECT_EQ(tmux.wait_exit(), 0);
    }
}

TEST(StudyInTerminals, ATerminalWhoseModeCannotBeSetIsReportedAndNothingIsAsked) {
    TempDir dir;
    write_fixture(dir.file("pool"), {three_questions()[0]});
    const std::string index = read_file(dir.file("pool.idx"));
    Tmux tmux(80, 24, in_folder(dir, kStudy, "pool; echo status $? > after"), preload_environment(REFUSING_TERMINAL_PATH));
    ASSERT_TRUE(tmux.wait_for("The terminal cannot be set to read single keys (tcsetattr: Invalid argument)"))
        << tmux.screen();
    EXPECT_TRUE(eventually([&] { return read_file(dir.file("after")) == "status 5\n"; })) << read_file(dir.file("after"));
    EXPECT_EQ(tmux.screen().find("Pemry"), std::string::npos) << tmux.screen();
    EXPECT_EQ(read_file(dir.file("pool.idx")), index);
}

}  // namespace
