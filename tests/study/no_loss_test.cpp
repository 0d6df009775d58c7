// study with the learner's progress at risk: a second drill on the same index, the
// window closed while a wrong answer's right letter is shown, a pool that vanishes
// while the drill runs.
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

#include "tests/support/counters.h"
#include "tests/support/drill_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"

namespace {

const std::string kStudy = STUDY_PATH;

TEST(StudyNoLoss, ASecondDrillOnTheSameIndexIsRefusedAndTouchesNothing) {
    TempDir dir;
    write_fixture(dir.file("pool"), three_questions());
    Tmux first(80, 24, in_folder(dir, kStudy, "pool"));
    ASSERT_TRUE(first.wait_for("Press any key to begin")) << first.screen();
    const std::string index = read_file(dir.file("pool.idx"));

    Tmux second(80, 24, in_folder(dir, kStudy, "pool.txt 2 2> refused"));
    EXPECT_EQ(second.wait_exit(), 3);
    EXPECT_EQ(read_file(dir.file("refused")), "Index file `pool.idx' is in use by another drill\n");
    EXPECT_EQ(second.screen().find("Pemry"), std::string::npos) << second.screen();
    EXPECT_EQ(read_file(dir.file("pool.idx")), index);

    // Once the first drill has ended, the index is free again.
    first.send_keys({"Space"});
    ASSERT_TRUE(first.wait_for("X to exit):")) << first.screen();
    first.send_text("x");
    ASSERT_TRUE(first.wait_for("(Press any key to end the program)")) << first.screen();
    first.send_keys({"Space"});
    EXPECT_EQ(first.wait_exit(), 0);
    Tmux third(80, 24, in_folder(dir, kStudy, "pool"));
    EXPECT_TRUE(third.wait_for("Press any key to begin")) << third.screen();
}

TEST(StudyNoLoss, AWrongAnswerIsOnTheDiskWhileItsRightLetterIsShown) {
    TempDir dir;
    write_fixture(dir.file("pool"), {three_questions()[0]});  // QA1, answer A
    Tmux tmux(80, 24, in_folder(dir, kStudy, "pool"));
    ASSERT_TRUE(tmux.wait_for("Press any key to begin"));
    tmux.send_keys({"Space"});
    ASSERT_TRUE(tmux.wait_for("Answer? (X to exit):")) << tmux.screen();
    tmux.send_text("c");
    ASSERT_TRUE(tmux.wait_for("Wrong ... the correct answer is A.\n(Press any key to continue)")) << tmux.screen();

    const int pid = tmux.find_pid("study");
    ASSERT_GT(pid, 0);
    kill(pid, SIGKILL);  // the window closed, the machine lost power
    EXPECT_EQ(tmux.wait_exit(), 128 + SIGKILL);
    const auto records = read_records(dir.file("pool.idx"));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(counters_of(records[0]), (Counters{1, 0, 0}));
}

TEST(StudyNoLoss, AQuestionWhoseTextCannotBeReadIsSkippedNotGraded) {
    TempDir dir;
    write_fixture(dir.file("pool"), {three_questions()[0], three_questions()[1]});
    const std::string index = read_file(dir.file("pool.idx"));
    Tmux tmux(80, 24, in_folder(dir, kStudy, "pool"));
    ASSERT_TRUE(tmux.wait_for("Press any key to begin"));
    // The pool is cut after start-up checked it: the text is gone when it is shown.
    ASSERT_EQ(truncate(dir.file("pool.txt").c_str(), 0), 0);
    tmux.send_keys({"Space"});
    ASSERT_TRUE(tmux.wait_for("Can't read this question.\n\nPress any key for the next question, X to end the drill:"))
        << tmux.screen();
    EXPECT_EQ(tmux.screen().find("Answer?"), std::string::npos) << tmux.screen();
    // A key goes on to the other question, which cannot be read either.
    const std::string first = tmux.rows()[0].substr(0, 3);
    const std::string other = first == "QA1" ? "QB1" : "QA1";
    tmux.send_text("a");
    ASSERT_TRUE(tmux.wait_for(other + "     [0/0/0]")) << tmux.screen();
    ASSERT_TRUE(tmux.wait_for("X to end the drill:")) << tmux.screen();
    tmux.send_text("x");
    ASSERT_TRUE(tmux.wait_for("(Press any key to end the program)")) << tmux.screen();
    EXPECT_NE(tmux.screen().find(" Answered:        0         0\n"), std::string::npos) << tmux.screen();
    tmux.send_keys({"Space"});
    EXPECT_EQ(tmux.wait_exit(), 0);
    EXPECT_EQ(read_file(dir.file("pool.idx")), index);
}

TEST(StudyNoLoss, APoolChangedUnderTheDrillEndsItBeforeTheQuestionIsShown) {
    TempDir dir;
    // One question: the first one shown is the one whose text changes.
    write_fixture(dir.file("pool"), {three_questions()[1]});  // QB1, answer B: "...A. Volt  B. Watt..."
    const std::string index = read_file(dir.file("pool.idx"));
    Tmux tmux(80, 24, in_folder(dir, kStudy, "pool 2> message"));
    ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
    // Edited in place after the start-up check: every offset the same, one word not.
    std::string pool = read_file(dir.file("pool.txt"));
    pool.replace(pool.find("Watt"), 4, "Volt");
    write_file(dir.file("pool.txt"), pool);
    tmux.send_keys({"Space"});
    // The drill ends as at X: the statistics of nothing answered.
    ASSERT_TRUE(tmux.wait_for("(Press any key to end the program)")) << tmux.screen();
    EXPECT_NE(tmux.screen().find(" Answered:        0         0\n"), std::string::npos) << tmux.screen();
    EXPECT_EQ(tmux.screen().find("Which unit"), std::string::npos) << tmux.screen();
    tmux.send_keys({"Space"});
    EXPECT_EQ(tmux.wait_exit(), 3);
    EXPECT_EQ(read_file(dir.file("message")),
              "Index file `pool.idx' does not match pool `pool.txt': the pool has changed since it was indexed.\n"
              "Run `indexer --keep-progress pool.txt' to index it again and keep your progress.\n");
    EXPECT_EQ(read_file(dir.file("pool.idx")), index);
}

}  // namespace
