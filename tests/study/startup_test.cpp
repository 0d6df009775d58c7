// study's start-up, run as the real program. Everything here ends before or without a
// keyboard: errors end before the screen is touched, and with no controlling terminal
// (setsid) every pause ends at once and the drill ends as if X had been pressed.
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>

#include "tests/support/as_nobody.h"
#include "tests/support/drill_fixture.h"
#include "tests/support/records.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string kStudy = STUDY_PATH;
const std::string kIndexer = INDEXER_PATH;

RunResult study(const std::vector<std::string>& args, const std::string& cwd) {
    return run_without_terminal(kStudy, args, cwd);
}

std::string usage_for(const std::string& program) {
    return "Usage:\n\n   " + program + " pool.idx [cutoff]\n\n"
           "        pool.idx         - path/filename of index file\n"
           "        cutoff           - number of consecutive correct answers required\n"
           "                           to close a question\n";
}

TEST(StudyStartup, WrongArgumentCountPrintsUsageOnStandardOutput) {
    TempDir dir;
    for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"pool", "2", "extra"}}) {
        const RunResult result = study(args, dir.path());
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, usage_for(kStudy));
        EXPECT_EQ(result.err, "");
    }
}

TEST(StudyStartup, CutoffIsCheckedBeforeAnyFile) {
    // With no pool at all, an accepted cutoff gets as far as the missing pool (status 2),
    // a refused one stops with its own message first (status 1).
    TempDir dir;
    struct CutoffCase {
        const char* cutoff;
        bool accepted;
    };
    for (const CutoffCase& c : {CutoffCase{"3x", true}, CutoffCase{" +2", true}, CutoffCase{"\t1", true},
                                CutoffCase{"32767", true}, CutoffCase{"0", false}, CutoffCase{"-1", false},
                                CutoffCase{"abc", false}, CutoffCase{"40000", false}, CutoffCase{"32768", false}}) {
        const RunResult result = study({"missing", c.cutoff}, dir.path());
        if (c.accepted) {
            EXPECT_EQ(result.status, 2) << c.cutoff;
            EXPECT_EQ(result.err, "missing.txt: No such file or directory\n") << c.cutoff;
        } else {
            EXPECT_EQ(result.status, 1) << c.cutoff;
            EXPECT_EQ(result.err, std::string("Invalid cutoff point: `") + c.cutoff + "'\n");
        }
        EXPECT_EQ(result.out, "") << c.cutoff;
    }
}

TEST(StudyStartup, ASeedIsCheckedBeforeAnyFile) {
    TempDir dir;
    struct SeedCase {
        std::vector<std::string> args;
        int status;
        std::string err;
        bool usage;
    };
    const SeedCase cases[] = {
        {{"--seed", "4294967295", "missing"}, 2, "missing.txt: No such file or directory\n", false},
        {{"--seed", "4294967296", "missing"}, 1, "Invalid seed: `4294967296'\n", false},
        {{"--seed=two", "missing"}, 1, "Invalid seed: `two'\n", false},
        {{"--seed"}, 1, kStudy + ": --seed needs a value\n", true},
    };
    for (const SeedCase& c : cases) {
        const RunResult result = study(c.args, dir.path());
        EXPECT_EQ(result.status, c.status) << c.args[0];
        EXPECT_EQ(result.err, c.err) << c.args[0];
        EXPECT_EQ(result.out, c.usage ? usage_for(kStudy) : "") << c.args[0];
    }
}

TEST(StudyStartup, FileErrorsEndWithTheirStatusAndTouchNothing) {
    TempDir dir;
    write_fixture(dir.file("pool"), three_questions());
    const std::string index = read_file(dir.file("pool.idx"));
    mkdir(dir.file("folder.txt").c_str(), 0755);
    write_file(dir.file("folder.idx"), index);
    write_file(dir.file("dirindex.txt"), read_file(dir.file("pool.txt")));
    mkdir(dir.file("dirindex.idx").c_str(), 0755);
    write_file(dir.file("noindex.txt"), "");
    write_file(dir.file("huge.txt"), "");
    write_file(dir.file("huge.idx"), std::string(32768 * kRecordBytes, '\0'));

    struct ErrorCase {
        std::string name;
        int status;
        std::string err;
    };
    const ErrorCase cases[] = {
        {"nopool", 2, "nopool.txt: No such file or directory\n"},
        {"folder", 2, "folder.txt: Is a directory\n"},
        {"noindex", 3, "noindex.idx: No such file or directory\nRun `indexer noindex' first to build it.\n"},
        {"noindex.txt", 3, "noindex.idx: No such file or directory\nRun `indexer noindex.txt' first to build it.\n"},
        {"dirindex", 3, "dirindex.idx: Is a directory\n"},
        {"huge", 3, "Too many questions in index file `huge.idx'\n"},
    };
    for (const auto& c : cases) {
        const RunResult result = study({c.name}, dir.path());
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(result.err, c.err) << c.name;
        EXPECT_EQ(result.out, "") << c.name << ": the screen is left alone";
    }
    EXPECT_EQ(read_file(dir.file("folder.idx")), index);
    EXPECT_FALSE(file_exists(dir.file("noindex.idx")));
}

TEST(StudyStartup, ReadOnlyIndexCannotBeOpenedForUpdate) {
    const ProgramForNobody program(kStudy);
    if (!program.why_not().empty()) GTEST_SKIP() << program.why_not();
    TempDir dir;
    chmod(dir.path().c_str(), 0755);
    write_fixture(dir.file("pool"), three_questions());
    chmod(dir.file("pool.txt").c_str(), 0644);
    chmod(dir.file("pool.idx").c_str(), 0444);
    RunOptions options;
    options.cwd = dir.path();
    options.new_session = true;
    options.drop_root = true;
    const RunResult result = run_program({program.path(), "pool"}, options);
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, "pool.idx: Permission denied\n");
}

TEST(StudyStartup, EmptyIndexHasNothingToStudy) {
    TempDir dir;
    write_file(dir.file("empty.txt"), "");
    write_file(dir.file("empty.idx"), "");
    for (const auto& [cutoff, ending] : {std::pair<const char*, const char*>{"1", ""}, {"2", "s in a row"}}) {
        const RunResult result = study({"empty.txt", cutoff}, dir.path());
        EXPECT_EQ(result.status, 0);
        EXPECT_NE(result.out.find(" Pool file: \"empty.txt\"\nIndex file: \"empty.idx\"\n"
                                  "There are 0 questions in the pool.\n"
                                  "\nYou have answered all of the questions at least " +
                                  std::string(cutoff) + " time" + ending +
                                  "\nNo further study is required.\n\nPress any key to end program\n"),
                  std::string::npos)
            << result.out;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(read_file(dir.file("empty.idx")), "");
    }
}

TEST(StudyStartup, TrailingBytesOfAnIndexAreNoRecordAndStayAsTheyWere) {
    // 100 bytes: four records and four bytes that belong to none. Without a keyboard the
    // drill ends at its first prompt, and the summary rewrites the four records only.
    TempDir dir;
    auto questions = three_questions();
    questions.push_back({"QD1", 'D', "Which letter comes fourth?\nA. a  B. b  C. c  D. d\n"});
    write_fixture(dir.file("pool"), questions);
    const std::string index = read_file(dir.file("pool.idx")) + "tail";
    write_file(dir.file("pool.idx"), index);

    const RunResult result = study({"pool"}, dir.path());
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("There are 4 questions in the pool.\nOf these, 4 require further study.\n"),
              std::string::npos) << result.out;
    EXPECT_NE(result.out.find("X to exit): X\n\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("There are 4 open questions in the pool.\n"), std::string::npos) << result.out;
    EXPECT_EQ(read_file(dir.file("pool.idx")), index);
}

TEST(StudyStartup, APoolChangedAfterIndexingIsRefusedBeforeAnythingIsShown) {
    TempDir dir;
    write_fixture(dir.file("pool"), three_questions());
    std::vector<IndexRecord> records = read_records(dir.file("pool.idx"));
    records[1].times_answered = 4;  // progress that must survive the refusal
    records[1].times_correct = 3;
    const std::string index = index_bytes(records);
    write_file(dir.file("pool.idx"), index);
    const std::string pool = read_file(dir.file("pool.txt"));
    // Re-wrapped: the first question's text one byte longer, every later text moved.
    std::string rewrapped = pool;
    rewrapped.replace(rewrapped.find("Ampere  B."), 10, "Ampere\n  B.");
    write_file(dir.file("pool.txt"), rewrapped);

    const RunResult result = study({"pool.txt", "2"}, dir.path());
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "Index file `pool.idx' does not match pool `pool.txt': the pool has changed since it was indexed.\n"
              "Run `indexer --keep-progress pool.txt' to index it again and keep your progress.\n");
    EXPECT_EQ(read_file(dir.file("pool.idx")), index);
    EXPECT_EQ(read_file(dir.file("pool.txt")), rewrapped);
}

// An edit in place that keeps the pool's size and sets its modification time back, as
// `cp -p` over the file or `touch -r` would, is still refused: every start reads the pool.
TEST(StudyStartup, APoolEditedInPlaceWithItsTimeSetBackIsStillRefused) {
    TempDir dir;
    write_fixture(dir.file("pool"), three_questions());
    const std::string pool = read_file(dir.file("pool.txt"));
    struct stat written;
    ASSERT_EQ(stat(dir.file("pool.txt").c_str(), &written), 0);
    ASSERT_EQ(run_program({kIndexer, dir.file("pool")}).status, 0);
    const RunResult drilled = study({"pool.txt"}, dir.path());
    ASSERT_EQ(drilled.status, 0) << drilled.err;

    std::string edited = pool;
    const std::size_t header = edited.find("QB1 B");
    ASSERT_NE(header, std::string::npos);
    edited[header + 4] = 'C';
    ASSERT_TRUE(write_file(dir.file("pool.txt"), edited));
    const timespec times[2] = {written.st_atim, written.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, dir.file("pool.txt").c_str(), times, 0), 0);
    const std::string index = read_file(dir.file("pool.idx"));

    const RunResult refused = study({"pool.txt"}, dir.path());
    EXPECT_EQ(refused.status, 3);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("Index file `pool.idx' does not match pool `pool.txt'"), std::string::npos)
        << refused.err;
    EXPECT_EQ(read_file(dir.file("pool.idx")), index);

    ASSERT_EQ(run_program({kIndexer, "--keep-progress", dir.file("pool")}).status, 0);
    const RunResult again = study({"pool.txt"}, dir.path());
    EXPECT_EQ(again.status, 0) << again.err;
}

TEST(StudyStartup, OneRecordKeepsThePluralCountAndRequiresGetsItsS) {
    TempDir dir;
    write_fixture(dir.file("one"), {three_questions()[0]});
    const RunResult result = study({"one"}, dir.path());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("There are 1 questions in the pool.\nOf these, 1 requires further study.\n"),
              std::string::npos);
    EXPECT_NE(result.out.find("There is 1 open question in the pool.\n"), std::string::npos);
}

}  // namespace
