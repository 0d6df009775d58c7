// A device that never ends (/dev/zero) in place of the answer log or the exams' history:
// every program refuses it as it refuses any file that is not a regular one, and goes on
// or ends at once, never reading on for good. Each program runs under a time limit, so
// that one that reads on fails the test instead of holding it.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

#include "tests/support/drill_fixture.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/run_program.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text.h"
#include "tests/support/tmux.h"

namespace {

const std::string kStudy = STUDY_PATH;
const std::string kPoolexam = POOLEXAM_PATH;
const std::string kPoolstat = POOLSTAT_PATH;

const std::vector<FixtureQuestion> kQuestions = {
    {"OHM01", 'A', "What is the unit of resistance?\nA. Ohm\nB. Volt\nC. Watt\nD. Ampere\n"},
    {"OHM02", 'B', "What is the unit of voltage?\nA. Ohm\nB. Volt\nC. Watt\nD. Ampere\n"},
};

const char kRefused[] = ": Operation not supported\n";
const char kNotRead[] = "The answer log was not read: the counters alone were used in its place.\n";

// A folder with the pool, its index and `file` as a link to /dev/zero.
void set_up(const TempDir& dir, const std::string& file) {
    write_fixture(dir.file("pool"), kQuestions);
    ASSERT_EQ(symlink("/dev/zero", dir.file(file).c_str()), 0);
}

// The program in the folder, in the foreground of the terminal, killed after a minute.
std::string limited(const TempDir& dir, const std::string& program, const std::string& args) {
    return in_folder_at_fixed_time(dir, "timeout", "--foreground 60 " + shell_quoted(program) + " " + args);
}

RunResult poolstat(const TempDir& dir, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {kPoolstat};
    argv.insert(argv.end(), args.begin(), args.end());
    RunOptions options;
    options.cwd = dir.path();
    options.timeout_seconds = 60;
    return run_program(argv, options);
}

TEST(DeviceInPlace, PoolstatRefusesTheAnswerLog) {
    TempDir dir;
    set_up(dir, "pool.answers");
    const RunResult report = poolstat(dir, {"pool"});
    EXPECT_EQ(report.status, 0) << report.err;
    EXPECT_NE(report.out.find(std::string("pool.answers") + kRefused), std::string::npos) << report.out;
    const RunResult history = poolstat(dir, {"--history", "pool"});
    EXPECT_EQ(history.status, 3);
    EXPECT_EQ(history.err, std::string("pool.answers") + kRefused);
}

TEST(DeviceInPlace, PoolstatRefusesTheExamsHistory) {
    TempDir dir;
    set_up(dir, "pool.exams");
    const RunResult report = poolstat(dir, {"pool"});
    EXPECT_EQ(report.status, 0) << report.err;
    EXPECT_NE(report.out.find(std::string("\nPractice exams: pool.exams: Operation not supported\n")),
              std::string::npos)
        << report.out;
}

TEST(DeviceInPlace, SpacedDrillGoesOnFromTheCountersAndSaysSoAfterIt) {
    TempDir dir;
    set_up(dir, "pool.answers");
    Tmux tmux(80, 24, limited(dir, kStudy, "--spaced pool"), fixed_clock_environment());
    ASSERT_TRUE(tmux.wait_for("Press any key to begin", 30)) << tmux.screen();
    tmux.send_keys({"Space"});
    ASSERT_TRUE(tmux.wait_for("Answer? (X to exit):", 30)) << tmux.screen();
    tmux.send_text("x");
    ASSERT_TRUE(tmux.wait_for("(Press any key to end the program)", 30)) << tmux.screen();
    tmux.send_keys({"Space"});
    EXPECT_TRUE(tmux.wait_for(std::string("pool.answers") + kRefused + kNotRead, 30)) << tmux.screen();
    EXPECT_EQ(tmux.wait_exit(30), 0);
}

TEST(DeviceInPlace, ExamDrawsItsChanceFromTheCountersAndSaysSo) {
    TempDir dir;
    set_up(dir, "pool.answers");
    Tmux tmux(80, 24, limited(dir, kPoolexam, "--questions 1 --seed 3 pool"), fixed_clock_environment());
    ASSERT_TRUE(tmux.wait_for("Press any key to begin", 30)) << tmux.screen();
    tmux.send_keys({"Space"});
    ASSERT_TRUE(tmux.wait_for("Answer? (X to end the exam):", 30)) << tmux.screen();
    tmux.send_text("x");
    ASSERT_TRUE(tmux.wait_for("End the exam now? (Y/N)", 30)) << tmux.screen();
    tmux.send_text("y");
    EXPECT_TRUE(tmux.wait_for(std::string("pool.answers") + kRefused + kNotRead, 30)) << tmux.screen();
}

}  // namespace
