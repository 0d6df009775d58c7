// V on a question that names a figure, in a real terminal: the figure's character art
// fills most of the window with its name, its file and the way back on the last row, is
// drawn again for a new size, and a key brings back the question, which is then answered
// and counted. A figure whose file is missing gets a line that names it and where it was
// looked for.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/support/counters.h"
#include "tests/support/drill_fixture.h"
#include "tests/support/records.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text.h"
#include "tests/support/tmux.h"
#include "tests/support/waiting_question.h"

namespace {

const std::string kStudy = STUDY_PATH;

// The rows of the screen that hold anything.
int inked_rows(const std::vector<std::string>& rows) {
    int inked = 0;
    for (const std::string& row : rows) inked += !rtrim(row).empty();
    return inked;
}

FixtureQuestion figure_question(const std::string& figure) {
    return {"CIRC01", 'B', "Which component does the figure label R1?\n(Figure: " + figure + ")\nA. A lamp\nB. A resistor\nC. A cell\n"};
}

TEST(DrillFigure, VShowsTheFigureAKeyReturnsAndTheAnswerCounts) {
    TempDir dir;
    write_fixture(dir.file("pool"), {figure_question("circuit-1.png")});
    ASSERT_EQ(mkdir(dir.file("figures").c_str(), 0755), 0);
    write_file(dir.file("figures/circuit-1.png"), read_file(std::string(SOURCE_DIR) + "/examples/figures/circuit-1.png"));
    Tmux tmux(80, 24, in_folder(dir, kStudy, "pool 1"));
    ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
    tmux.send_keys({"Space"});
    ASSERT_TRUE(tmux.wait_for(kFigureAnswerPrompt)) << tmux.screen();
    tmux.send_text("v");
    // Paper shows as blanks: the ink of a diagram takes more than half the rows. Polled
    // as a whole, since the drawing may be caught half done.
    std::vector<std::string> rows;
    const auto drawn = [&] {
        rows = tmux.rows();
        return rows.size() == 24u && rtrim(rows[23]) == "circuit-1.png  figures/circuit-1.png  Press any key to return" &&
               inked_rows(rows) >= 12;
    };
    EXPECT_TRUE(eventually(drawn, 30)) << tmux.screen();
    EXPECT_EQ(tmux.screen().find("Which component does the figure"), std::string::npos) << tmux.screen();

    // A smaller window: the figure drawn again for it, the last row at its foot.
    tmux.resize(70, 16);
    // Polled as a whole: the redraw may be caught half done.
    const auto redrawn = [&] {
        rows = tmux.rows();
        return rows.size() == 16u && rtrim(rows[15]) == "circuit-1.png  figures/circuit-1.png  Press any key to return" &&
               inked_rows(rows) >= 8;
    };
    EXPECT_TRUE(eventually(redrawn, 30)) << tmux.screen();

    tmux.send_keys({"Space"});
    ASSERT_TRUE(tmux.wait_for("Which component does the figure label R1?")) << tmux.screen();
    ASSERT_TRUE(tmux.wait_for(kFigureAnswerPrompt)) << tmux.screen();
    tmux.send_text("b");
    ASSERT_TRUE(tmux.wait_for("Correct!")) << tmux.screen();
    ASSERT_TRUE(tmux.wait_for("(Press any key to end the program)", 15)) << tmux.screen();  // the only one closes at 1
    tmux.send_keys({"Space"});
    EXPECT_EQ(tmux.wait_exit(), 0);
    EXPECT_EQ(counters_of(read_records(dir.file("pool.idx"))[0]), (Counters{1, 1, 1}));
}

TEST(DrillFigure, AMissingFigureIsNamedWithWhereItWasLookedFor) {
    TempDir dir;
    write_fixture(dir.file("pool"), {figure_question("circuit-9.png"), three_questions()[0]});
    Tmux tmux(100, 24, in_folder(dir, kStudy, "--topic CIRC pool"));  // the message on one row
    ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
    tmux.send_keys({"Space"});
    ASSERT_TRUE(tmux.wait_for(kFigureAnswerPrompt)) << tmux.screen();
    tmux.send_text("V");
    ASSERT_TRUE(tmux.wait_for("figure `circuit-9.png' not found: looked for `circuit-9.png' and "
                              "`figures/circuit-9.png'\n\nPress any key to return"))
        << tmux.screen();
    tmux.send_text("a");  // any key returns, and answers nothing
    ASSERT_TRUE(tmux.wait_for(kFigureAnswerPrompt)) << tmux.screen();
    EXPECT_NE(tmux.screen().find("CIRC01     [0/0/0]"), std::string::npos) << tmux.screen();
    tmux.send_text("x");
    ASSERT_TRUE(tmux.wait_for("(Press any key to end the program)")) << tmux.screen();
    tmux.send_keys({"Space"});
    EXPECT_EQ(tmux.wait_exit(), 0);
    EXPECT_EQ(counters_of(read_records(dir.file("pool.idx"))[0]), (Counters{0, 0, 0}));
}

}  // namespace
