// The real indexer --keep-progress and poolconv, killed at random moments while they
// replace a whole file: the file holds all of its old bytes or all of its new ones, and
// no new file is left beside it. Where the file system makes unnamed files, and where a
// preloaded library makes the programs do without them.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/environment.h"
#include "tests/support/temp_dir.h"

namespace {

// The environment of a run that is killed: in the sanitizer build, a run killed while
// its leak check at the end is under way could not finish it and would report that, so
// the killed runs do without it.
std::vector<std::string> killed_run_env(const std::vector<std::string>& env) {
    return with_asan_option(env, "detect_leaks=0");
}

// Starts `argv` in `folder` with its output thrown away, waits `delay`, sends `signal`
// and waits for the end, however it comes.
void run_and_kill(const std::vector<std::string>& argv, const std::string& folder, const std::vector<std::string>& env,
                  std::chrono::microseconds delay, int signal) {
    const std::vector<std::string> killed_env = killed_run_env(env);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        if (chdir(folder.c_str()) != 0) _exit(126);
        for (const auto& entry : killed_env) putenv(const_cast<char*>(entry.c_str()));
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    std::this_thread::sleep_for(delay);
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
}

// One program replacing one file: the folder it works in, the command, the file and its
// bytes before and after.
struct Replacement {
    TempDir dir;
    std::vector<std::string> argv;
    std::string target;          // the file replaced, in dir
    std::vector<std::string> files;  // everything the folder holds, before and after
    std::string old_bytes, new_bytes;
};

std::string many_questions(const char* layout) {
    std::string text = layout[0] == 'c' ? "id,question,a,b,answer\n" : "";
    for (int i = 0; i < 3000; ++i) {
        const std::string id = "SAFE" + std::to_string(10000 + i);
        if (layout[0] == 'c') text += id + ",Which fuse protects circuit " + std::to_string(i) + "?,The first,The second,B\n";
        else text += id + " B\nWhich fuse protects circuit " + std::to_string(i) + "?\nA. The first\nB. The second\n\n\n";
    }
    return text;
}

// indexer --keep-progress on a pool that gained a question since the index was built.
void set_up_indexer(Replacement& r) {
    const std::string pool = many_questions("text");
    ASSERT_TRUE(write_file(r.dir.file("pool.txt"), pool));
    ASSERT_EQ(run_program({INDEXER_PATH, r.dir.file("pool")}).status, 0);
    r.old_bytes = read_file(r.dir.file("pool.idx"));
    ASSERT_TRUE(write_file(r.dir.file("pool.txt"), "OHM01 A\nWhich unit measures resistance?\n\n\n" + pool));
    r.argv = {INDEXER_PATH, "--keep-progress", "pool"};
    r.target = "pool.idx";
    r.files = {"pool.idx", "pool.txt"};
}

// poolconv over a pool written before.
void set_up_poolconv(Replacement& r) {
    ASSERT_TRUE(write_file(r.dir.file("downloaded.csv"), many_questions("csv")));
    r.old_bytes = "OHM01 A\nWhich unit measures resistance?\n";
    ASSERT_TRUE(write_file(r.dir.file("mypool.txt"), r.old_bytes));
    r.argv = {POOLCONV_PATH, "downloaded.csv", "mypool.txt"};
    r.target = "mypool.txt";
    r.files = {"downloaded.csv", "mypool.txt"};
}

// The new bytes from a run that is not killed, and how long such a run takes, over which
// the kills are spread. (The moments only spread the kills; what must hold holds at any.)
std::chrono::microseconds finish_once(Replacement& r, const std::vector<std::string>& env) {
    RunOptions options;
    options.cwd = r.dir.path();
    options.env = env;
    const auto start = std::chrono::steady_clock::now();
    const RunResult result = run_program(r.argv, options);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_EQ(result.status, 0) << result.err;
    r.new_bytes = read_file(r.dir.file(r.target));
    EXPECT_NE(r.new_bytes, r.old_bytes);
    // Back to the old bytes, for the kills.
    EXPECT_TRUE(write_file(r.dir.file(r.target), r.old_bytes));
    return took;
}

struct KillCase {
    const char* program;
    bool unnamed_files;
};

void PrintTo(const KillCase& c, std::ostream* out) {
    *out << c.program << (c.unnamed_files ? " with unnamed files" : " with named files");
}

class KilledReplacement : public ::testing::TestWithParam<KillCase> {};

TEST_P(KilledReplacement, LeavesTheOldFileOrTheNewAndNothingBesideIt) {
    const KillCase& c = GetParam();
    Replacement r;
    if (std::string(c.program) == "indexer") set_up_indexer(r);
    else set_up_poolconv(r);
    if (HasFatalFailure()) return;
    const std::vector<std::string> env = c.unnamed_files ? std::vector<std::string>{} : preload_environment(NO_UNNAMED_FILES_PATH);
    const auto run_time = finish_once(r, env);
    std::mt19937 random(20261220);
    std::uniform_int_distribution<long> moment(0, run_time.count() + run_time.count() / 4);

    // A signal that can run code: nothing is left, kill after kill.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        for (int round = 0; round < 15; ++round) {
            const std::chrono::microseconds delay(moment(random));
            SCOPED_TRACE("signal " + std::to_string(signal) + " after " + std::to_string(delay.count()) + " us");
            run_and_kill(r.argv, r.dir.path(), env, delay, signal);
            EXPECT_EQ(files_in(r.dir.path()), r.files);
            const std::string bytes = read_file(r.dir.file(r.target));
            EXPECT_TRUE(bytes == r.old_bytes || bytes == r.new_bytes);
        }
    }

    // SIGKILL runs no code: the moment between the new file's name and its rename can
    // leave it (and, without unnamed files, any moment while it is written). The next run
    // removes what the killed ones left.
    for (int round = 0; round < 40; ++round) {
        const std::chrono::microseconds delay(moment(random));
        SCOPED_TRACE("SIGKILL after " + std::to_string(delay.count()) + " us");
        run_and_kill(r.argv, r.dir.path(), env, delay, SIGKILL);
        const std::string bytes = read_file(r.dir.file(r.target));
        EXPECT_TRUE(bytes == r.old_bytes || bytes == r.new_bytes);
    }
    RunOptions options;
    options.cwd = r.dir.path();
    options.env = env;
    EXPECT_EQ(run_program(r.argv, options).status, 0);
    EXPECT_EQ(files_in(r.dir.path()), r.files);
    EXPECT_EQ(read_file(r.dir.file(r.target)), r.new_bytes);
}

INSTANTIATE_TEST_SUITE_P(Programs, KilledReplacement,
                         ::testing::Values(KillCase{"indexer", true}, KillCase{"indexer", false},
                                           KillCase{"poolconv", true}, KillCase{"poolconv", false}),
                         [](const auto& info) {
                             return std::string(info.param.program) +
                                    (info.param.unnamed_files ? "WithUnnamedFiles" : "WithNamedFiles");
                         });

}  // namespace
