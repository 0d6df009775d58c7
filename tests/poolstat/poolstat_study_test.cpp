// poolstat's whole-pool row against the Overall column of a real drill's summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>

#include "tests/support/drill_fixture.h"
#include "tests/support/counters.h"
#include "tests/support/run_program.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text.h"
#include "tests/support/tmux.h"
#include "tests/support/waiting_question.h"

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
    set_counters(records[0], {7, 4, 0});
    set_counters(records[2], {3, 3, 3});
    ASSERT_TRUE(write_file(dir.file("pool.idx"), index_bytes(records)));

    Tmux tmux(80, 24, in_folder(dir, STUDY_PATH, "pool"));
    ASSERT_TRUE(tmux.wait_for("Press any key to begin"));
    tmux.send_keys({"Space"});
    const std::optional<WaitingQuestion> first = wait_for_question(tmux);
    ASSERT_TRUE(first) << tmux.screen();
    // Whatever the question, answer it once; a wrong multiple-choice answer waits for a key.
    const bool self_graded = std::find(first->rows.begin(), first->rows.end(), kSelfGradedPrompt) != first->rows.end();
    tmux.send_text(self_graded ? "y" : "b");
    bool paused = false;
    ASSERT_TRUE(eventually([&] {
        const std::string screen = tmux.screen();
        paused = screen.find("(Press any key to continue)") != std::string::npos;
        return paused || screen.find("\n\nGood!") != std::string::npos || screen.find("\n\nCorrect!") != std::string::npos;
    })) << tmux.screen();
    if (paused) tmux.send_keys({"Space"});
    // The next question, at its prompt once the feedback has gone.
    ASSERT_TRUE(wait_for_question(tmux)) << tmux.screen();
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
