// Runs the real poolconv, and the real indexer on what it writes.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "files/file.h"
#include "index/file.h"
#include "index/record.h"
#include "tests/poolconv/pool_check.h"
#include "tests/poolconv/three_layouts.h"
#include "tests/support/as_nobody.h"
#include "tests/support/environment.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/records.h"
#include "tests/support/text.h"
#include "tests/support/tmux_drill.h"

namespace {

RunResult poolconv(const std::vector<std::string>& args, const RunOptions& options = {}) {
    std::vector<std::string> argv = {POOLCONV_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_program(argv, options);
}

// The three layouts, converted in one folder.
struct ThreeLayouts : ::testing::Test {
    TempDir dir;
    void SetUp() override {
        ASSERT_TRUE(write_file(dir.file("pool.txt"), three_layouts::kText));
        ASSERT_TRUE(write_file(dir.file("pool.csv"), three_layouts::kCsv));
        ASSERT_TRUE(write_file(dir.file("pool.json"), three_layouts::kJson));
        for (const char* layout : {"txt", "csv", "json"}) {
            const std::string output = dir.file(std::string("from_") + layout + ".txt");
            const RunResult r = poolconv({dir.file(std::string("pool.") + layout), output});
            ASSERT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.out, "Wrote 5 questions to `" + output + "'; next run: indexer " + output + "\n");
            EXPECT_EQ(r.err, "");
        }
    }
};

TEST_F(ThreeLayouts, GiveByteIdenticalPools) {
    const std::string pool = read_file(dir.file("from_txt.txt"));
    EXPECT_EQ(pool, three_layouts::kPool);
    EXPECT_EQ(read_file(dir.file("from_csv.txt")), pool);
    EXPECT_EQ(read_file(dir.file("from_json.txt")), pool);
    EXPECT_EQ(pool_format_fault(pool, 79), "");
}

TEST_F(ThreeLayouts, AreReadBackByTheIndexerAsTheSameQuestions) {
    const std::string pool = read_file(dir.file("from_json.txt"));
    const std::vector<PoolBlock> blocks = split_pool(pool);
    ASSERT_EQ(blocks.size(), 5u);
    const RunResult r = run_program({INDEXER_PATH, dir.file("from_json.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string index = read_file(dir.file("from_json.idx"));
    ASSERT_EQ(index.size(), blocks.size() * kRecordBytes);
    const char* ids[] = {"UNIT01", "UNIT02", "UNIT03", "UNIT04", "UNIT05"};
    const char letters[] = {'B', 'C', 'Y', 'A', 'D'};
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const IndexRecord record = records_of(index)[i];
        EXPECT_EQ(record_id(record), ids[i]);
        EXPECT_EQ(record.answer_letter, letters[i]);
        EXPECT_EQ(static_cast<std::size_t>(record.text_offset), blocks[i].text_offset);
        EXPECT_EQ(pool.substr(record.text_offset, record.text_bytes), blocks[i].text);
        EXPECT_EQ(record.times_answered + record.times_correct + record.correct_in_row, 0);
    }
}

TEST(Poolconv, TakesTheLayoutAndWidthFromOptions) {
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("pool.data"), three_layouts::kCsv));
    const RunResult r = poolconv({"--from=csv", "--width", "40", dir.file("pool.data"), dir.file("narrow.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string pool = read_file(dir.file("narrow.txt"));
    EXPECT_EQ(pool_format_fault(pool, 40), "");
    EXPECT_EQ(split_pool(pool).size(), 5u);
    EXPECT_NE(pool, three_layouts::kPool);
}

TEST(Poolconv, RefusesABrokenPoolAndWritesNothing) {
    const struct {
        const char* input_name;
        std::string input;
        std::string message;  // after "INPUT"
    } cases[] = {
        {"pool.txt", "Q1 (A)\nT\nA. x\nB. y\n\nQ1234567890 (B)\nT\nA. x\nB. y\n",
         ":6: ID `Q1234567890' is longer than 10 bytes\n"},
        {"pool.txt", "Q1 (C)\nT\nA. x\nB. y\n", ":1: answer letter `C' of question `Q1' is not one of its answers A to B\n"},
        {"pool.csv", "id,question,a,b,answer\r\nQ1,\"T,x,y,A\r\n", ":2: a quoted field is never closed\n"},
        {"pool.csv", "id,question,a,b,answer\r\nQ1,T,x,,A\r\n", ":2: question `Q1' has fewer than two answers\n"},
        {"pool.json", R"([{"id": "Q1", "question": "T", "answers": ["x", "y"], "answer": "A"}, {"id": "Q2"}])",
         ":2: question `Q2' has no text\n"},
        {"pool.json", "[\n]\n", ": no questions found\n"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string input = dir.file(c.input_name);
        ASSERT_TRUE(write_file(input, c.input));
        // A new pool is not made, and an old one stays as it was.
        for (bool existing : {false, true}) {
            const std::string output = dir.file("out.txt");
            if (existing) {
                ASSERT_TRUE(write_file(output, "OLD 1\nkept\n"));
            }
            const RunResult r = poolconv({input, output});
            EXPECT_EQ(r.status, 1) << c.input;
            EXPECT_EQ(r.err, input + c.message);
            EXPECT_EQ(r.out, "");
            if (existing) EXPECT_EQ(read_file(output), "OLD 1\nkept\n");
            else EXPECT_FALSE(file_exists(output));
            EXPECT_EQ(files_in(dir.path()).size(), existing ? 2u : 1u) << "a temporary file is left";
        }
    }
}

TEST(Poolconv, WarnsOfADuplicateIdButWritesThePool) {
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("in.csv"), "id,question,a,b,correct\nQ1,T,x,y,0\nQ1,U,x,y,1\n"));
    const RunResult r = poolconv({dir.file("in.csv"), dir.file("out.txt")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, dir.file("in.csv") + ":3: warning: ID `Q1' is used before, at line 2\n");
    EXPECT_EQ(read_file(dir.file("out.txt")), "Q1 A\nT\nA. x\nB. y\n\n\nQ1 B\nU\nA. x\nB. y\n");
}

TEST(Poolconv, ReportsFilesItCannotReadOrWrite) {
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("in.csv"), "id,question,a,b,correct\nQ1,T,x,y,0\n"));
    RunResult r = poolconv({dir.file("missing.csv"), dir.file("out.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, dir.file("missing.csv") + ": No such file or directory\n");
    r = poolconv({dir.file("in.csv"), dir.file("no/out.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, dir.file("no/out.txt") + ": No such file or directory\n");

    // A folder the program may not write to: the old pool stays, no temporary file is left.
    const std::string locked = dir.file("locked");
    ASSERT_EQ(mkdir(locked.c_str(), 0755), 0);
    ASSERT_TRUE(write_file(locked + "/out.txt", "OLD 1\nkept\n"));
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(chmod(dir.file("in.csv").c_str(), 0644), 0);
    ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
    const ProgramForNobody program(POOLCONV_PATH);
    if (!program.why_not().empty()) GTEST_SKIP() << program.why_not();
    RunOptions as_nobody;
    as_nobody.drop_root = true;
    r = run_program({program.path(), dir.file("in.csv"), locked + "/out.txt"}, as_nobody);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, locked + "/out.txt: Permission denied\n");
    EXPECT_EQ(read_file(locked + "/out.txt"), "OLD 1\nkept\n");
    EXPECT_EQ(files_in(locked), std::vector<std::string>{"out.txt"});
}

TEST(Poolconv, GivesANewPoolTheUsualPermissionsAndKeepsThoseOfAnOldOne) {
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("in.csv"), "id,question,a,b,correct\nQ1,T,x,y,0\n"));
    const mode_t mask = umask(0);
    umask(mask);
    ASSERT_EQ(poolconv({dir.file("in.csv"), dir.file("new.txt")}).status, 0);
    struct stat st;
    ASSERT_EQ(stat(dir.file("new.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);

    ASSERT_TRUE(write_file(dir.file("old.txt"), "old"));
    ASSERT_EQ(chmod(dir.file("old.txt").c_str(), 0640), 0);
    ASSERT_EQ(poolconv({dir.file("in.csv"), dir.file("old.txt")}).status, 0);
    ASSERT_EQ(stat(dir.file("old.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(read_file(dir.file("old.txt")), "Q1 A\nT\nA. x\nB. y\n");
}

TEST(Poolconv, PrintsTheUsageOnAWrongCall) {
    TempDir dir;
    const std::string in = dir.file("in.csv"), out = dir.file("out.txt");
    ASSERT_TRUE(write_file(in, "id,question,a,b,correct\nQ1,T,x,y,0\n"));
    ASSERT_TRUE(write_file(dir.file("in.xml"), "<pool/>"));
    const struct {
        std::vector<std::string> args;
        std::string reason;
    } cases[] = {
        {{}, "INPUT and OUTPUT are needed"},
        {{in}, "INPUT and OUTPUT are needed"},
        {{in, out, out}, "too many arguments"},
        {{"--from", "xml", in, out}, "--from takes text, csv or json"},
        {{in, out, "--from"}, "--from needs text, csv or json"},
        {{"--from=", in, out}, "--from needs text, csv or json"},
        {{in, out, "--width"}, "--width needs a number from 10 to 511"},
        {{"--width", "9", in, out}, "--width takes a number from 10 to 511"},
        {{"--width=512", in, out}, "--width takes a number from 10 to 511"},
        {{"--width", "7x", in, out}, "--width takes a number from 10 to 511"},
        {{"-x", in, out}, "unknown option `-x'"},
        {{"--widht", "40", in, out}, "unknown option `--widht'"},
        {{in, out, "--figures"}, "--figures needs a folder"},
        {{"--figures=", in, out}, "--figures needs a folder"},
        {{dir.file("in.xml"), out}, "cannot tell the layout of `" + dir.file("in.xml") +
                                        "' from its extension; give --from text, csv or json"},
        {{in, dir.file("out.pool")}, "OUTPUT `" + dir.file("out.pool") +
                                         "' must end in .txt: indexer reads a pool from that name only"},
        {{in, dir.file("out")}, "OUTPUT `" + dir.file("out") +
                                    "' must end in .txt: indexer reads a pool from that name only"},
        {{"--from", "csv", dir.file("in.txt"), dir.file("in.txt")}, "INPUT and OUTPUT are the same file"},
    };
    ASSERT_TRUE(write_file(dir.file("in.txt"), "id,question,a,b,correct\nQ1,T,x,y,0\n"));
    for (const auto& c : cases) {
        const RunResult r = poolconv(c.args);
        EXPECT_EQ(r.status, 2) << c.reason;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), std::string(POOLCONV_PATH) + ": " + c.reason);
        EXPECT_NE(r.err.find("\nUsage: " POOLCONV_PATH " [--from text|csv|json] [--width N] [--figures DIR] INPUT OUTPUT\n"),
                  std::string::npos) << r.err;
    }
    EXPECT_FALSE(file_exists(out));
    EXPECT_EQ(read_file(dir.file("in.txt")), "id,question,a,b,correct\nQ1,T,x,y,0\n");
}

TEST(Poolconv, PrintsTheUsageOnRequest) {
    for (const char* option : {"-h", "--help"}) {
        const RunResult r = poolconv({option});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out.rfind("Usage: " POOLCONV_PATH " [--from text|csv|json] [--width N] [--figures DIR] INPUT OUTPUT\n", 0), 0u);
    }
}

TEST(Poolconv, ShowsTheIndexerCommandReadyToPaste) {
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("in.csv"), "id,question,a,b,correct\nQ1,T,x,y,0\n"));
    const std::string output = dir.file("my pool's.txt");
    const RunResult r = poolconv({dir.file("in.csv"), output});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Wrote 1 question to `" + output + "'; next run: indexer '" + dir.path() +
                         "/my pool'\\''s.txt'\n");
}

TEST(Poolconv, AReportThatStandardOutputRefusesEndsWithStatusOne) {
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("in.csv"), "id,question,a,b,correct\nQ1,T,x,y,0\n"));
    // /dev/full takes the open but refuses every byte.
    const RunResult full = run_program(
        {"/bin/sh", "-c", "exec \"$0\" \"$1\" \"$2\" >/dev/full", POOLCONV_PATH, dir.file("in.csv"), dir.file("out.txt")});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "Error writing standard output: No space left on device\n");
    EXPECT_EQ(read_file(dir.file("out.txt")), "Q1 A\nT\nA. x\nB. y\n") << "the pool is written all the same";
}

TEST(Poolconv, ControlCharactersInFileNamesShowAsHex) {
    TempDir dir;
    // A name that would retitle the window, start a C1 sequence and move to a new line.
    const std::string hostile = "x\x1b]2;owned\x07\x9b" "2J\xc2\x85\xc3\xbc'\\";
    const std::string shown = "x\\x1B]2;owned\\x07\\x9B" "2J\\xC2\\x85\xc3\xbc'\\";
    ASSERT_TRUE(write_file(dir.file(hostile + ".csv"), "id,question,a,b,correct\nQ1,T,x,y,0\n"));
    RunResult r = poolconv({dir.file(hostile + ".csv"), dir.file(hostile + ".txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    // The command keeps the name's bytes for the shell, written as $'...' escapes.
    EXPECT_EQ(r.out, "Wrote 1 question to `" + dir.file(shown + ".txt") + "'; next run: indexer $'" +
                         dir.path() + "/x\\x1B]2;owned\\x07\\x9B2J\\xC2\\x85\xc3\xbc\\'\\\\.txt'\n");
    EXPECT_EQ(read_file(dir.file(hostile + ".txt")), "Q1 A\nT\nA. x\nB. y\n");

    r = poolconv({dir.file(hostile + "-missing.csv"), dir.file("out.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, dir.file(shown + "-missing.csv") + ": No such file or directory\n");

    ASSERT_TRUE(write_file(dir.file(hostile + "-bad.csv"), "id,question,a,b,correct\nQ1,T,x,,0\n"));
    r = poolconv({dir.file(hostile + "-bad.csv"), dir.file("out.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, dir.file(shown + "-bad.csv") + ":2: question `Q1' has fewer than two answers\n");

    r = poolconv({dir.file(hostile + ".csv"), dir.file(hostile + ".pool")});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), std::string(POOLCONV_PATH) + ": OUTPUT `" + dir.file(shown + ".pool") +
                                                    "' must end in .txt: indexer reads a pool from that name only");
    r = poolconv({"--" + hostile, dir.file(hostile + ".csv"), dir.file("out.txt")});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), std::string(POOLCONV_PATH) + ": unknown option `--" + shown + "'");
    EXPECT_FALSE(file_exists(dir.file("out.txt")));

    // Bytes of the input quoted in a message (here the 8-bit CSI of a code page 437 pool)
    // are shown the same way.
    ASSERT_TRUE(write_file(dir.file("c1.txt"), "E1\x9b" "2J0123456 (A)\nT\nA. x\nB. y\n"));
    r = poolconv({dir.file("c1.txt"), dir.file("out.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, dir.file("c1.txt") + ":1: ID `E1\\x9B2J0123456' is longer than 10 bytes\n");
}

TEST(Poolconv, WritesThroughALinkAndLeavesTheLinkInPlace) {
    // OUTPUT as a link: the file it leads to gets the new pool, and the link stays a link
    // (a plain file in its place would leave the old pool where the link led).
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("in.csv"), "id,question,a,b,correct\nQ1,T,x,y,0\n"));
    ASSERT_EQ(mkdir(dir.file("pools").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(dir.file("work").c_str(), 0755), 0);
    ASSERT_TRUE(write_file(dir.file("pools/real.txt"), "OLD 1\nold\n"));
    ASSERT_EQ(chmod(dir.file("pools/real.txt").c_str(), 0640), 0);
    ASSERT_EQ(symlink("../pools/real.txt", dir.file("work/step.txt").c_str()), 0);  // relative, two hops
    ASSERT_EQ(symlink("step.txt", dir.file("work/mine.txt").c_str()), 0);
    ASSERT_EQ(symlink("../pools/new.txt", dir.file("work/fresh.txt").c_str()), 0);  // leads nowhere yet
    for (const char* output : {"work/mine.txt", "work/fresh.txt"}) {
        SCOPED_TRACE(output);
        const RunResult r = poolconv({dir.file("in.csv"), dir.file(output)});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(read_file(dir.file(output)), "Q1 A\nT\nA. x\nB. y\n");
    }
    EXPECT_EQ(link_target(dir.file("work/mine.txt")), "step.txt");
    EXPECT_EQ(link_target(dir.file("work/step.txt")), "../pools/real.txt");
    EXPECT_EQ(link_target(dir.file("work/fresh.txt")), "../pools/new.txt");
    struct stat st;
    ASSERT_EQ(stat(dir.file("pools/real.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // The new file was made beside the one it replaced, and nothing is left over.
    EXPECT_EQ(files_in(dir.file("pools")), (std::vector<std::string>{"new.txt", "real.txt"}));
    EXPECT_EQ(files_in(dir.file("work")), (std::vector<std::string>{"fresh.txt", "mine.txt", "step.txt"}));
}

TEST(Poolconv, KeepsTheOwnerAndGroupOfTheReplacedPool) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("in.csv"), "id,question,a,b,correct\nQ1,T,x,y,0\n"));
    ASSERT_TRUE(write_file(dir.file("shared.txt"), "OLD 1\nold\n"));
    ASSERT_EQ(chown(dir.file("shared.txt").c_str(), 65534, 65534), 0);
    const RunResult r = poolconv({dir.file("in.csv"), dir.file("shared.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    struct stat st;
    ASSERT_EQ(stat(dir.file("shared.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(read_file(dir.file("shared.txt")), "Q1 A\nT\nA. x\nB. y\n");
}

TEST(Poolconv, FlushesThePoolAndThenItsFolderAroundTheRename) {
    // Until its folder reaches the disk, a crash can lose the new pool's name.
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("in.csv"), "id,question,a,b,correct\nQ1,T,x,y,0\n"));
    RunOptions logged;
    logged.env = preload_environment(SYNC_LOG_PATH);
    logged.env.push_back("SYNC_LOG=" + dir.file("sync.log"));
    const RunResult r = poolconv({dir.file("in.csv"), dir.file("out.txt")}, logged);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(dir.file("sync.log")), "fsync file\nrename\nfsync folder\n");
}

TEST(Poolconv, OverAnIndexedPoolNamesTheCommandThatKeepsTheProgress) {
    // A learner re-converts for a narrow terminal, then goes on where they stopped.
    TempDir dir;
    RunOptions here;
    here.cwd = dir.path();
    ASSERT_TRUE(write_file(dir.file("downloaded.csv"), three_layouts::kCsv));
    RunResult r = poolconv({"downloaded.csv", "mypool.txt"}, here);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Wrote 5 questions to `mypool.txt'; next run: indexer mypool.txt\n");
    ASSERT_EQ(run_program({INDEXER_PATH, "mypool.txt"}, here).status, 0);
    std::vector<IndexRecord> records = read_records(dir.file("mypool.idx"));
    ASSERT_EQ(records.size(), 5u);
    records[1].times_answered = 3;
    records[1].times_correct = 2;
    records[1].correct_in_row = 2;
    ASSERT_TRUE(write_file(dir.file("mypool.idx"), index_bytes(records)));

    r = poolconv({"--width", "30", "downloaded.csv", "mypool.txt"}, here);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string command = "indexer --keep-progress mypool.txt";
    EXPECT_EQ(r.out, "Wrote 5 questions to `mypool.txt'; next run: " + command +
                         " (until then the old index `mypool.idx' does not match the new pool)\n");
    r = run_program({INDEXER_PATH, "--keep-progress", "mypool.txt"}, here);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Building index `mypool.idx' from pool `mypool.txt'\nKept progress of 5 questions\n");
    const std::string pool = read_file(dir.file("mypool.txt"));
    const std::vector<PoolBlock> blocks = split_pool(pool);
    records = read_records(dir.file("mypool.idx"));
    ASSERT_EQ(records.size(), blocks.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(pool.substr(records[i].text_offset, records[i].text_bytes), blocks[i].text);
        EXPECT_EQ(records[i].times_answered, i == 1 ? 3 : 0);
        EXPECT_EQ(records[i].correct_in_row, i == 1 ? 2 : 0);
    }
}

TEST(Poolconv, RefusesToReplaceAPoolWhoseIndexADrillHolds) {
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("in.csv"), three_layouts::kCsv));
    ASSERT_EQ(poolconv({dir.file("in.csv"), dir.file("pool.txt")}).status, 0);
    ASSERT_EQ(run_program({INDEXER_PATH, dir.file("pool.txt")}).status, 0);
    const std::string pool = read_file(dir.file("pool.txt")), index = read_file(dir.file("pool.idx"));

    HoldingDrill drill(STUDY_PATH, dir, "pool");
    ASSERT_TRUE(drill.at_introduction()) << drill.tmux.screen();
    RunResult r = poolconv({"--width", "40", dir.file("in.csv"), dir.file("pool.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Index file `" + dir.file("pool.idx") + "' is in use by another drill\n");
    EXPECT_EQ(read_file(dir.file("pool.txt")), pool);
    EXPECT_EQ(read_file(dir.file("pool.idx")), index);
    EXPECT_EQ(files_in(dir.path()), (std::vector<std::string>{"in.csv", "pool.idx", "pool.txt"}));

    ASSERT_TRUE(drill.end()) << drill.tmux.screen();
    r = poolconv({"--width", "40", dir.file("in.csv"), dir.file("pool.txt")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(read_file(dir.file("pool.txt")), pool);
}

// Writes `head`, `piece` `count` times and `tail` to `path`, a megabyte at a time, so
// that the test never holds the file: a program's peak memory counts the test's own.
bool write_large_file(const std::string& path, const std::string& head, const std::string& piece, std::size_t count,
                      const std::string& tail) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    std::string chunk;
    const std::size_t per_chunk = std::max<std::size_t>(1, (1u << 20) / piece.size());
    for (std::size_t i = 0; i < per_chunk; ++i) chunk += piece;
    bool written = std::fwrite(head.data(), 1, head.size(), file) == head.size();
    for (std::size_t left = count; written && left > 0;) {
        const std::size_t pieces = std::min(left, per_chunk);
        written = std::fwrite(chunk.data(), piece.size(), pieces, file) == pieces;
        left -= pieces;
    }
    written = written && std::fwrite(tail.data(), 1, tail.size(), file) == tail.size();
    return std::fclose(file) == 0 && written;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsMeasured = false;  // the sanitizer's shadow memory and quarantine
#else
constexpr bool kMemoryIsMeasured = true;
#endif

TEST(Poolconv, HostileInputsAreRefusedWithinASmallMultipleOfTheirSize) {
    // Inputs that make a careless parser hold hundreds of times their size: deep
    // nesting, and one CSV row of nothing but separators.
    const std::string csv_header = "id,question,a,b,answer\n";
    const struct {
        const char* name;
        std::string head, piece;
        std::size_t count;
        std::string tail;
        std::string message;  // after the input's name; a prefix when it ends in "..."
    } bombs[] = {
        {"brackets.json", "", "[", 10000000, "", ":1: arrays and objects nested more than 16 levels deep; a pool needs 3"},
        {"commas.csv", csv_header, ",", 10000000, "\n", ":2: a record of more than 1000 fields"},
        {"objects.json", "[", "{},", 3333333, "{}]", ":32768: the 32768th question: a pool holds at most 32767 questions"},
        {"answers.json", "[{\"answers\": [", "\"\", ", 2500000, "\"\"]}]", ":1: question without an ID"},
        {"blanks.json", "[", " ", 10000000, "]", ": no questions found"},
        {"rows.csv", csv_header, ",\n", 5000000, "", ":32769: the 32768th question: a pool holds at most 32767 questions"},
        {"field.csv", csv_header + "Q1,\"", "word ", 2000000, "\",x,y,A\n", ":2: question `Q1' takes ..."},
        {"headers.txt", "", "Q (A)\nx\nA. a\nB. b\n\n", 500000, "",
         ":163836: the 32768th question: a pool holds at most 32767 questions"},
        {"lines.txt", "", "\n", 10000000, "", ": no questions found"},
    };
    TempDir dir;
    for (const auto& bomb : bombs) {
        SCOPED_TRACE(bomb.name);
        const std::string input = dir.file(bomb.name);
        ASSERT_TRUE(write_large_file(input, bomb.head, bomb.piece, bomb.count, bomb.tail));
        struct stat st;
        ASSERT_EQ(stat(input.c_str(), &st), 0);
        const RunResult r = poolconv({input, dir.file("out.txt")});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        const std::string message = input + bomb.message;
        if (message.size() > 3 && message.compare(message.size() - 3, 3, "...") == 0)
            EXPECT_EQ(r.err.substr(0, message.size() - 3), message.substr(0, message.size() - 3)) << r.err;
        else
            EXPECT_EQ(r.err, message + "\n");
        EXPECT_FALSE(file_exists(dir.file("out.txt")));
        if (kMemoryIsMeasured) {
            EXPECT_LE(r.peak_kib, 8 * st.st_size / 1024 + 16 * 1024) << "peak " << r.peak_kib << " KiB for " << st.st_size << " bytes";
        }
        unlink(input.c_str());
    }
    if (!kMemoryIsMeasured) GTEST_SKIP() << "peak memory is not measured under AddressSanitizer";
}

TEST(Poolconv, KeepsTheFigureAQuestionRefersToInItsText) {
    // The figure member reaches the text, where the learner sees which picture to look at.
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("in.json"),
                           R"([{"id": "CIRC03", "question": "What is component 3 in the figure?",
                                "answers": ["A fuse", "A relay"], "correct": 0, "figure": "circuit-3.png"}])"));
    ASSERT_TRUE(write_file(dir.file("in.csv"), "id,question,a,b,correct,figure\n"
                                               "CIRC03,What is component 3 in the figure?,A fuse,A relay,0,circuit-3.png\n"));
    for (const char* input : {"in.json", "in.csv"}) {
        SCOPED_TRACE(input);
        ASSERT_EQ(poolconv({dir.file(input), dir.file("pool.txt")}).status, 0);
        ASSERT_EQ(run_program({INDEXER_PATH, "--keep-progress", dir.file("pool.txt")}).status, 0);
        const std::string pool = read_file(dir.file("pool.txt"));
        const std::vector<IndexRecord> records = read_records(dir.file("pool.idx"));
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(pool.substr(records[0].text_offset, records[0].text_bytes),
                  "What is component 3 in the figure?\n(Figure: circuit-3.png)\nA. A fuse\nB. A relay\n");
    }
}

// Holds the index `path` as a drill does, for as long as it lives.
struct HeldLikeADrill {
    explicit HeldLikeADrill(const std::string& path) : file(std::fopen(path.c_str(), "r+b")) {
        std::string err;
        taken = file && lock_index(fileno(file.get()), path, &err) == IndexLock::taken;
    }
    File file;
    bool taken = false;
};

TEST(Poolconv, ThroughALinkHoldsTheIndexBesideTheFileItReplaces) {
    // A drill on the pool a link leads to holds the index beside that pool, not one
    // beside the link.
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("in.csv"), "id,question,a,b,correct\nOHM01,Which unit?,Volt,Ohm,1\n"));
    ASSERT_EQ(mkdir(dir.file("pools").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(dir.file("work").c_str(), 0755), 0);
    const std::string old_pool = "SAFE04 A\nWhich plug is earthed?\nA. Three-pin B. Two-pin\n";
    ASSERT_TRUE(write_file(dir.file("pools/real.txt"), old_pool));
    ASSERT_EQ(run_program({INDEXER_PATH, dir.file("pools/real.txt")}).status, 0);
    ASSERT_EQ(symlink("../pools/real.txt", dir.file("work/link.txt").c_str()), 0);
    const std::string target = dir.file("work/../pools/real");  // as the link leads there
    for (const std::string held : {"pools/real.idx", "work/link.idx"}) {
        SCOPED_TRACE(held);
        const bool beside_link = held == "work/link.idx";
        if (beside_link) {
            ASSERT_TRUE(write_file(dir.file(held), ""));
        }
        {
            const HeldLikeADrill drill(dir.file(held));
            ASSERT_TRUE(drill.taken);
            const RunResult r = poolconv({dir.file("in.csv"), dir.file("work/link.txt")});
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "Index file `" + (beside_link ? dir.file(held) : target + ".idx") +
                                 "' is in use by another drill\n");
            EXPECT_EQ(read_file(dir.file("pools/real.txt")), old_pool);
            EXPECT_EQ(files_in(dir.file("pools")), (std::vector<std::string>{"real.idx", "real.txt"}));
        }
        if (beside_link) {
            ASSERT_EQ(unlink(dir.file(held).c_str()), 0);
        }
    }
    // Once free, the pool is replaced, and the command shown brings that index up to date.
    const RunResult r = poolconv({dir.file("in.csv"), dir.file("work/link.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Wrote 1 question to `" + dir.file("work/link.txt") + "'; next run: indexer --keep-progress " +
                         target + ".txt (until then the old index `" + target + ".idx' does not match the new pool)\n");
    EXPECT_EQ(read_file(dir.file("pools/real.txt")), "OHM01 B\nWhich unit?\nA. Volt\nB. Ohm\n");
    EXPECT_EQ(run_program({INDEXER_PATH, "--keep-progress", target + ".txt"}).status, 0);
    EXPECT_EQ(record_id(read_records(dir.file("pools/real.idx")).at(0)), "OHM01");
}

TEST(Poolconv, CopiesTheFiguresTheQuestionsNameFromTheFolderGiven) {
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("in.csv"),
                           "id,question,a,b,correct,figure\n"
                           "OHM01,Which part of the circuit is R1?,The lamp,The resistor,1,circuit-1.png\n"
                           "OHM02,What does the meter show?,Volts,Amperes,0,circuit-2.png\n"
                           "OHM03,Which part is the switch?,S1,R2,0,circuit-1.png\n"
                           "SAFE04,Which plug is earthed?,Three-pin,Two-pin,0,\n"));
    ASSERT_EQ(mkdir(dir.file("published").c_str(), 0755), 0);
    ASSERT_TRUE(write_file(dir.file("published/circuit-1.png"), "the first circuit"));
    ASSERT_TRUE(write_file(dir.file("published/unused.png"), "named by no question"));
    ASSERT_EQ(mkdir(dir.file("with").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(dir.file("without").c_str(), 0755), 0);

    RunResult r = poolconv({"--figures", dir.file("published"), dir.file("in.csv"), dir.file("with/pool.txt")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Wrote 4 questions to `" + dir.file("with/pool.txt") + "'; next run: indexer " +
                         dir.file("with/pool.txt") + "\nCopied 1 figure to `" + dir.file("with/figures") + "'\n");
    EXPECT_EQ(r.err, dir.file("in.csv") + ":3: warning: figure `circuit-2.png' is not in `" + dir.file("published") +
                         "'\n");
    EXPECT_EQ(files_in(dir.file("with")), (std::vector<std::string>{"figures", "pool.txt"}));
    EXPECT_EQ(files_in(dir.file("with/figures")), std::vector<std::string>{"circuit-1.png"});
    EXPECT_EQ(read_file(dir.file("with/figures/circuit-1.png")), "the first circuit");

    // Without the option the pool is the same, and nothing else is written.
    r = poolconv({dir.file("in.csv"), dir.file("without/pool.txt")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(files_in(dir.file("without")), std::vector<std::string>{"pool.txt"});
    EXPECT_EQ(read_file(dir.file("without/pool.txt")), read_file(dir.file("with/pool.txt")));

    // A folder that is not there: nothing is written.
    r = poolconv({"--figures=" + dir.file("none"), dir.file("in.csv"), dir.file("without/other.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, dir.file("none") + ": No such file or directory\n");
    EXPECT_EQ(files_in(dir.file("without")), std::vector<std::string>{"pool.txt"});
}

}  // namespace
