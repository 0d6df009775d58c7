// poolstat's whole-pool row against the Overall column of a real drill's summary.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/drill_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"

namespace {

// The two numbers of a summary row such as " Answered:    %5d     %5d".
std::pair<int, int> summary_row(const std::string& screen, const std::string& label) {
    std::istringstream in(screen.substr(screen.find(label) + label.size()));
    int session = -1, overall = -1;
    in >> session >> overall;
    return {session, overall};
}

TEST(PoolstatAfterStudy, WholePoolMatchesTheSummarysOverallColumn) {
    TempDir dir;
    auto records = write_fixture(dir.file("pool"), three_questions());
    // Earlier runs left counters behind.
    records[0].times_answered = 7;
    records[0].times_correct = 4;
    records[2].times_answered = 3;
    records[2].times_correct = 3;
    records[2].correct_in_row = 3;
    write_file(dir.file("pool.idx"), index_bytes(records));

    Tmux tmux(80, 24, in_folder(dir, STUDY_PATH, "pool"));
    ASSERT_TRUE(tmux.wait_for("Press any key to begin"));
    tmux.send_keys({"Space"});
    ASSERT_TRUE(tmux.wait_for("X to exit):")) << tmux.screen();
    // Whatever the question, answer it once; a wrong multiple-choice answer waits for a key.
    const bool self_graded = tmux.screen().find("Did you get it right?") != std::string::npos;
    tmux.send_text(self_graded ? "y" : "b");
    ASSERT_TRUE(tmux.wait_for("\n\n" + std::string(self_graded ? "Good!" : "")));
    std::string feedback = self_graded ? "Good!" : "Correct!";
    for (int i = 0; i < 250 && !self_graded; ++i, usleep(20000)) {
        const std::string screen = tmux.screen();
        if (screen.find("Correct!") != std::string::npos) break;
        if (screen.find("(Press any key to continue)") != std::string::npos) {
            feedback = "Wrong ...";
            tmux.send_keys({"Space"});
            break;
        }
    }
    ASSERT_TRUE(tmux.wait_gone(feedback)) << tmux.screen();
    ASSERT_TRUE(tmux.wait_for("X to exit):")) << tmux.screen();
    tmux.send_text("x");
    ASSERT_TRUE(tmux.wait_for("(Press any key to end the program)")) << tmux.screen();
    const std::string summary = tmux.screen();
    tmux.send_keys({"Space"});
    ASSERT_EQ(tmux.wait_exit(), 0);

    const auto [session_answered, overall_answered] = summary_row(summary, "Answered:");
    const auto [session_correct, overall_correct] = summary_row(summary, "Correct:");
    EXPECT_EQ(session_answered, 1);
    EXPECT_EQ(overall_answered, 11);

    const RunResult report = run_program({POOLSTAT_PATH, dir.file("pool")});
    ASSERT_EQ(report.status, 0) << report.err;
    const std::size_t row = report.out.find("(whole pool)");
    ASSERT_NE(row, std::string::npos) << report.out;
    std::istringstream in(report.out.substr(row + std::string("(whole pool)").size()));
    int questions, closed, open, unanswered, answered, correct;
    in >> questions >> closed >> open >> unanswered >> answered >> correct;
    EXPECT_EQ(questions, 3);
    EXPECT_EQ(answered, overall_answered);
    EXPECT_EQ(correct, overall_correct);
}

}  // namespace
