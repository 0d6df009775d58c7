// What the system refuses once a drill or an exam has begun is said after it, by the
// program's end, where the learner sees it: the drill and the exam go on without it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/drill_fixture.h"
#include "tests/support/environment.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text.h"
#include "tests/support/tmux.h"

namespace {

const std::string kStudy = STUDY_PATH;
const std::string kPoolexam = POOLEXAM_PATH;

const std::vector<FixtureQuestion> kQuestions = {
    {"OHM01", 'A', "What is the unit of resistance?\nA. Ohm\nB. Volt\nC. Watt\nD. Ampere\n"},
};

// The refusing library with its `setting`, for the program alone: the shell that starts
// it still ignores Ctrl+C and sets the terminal's mode.
std::vector<std::string> refusing(const std::string& setting) {
    std::vector<std::string> env = preload_environment(REFUSING_LATER_PATH);
    env.push_back(setting);
    return env;
}

// The program's status, written to `after` when it ends.
const char kStatusAfter[] = "; echo status $? > after";

const char kInterrupt[] = "Ctrl+C cannot be ignored: Operation not permitted\n";

TEST(RefusedAfterStart, ADrillWhoseCtrlCCannotBeIgnoredSaysSoAtTheEnd) {
    TempDir dir;
    write_fixture(dir.file("pool"), kQuestions);
    Tmux tmux(80, 24, in_folder_with(dir, refusing("REFUSE_INTERRUPT=1"), kStudy, std::string("pool") + kStatusAfter));
    ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
    tmux.send_keys({"Space"});
    ASSERT_TRUE(tmux.wait_for("Answer? (X to exit):")) << tmux.screen();
    tmux.send_text("x");
    ASSERT_TRUE(tmux.wait_for("(Press any key to end the program)")) << tmux.screen();
    tmux.send_keys({"Space"});
    EXPECT_TRUE(eventually([&] { return read_file(dir.file("after")) == "status 0\n"; })) << read_file(dir.file("after"));
    EXPECT_TRUE(tmux.wait_for(kInterrupt)) << tmux.screen();
}

TEST(RefusedAfterStart, AnExamWhoseCtrlCCannotBeIgnoredSaysSoAtTheEnd) {
    TempDir dir;
    write_fixture(dir.file("pool"), kQuestions);
    Tmux tmux(80, 24,
              in_folder_with(dir, refusing("REFUSE_INTERRUPT=1"), kPoolexam, std::string("--seed 3 pool") + kStatusAfter));
    ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
    tmux.send_keys({"Space"});
    ASSERT_TRUE(tmux.wait_for("Answer? (X to end the exam):")) << tmux.screen();
    tmux.send_text("x");
    ASSERT_TRUE(tmux.wait_for("End the exam now? (Y/N)")) << tmux.screen();
    tmux.send_text("y");
    ASSERT_TRUE(tmux.wait_for("X to end")) << tmux.screen();
    tmux.send_text("x");
    EXPECT_TRUE(eventually([&] { return read_file(dir.file("after")) == "status 0\n"; })) << read_file(dir.file("after"));
    EXPECT_TRUE(tmux.wait_for(kInterrupt)) << tmux.screen();
}

// Stopped with Ctrl+Z and continued with fg, the drill finds the terminal refusing the
// key mode: it ends as at X, and the reason is said after it.
TEST(RefusedAfterStart, ADrillThatLosesTheKeyModeAfterFgSaysSoAtTheEnd) {
    TempDir dir;
    write_fixture(dir.file("pool"), kQuestions);
    // Wide enough for the message on one row.
    Tmux tmux(100, 24, "/bin/bash --norc --noprofile -i", {"PS1=$ "});
    ASSERT_TRUE(tmux.started());
    tmux.send_text(in_folder_with(dir, refusing("REFUSE_MODE_AFTER=" + dir.file("refuse")), kStudy, "pool") + "\n");
    ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
    tmux.send_keys({"Space"});
    ASSERT_TRUE(tmux.wait_for("Answer? (X to exit):")) << tmux.screen();
    tmux.send_keys({"C-z"});
    ASSERT_TRUE(tmux.wait_for("Stopped")) << tmux.screen();
    ASSERT_TRUE(write_file(dir.file("refuse"), ""));
    tmux.send_text("fg\n");
    EXPECT_TRUE(eventually([&] { return tmux.find_pid("study") == 0; })) << tmux.screen();
    EXPECT_TRUE(tmux.wait_for("The terminal cannot be set to read single keys again (tcsetattr: Invalid argument)\n"))
        << tmux.screen();
    tmux.send_text("exit\n");
    EXPECT_EQ(tmux.wait_exit(), 0);
}

}  // namespace
