// study when its files or its terminal are not what a drill expects, run as the real
// program: files it cannot use, no terminal at all, and terminals that are odd in
// every way a learner's can be.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include "tests/study/learner.h"
#include "tests/support/as_nobody.h"
#include "tests/support/drill_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"

namespace {

const std::string kStudy = STUDY_PATH;

double cpu_seconds_of_children() {
    struct rusage usage;
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

TEST(StudyFaults, FilesThatCannotServeEndWithTheirStatusAndTouchNothing) {
    const ProgramForNobody program(kStudy);
    if (!program.why_not().empty()) GTEST_SKIP() << program.why_not();
    TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    struct Case {
        std::string name;
        bool pool_usable;  // else the pool is the odd one, and the index is a good one
        std::string odd;   // "fifo" or "locked"
        int status;
        std::string reason;
    };
    const Case cases[] = {
        // A FIFO pool must not hold start-up up at its open, waiting for a writer.
        {"fifopool", false, "fifo", 2, "Illegal seek"},
        {"lockedpool", false, "locked", 2, "Permission denied"},
        {"fifoindex", true, "fifo", 3, "Illegal seek"},
        {"lockedindex", true, "locked", 3, "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string base = dir.file(c.name);
        write_fixture(base, three_questions());
        // Readable and writable for user nobody, but for the odd one.
        ASSERT_EQ(chmod((base + ".txt").c_str(), 0644), 0);
        ASSERT_EQ(chmod((base + ".idx").c_str(), 0666), 0);
        const std::string index = read_file(base + ".idx");
        const std::string odd = base + (c.pool_usable ? ".idx" : ".txt");
        if (c.odd == "fifo") {
            ASSERT_EQ(std::remove(odd.c_str()), 0);
            ASSERT_EQ(mkfifo(odd.c_str(), 0666), 0);
            ASSERT_EQ(chmod(odd.c_str(), 0666), 0);  // past the umask
        } else {
            ASSERT_EQ(chmod(odd.c_str(), 0), 0);
        }

        RunOptions options;
        options.cwd = dir.path();
        options.new_session = true;
        options.drop_root = true;  // root reads and writes files of mode 0 all the same
        options.timeout_seconds = 10;
        const RunResult result = run_program({program.path(), c.name}, options);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.err, c.name + (c.pool_usable ? ".idx: " : ".txt: ") + c.reason + "\n");
        EXPECT_EQ(result.out, "") << "the screen is left alone";
        if (!c.pool_usable) {
            EXPECT_EQ(read_file(base + ".idx"), index);
        }
    }
}

TEST(StudyFaults, NoControllingTerminalNeitherHangsNorSpins) {
    // No terminal and standard input from /dev/null: every pause ends at once, the drill
    // ends at its first prompt as if X had been pressed, and the summary saves the index.
    TempDir dir;
    auto questions = three_questions();
    write_fixture(dir.file("pool"), questions);
    const std::string index = read_file(dir.file("pool.idx"));
    RunOptions options;
    options.cwd = dir.path();
    options.new_session = true;
    options.timeout_seconds = 20;  // a hang ends in SIGKILL, status 137
    const double cpu_before = cpu_seconds_of_children();
    const RunResult result = run_program({"/bin/sh", "-c", "exec \"$0\" pool 2 </dev/null", kStudy}, options);
    const double cpu = cpu_seconds_of_children() - cpu_before;
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_NE(result.out.find("X to exit): X\n\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("There are 3 open questions in the pool.\n"), std::string::npos) << result.out;
    EXPECT_LT(cpu, 2.0) << "spinning on a keyboard that is gone";
    EXPECT_EQ(read_file(dir.file("pool.idx")), index);
}

struct OddTerminal {
    const char* name;
    int cols, rows;
    std::vector<std::string> env;  // set for the program alone
    bool to_file;                  // standard output goes to a file
    bool resize;                   // the window changes size while the drill runs
};

class StudyOddTerminal : public ::testing::TestWithParam<OddTerminal> {};

TEST_P(StudyOddTerminal, DrillRunsAndTheIndexKeepsEveryAnswer) {
    const OddTerminal& odd = GetParam();
    TempDir dir;
    const auto questions = three_questions();
    const auto fresh = write_fixture(dir.file("pool"), questions);
    Tmux tmux(odd.cols, odd.rows, in_folder_with(dir, odd.env, kStudy, odd.to_file ? "pool 2 > out.txt" : "pool 2"));
    ASSERT_TRUE(tmux.started());
    const std::string out = dir.file("out.txt");
    Learner learner(
        [&] {
            if (odd.to_file) return read_file(out);
            std::string text;
            for (const auto& row : tmux.rows()) text += row;
            return text;
        },
        2);
    const int widths[] = {50, 120, 60, 100};
    int resizes = 0;
    auto maybe_resize = [&] {
        if (odd.resize) tmux.resize(widths[resizes++ % 4], odd.rows);
    };

    ASSERT_TRUE(learner.wait([](const std::string& t) { return Learner::ends_with(t, "Press any key to begin"); }))
        << learner.look();
    maybe_resize();
    tmux.send_keys({"Space"});
    // Each multiple-choice question is answered wrong the first time, right after that.
    for (int turn = 0; turn < 4; ++turn) {
        std::string id;
        ASSERT_TRUE(learner.wait([&](const std::string& t) { return !(id = Learner::waiting_question(t)).empty(); }))
            << learner.look();
        maybe_resize();
        const bool right = id[1] == 'Y' || learner.history(id).size() > 1;
        const Learner::Answer answer = learner.answer(id, right);
        tmux.send_text(answer.key);
        maybe_resize();  // during the one-second wait, or the pause
        ASSERT_TRUE(learner.wait([&](const std::string& t) { return Learner::shows_feedback(t, answer.feedback); }))
            << answer.feedback << "\n" << learner.look();
        if (answer.pauses) {
            ASSERT_TRUE(learner.wait([](const std::string& t) { return Learner::ends_with(t, "(Press any key to continue)"); }));
            tmux.send_keys({"Space"});
        }
    }
    std::string id;
    ASSERT_TRUE(learner.wait([&](const std::string& t) { return !(id = Learner::waiting_question(t)).empty(); }));
    tmux.send_text("x");
    ASSERT_TRUE(learner.wait([](const std::string& t) { return Learner::ends_with(t, "(Press any key to end the program)"); }))
        << learner.look();
    tmux.send_keys({"Space"});
    EXPECT_EQ(tmux.wait_exit(), 0);

    const auto records = read_records(dir.file("pool.idx"));
    ASSERT_EQ(records.size(), fresh.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string rid = record_id(records[i]);
        EXPECT_EQ(rid, record_id(fresh[i]));
        EXPECT_EQ(records[i].text_offset, fresh[i].text_offset);
        EXPECT_EQ(records[i].text_bytes, fresh[i].text_bytes);
        EXPECT_EQ(counters_of(records[i]), learner.history(rid).back()) << rid;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, StudyOddTerminal,
    ::testing::Values(OddTerminal{"OutputToAFile", 80, 24, {}, true, false},
                      OddTerminal{"TwentyColumns", 20, 40, {}, false, false},
                      OddTerminal{"Dumb", 80, 24, {"TERM=dumb"}, false, false},
                      OddTerminal{"Resized", 80, 24, {}, false, true}),
    [](const ::testing::TestParamInfo<OddTerminal>& info) { return std::string(info.param.name); });

}  // namespace
