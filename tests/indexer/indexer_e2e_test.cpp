// Runs the real indexer program.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "index/record.h"
#include "tests/indexer/building.h"
#include "tests/support/as_nobody.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/records.h"

namespace {

const std::string kIndexer = INDEXER_PATH;
const std::string kExamples = EXAMPLES_DIR;

RunResult index(const std::string& argument) { return run_program({kIndexer, argument}); }

std::vector<std::string> ids_of(const std::string& bytes) {
    std::vector<std::string> ids;
    for (const auto& r : records_of(bytes)) ids.push_back(record_id(r));
    return ids;
}

const std::string kThreeQuestions =
    "Q001 B\r\nWhich unit measures power?\r\nA. Volt B. Watt\r\n\r\nC. Ohm D. Farad\r\n\r\n\r\n"
    "Q002   c  \r\nA fuse protects:\r\nA. the load B. the wiring\r\nC. the meter D. the switch\r\n"
    "\r\n\r\n\r\nQ003 y\r\nDraw the circuit of figure 3.\r\n";

// An index of five records, longer than the three questions' one.
const std::string kFiveQuestions = "OHM01 A\nOne.\n\n\nOHM02 B\nTwo.\n\n\nOHM03 C\nThree.\n\n\n"
                                   "OHM04 D\nFour.\n\n\nOHM05 A\nFive.\n";

const std::string kUsage = "Usage:\n\t" + kIndexer + " pool.idx\n\t\tpool.idx    - The index file to be created\n";
// The option's lines follow the usage's first three.
const std::string kUsageOfTheOption = "\t" + kIndexer + " --keep-progress pool.idx\n"
                                      "\t\t-k, --keep-progress - keep the counters of questions whose ID and answer stay\n";

TEST(Indexer, UsageOnAnyOtherArgumentCount) {
    TempDir dir;
    const std::vector<std::vector<std::string>> argument_lists = {
        {}, {"pool", "extra"}, {"pool", "pool", "pool"}, {"-k"}, {"--keep-progress", "pool", "extra"}};
    for (const auto& arguments : argument_lists) {
        std::vector<std::string> argv = {kIndexer};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        RunOptions options;
        options.cwd = dir.path();
        const RunResult result = run_program(argv, options);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, kUsage + kUsageOfTheOption);
        EXPECT_EQ(result.err, "");
    }
    EXPECT_FALSE(file_exists(dir.file("pool.idx")));
}

TEST(Indexer, AnyWordThatIsNoOptionIsTheName) {
    TempDir dir;
    // "--" lets the name be one of the options' own words.
    const struct {
        std::vector<std::string> arguments;
        std::string pool;
    } cases[] = {
        {{"-x"}, "-x.txt"}, {{"--keep"}, "--keep.txt"}, {{"--keep-progress=yes"}, "--keep-progress=yes.txt"},
        {{"--", "-k"}, "-k.txt"}, {{"-1"}, "-1.txt"}, {{"-k", "--", "--help"}, "--help.txt"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv = {kIndexer};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        RunOptions options;
        options.cwd = dir.path();
        const RunResult result = run_program(argv, options);
        EXPECT_EQ(result.status, 4) << c.pool;
        EXPECT_EQ(result.out, "") << c.pool;
        EXPECT_EQ(result.err, c.pool + ": No such file or directory\n");
    }
}

TEST(Indexer, EveryFormOfTheNameBuildsTheSameIndex) {
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("pool.txt"), kThreeQuestions));
    const struct { std::string argument, index_name; } forms[] = {
        {"pool", "pool.idx"}, {"pool.txt", "pool.idx"}, {"pool.idx", "pool.idx"}, {"pool.dat", "pool.dat"}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.argument);
        // An older, longer index is replaced, not overwritten in part.
        ASSERT_TRUE(write_file(dir.file(form.index_name), index_bytes(scanned_records(kFiveQuestions))));
        const RunResult result = index(dir.file(form.argument));
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, building(dir.file(form.index_name), dir.file("pool.txt")));
        EXPECT_EQ(result.err, "");
        const std::string bytes = read_file(dir.file(form.index_name));
        ASSERT_EQ(bytes.size(), 72u);
        EXPECT_EQ(bytes.substr(0, 24), std::string("Q001\0\0\0\0\0\0\0B\x08\0\0\0\x40\0\0\0\0\0\0\0", 24));
        EXPECT_EQ(ids_of(bytes), (std::vector<std::string>{"Q001", "Q002", "Q003"}));
    }
}

TEST(Indexer, MissingPoolLeavesTheIndexAlone) {
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("kept.idx"), "progress of earlier drills"));
    RunResult result = index(dir.file("kept"));
    EXPECT_EQ(result.status, 4);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, dir.file("kept.txt") + ": No such file or directory\n");
    EXPECT_EQ(read_file(dir.file("kept.idx")), "progress of earlier drills");

    result = index(dir.file("none"));
    EXPECT_EQ(result.status, 4);
    EXPECT_EQ(result.err, dir.file("none.txt") + ": No such file or directory\n");
    EXPECT_FALSE(file_exists(dir.file("none.idx")));
}

TEST(Indexer, IndexThatCannotBeOpened) {
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("pool.txt"), kThreeQuestions));
    ASSERT_EQ(mkdir(dir.file("pool.idx").c_str(), 0755), 0);
    RunResult result = index(dir.file("pool"));
    EXPECT_EQ(result.status, 5);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, dir.file("pool.idx") + ": Is a directory\n");

    // A read-only index, for a user who is not root.
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    ASSERT_TRUE(write_file(dir.file("pool.dat"), "progress of earlier drills"));
    ASSERT_EQ(chmod(dir.file("pool.dat").c_str(), 0444), 0);
    const ProgramForNobody indexer(kIndexer);
    if (!indexer.why_not().empty()) GTEST_SKIP() << indexer.why_not();
    RunOptions as_user;
    as_user.drop_root = true;
    result = run_program({indexer.path(), dir.file("pool.dat")}, as_user);
    EXPECT_EQ(result.status, 5);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, dir.file("pool.dat") + ": Permission denied\n");
    EXPECT_EQ(read_file(dir.file("pool.dat")), "progress of earlier drills");
}

struct PoolFault {
    const char* name;
    std::string pool;
    int status;
    std::string message;
};

TEST(Indexer, FaultsInThePoolKeepTheRecordsBefore) {
    const std::string first = "Q1 A\nOne.\n\n\n";
    std::string text_32768;
    for (int i = 0; i < 64; ++i) text_32768 += std::string(511, 't') + "\n";
    const PoolFault faults[] = {
        {"line too long", first + "Q2 B\n" + std::string(512, 'x') + "\n", 1,
         ">> Input line too long:  It starts with:\n>> " + std::string(511, 'x') + "\n"},
        // The pool's bytes cannot send an escape sequence to the terminal.
        {"line too long with a control", first + "Q2 B\n\x1b]0;x\x07" + std::string(512, 'x') + "\n", 1,
         ">> Input line too long:  It starts with:\n>> \\x1B]0;x\\x07" + std::string(505, 'x') + "\n"},
        {"header without ID", first + "  b  \nText.\n", 2, "Invalid question format: `  b  '\n"},
        {"ID too long", first + "Q2345678901 B\nText.\n", 3, "Question ID too long: `Q2345678901'\n"},
        {"question without text", first + "Q2 B\n\n\nQ3 C\nThree.\n", 4, "No question specified: `Q2'\n"},
        {"text too long", first + "Q2 B\n" + text_32768, 4, "Question text too long: `Q2'\n"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        TempDir dir;
        ASSERT_TRUE(write_file(dir.file("pool.txt"), fault.pool + "\n\nQ9 D\nNever reached.\n"));
        const RunResult result = index(dir.file("pool"));
        EXPECT_EQ(result.status, fault.status);
        EXPECT_EQ(result.out, building(dir.file("pool.idx"), dir.file("pool.txt")));
        EXPECT_EQ(result.err, fault.message);
        EXPECT_EQ(read_file(dir.file("pool.idx")).size(), kRecordBytes);
        EXPECT_EQ(ids_of(read_file(dir.file("pool.idx"))), std::vector<std::string>{"Q1"});
    }
}

// indexer run where the system refuses every byte written to a file, as on a full disk:
// a file size limit of 0, its signal ignored, so that each write fails instead.
RunResult index_on_a_full_disk(const std::string& argument) {
    return run_program({"/bin/sh", "-c", "ulimit -f 0 && trap '' XFSZ && exec \"$0\" \"$1\"", kIndexer, argument});
}

TEST(Indexer, FullDiskAtTheFinalFlushIsAFailure) {
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("pool.txt"), kThreeQuestions));
    const RunResult result = index_on_a_full_disk(dir.file("pool"));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, building(dir.file("pool.idx"), dir.file("pool.txt")));
    EXPECT_EQ(result.err, "Error 32 writing question `Q003'\n");
}

TEST(Indexer, FullDiskWhileRecordsAreWritten) {
    TempDir dir;
    std::string pool;
    std::set<std::string> ids;
    for (int i = 0; i < 500; ++i) {
        const std::string id = "Q" + std::to_string(1000 + i);
        ids.insert(id);
        pool += id + " A\nText of " + id + ".\n\n\n";
    }
    ASSERT_TRUE(write_file(dir.file("pool.txt"), pool));
    const RunResult result = index_on_a_full_disk(dir.file("pool"));
    EXPECT_EQ(result.status, 1);
    const std::string prefix = "Error 32 writing question `", suffix = "'\n";
    ASSERT_GT(result.err.size(), prefix.size() + suffix.size());
    EXPECT_EQ(result.err.substr(0, prefix.size()), prefix);
    EXPECT_EQ(result.err.substr(result.err.size() - suffix.size()), suffix);
    const std::string id = result.err.substr(prefix.size(), result.err.size() - prefix.size() - suffix.size());
    EXPECT_TRUE(ids.count(id)) << id;
    // The failure shows before the end: the last question is not the one named.
    EXPECT_NE(id, "Q1499");
}

TEST(Indexer, NamesLongerThanOldPathLimits) {
    TempDir dir;
    // A path of more than 260 bytes is an ordinary name here.
    std::string folder = dir.path();
    for (int i = 0; i < 3; ++i) {
        folder += "/" + std::string(100, 'd');
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    }
    ASSERT_TRUE(write_file(folder + "/pool.txt", kThreeQuestions));
    RunResult result = index(folder + "/pool");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(read_file(folder + "/pool.idx").size(), 72u);

    // Longer than the system takes: its own report, nothing overflows.
    const std::string huge = dir.file(std::string(5000, 'n'));
    result = index(huge);
    EXPECT_EQ(result.status, 4);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, huge + ".txt: File name too long\n");
}

TEST(Indexer, EmptyPoolGivesAnEmptyIndex) {
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("pool.txt"), "\n \r\n\t\n"));
    const RunResult result = index(dir.file("pool"));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, building(dir.file("pool.idx"), dir.file("pool.txt")));
    EXPECT_TRUE(file_exists(dir.file("pool.idx")));
    EXPECT_EQ(read_file(dir.file("pool.idx")), "");
}

// Indexes a copy of a bundled pool and checks what every record points at.
std::vector<IndexRecord> index_sample(const std::string& name, std::string& pool) {
    TempDir dir;
    pool = read_file(kExamples + "/" + name);
    EXPECT_FALSE(pool.empty()) << name;
    EXPECT_TRUE(write_file(dir.file(name), pool));
    const RunResult result = index(dir.file(name));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    const std::vector<IndexRecord> records = records_of(read_file(dir.file(name.substr(0, name.size() - 3) + "idx")));
    for (const auto& r : records) {
        SCOPED_TRACE(record_id(r));
        EXPECT_TRUE(std::string("ABCDY").find(r.answer_letter) != std::string::npos);
        const std::size_t start = static_cast<std::size_t>(r.text_offset);
        const bool inside = r.text_offset > 0 && start + r.text_bytes <= pool.size();
        EXPECT_TRUE(inside);
        if (!inside) continue;
        // The text starts right after its header line.
        const std::size_t line = pool.rfind('\n', start - 2) + 1;  // 0 when there is none
        const std::string header = record_id(r) + " " + r.answer_letter;
        EXPECT_TRUE(pool.substr(line, start - line) == header + "\n" ||
                    pool.substr(line, start - line) == header + "\r\n");
    }
    return records;
}

TEST(Indexer, SamplePoolIndexes) {
    std::string pool;
    const std::vector<IndexRecord> records = index_sample("electricity.txt", pool);
    EXPECT_EQ(records.size(), 27u);
    std::set<std::string> topics;
    int self_graded = 0, with_figure = 0;
    for (const auto& r : records) {
        const std::string id = record_id(r);
        topics.insert(id.substr(0, id.find_first_of("0123456789")));
        const std::string text = pool.substr(r.text_offset, r.text_bytes);
        // A figure the sample names is the one in the figures folder beside it.
        if (const std::size_t at = text.find("\n(Figure: "); at != std::string::npos) {
            ++with_figure;
            const std::string name = text.substr(at + 10, text.find(')', at) - at - 10);
            EXPECT_TRUE(file_exists(kExamples + "/figures/" + name)) << id << ": " << name;
        }
        if (r.answer_letter == 'Y') {
            ++self_graded;
            EXPECT_NE(text.find("in the notes"), std::string::npos) << id;
        } else {
            for (const char* answer : {"\nA. ", "\nB. ", "\nC. ", "\nD. "})
                EXPECT_NE(text.find(answer), std::string::npos) << id << answer;
        }
    }
    EXPECT_EQ(topics.size(), 5u);
    EXPECT_GE(self_graded, 3);
    EXPECT_GE(with_figure, 1);

    // Fits an 80-column screen.
    std::size_t line_start = 0;
    for (std::size_t end; (end = pool.find('\n', line_start)) != std::string::npos; line_start = end + 1)
        EXPECT_LE(end - line_start, 79u) << pool.substr(line_start, end - line_start);
}

TEST(Indexer, CrlfSamplePoolKeepsItsCarriageReturns) {
    std::string pool;
    const std::vector<IndexRecord> records = index_sample("safety-crlf.txt", pool);
    EXPECT_EQ(records.size(), 5u);
    for (const auto& r : records) {
        const std::string text = pool.substr(r.text_offset, r.text_bytes);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << record_id(r);
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
            EXPECT_EQ(text[at - 1], '\r') << record_id(r);
    }
}

// A name that would retitle the window, start a C1 sequence and move to a new line.
const std::string kHostileName = "x\x1b]2;owned\x07\x9b" "2J\xc2\x85\xc3\xbc";
const std::string kHostileShown = "x\\x1B]2;owned\\x07\\x9B" "2J\\xC2\\x85\xc3\xbc";

TEST(Indexer, ControlCharactersInFileNamesShowAsHex) {
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file(kHostileName + ".txt"), kThreeQuestions));
    RunResult result = index(dir.file(kHostileName));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, building(dir.file(kHostileShown + ".idx"), dir.file(kHostileShown + ".txt")));
    EXPECT_EQ(read_file(dir.file(kHostileName + ".idx")).size(), 72u);

    result = index(dir.file(kHostileName + "-missing"));
    EXPECT_EQ(result.status, 4);
    EXPECT_EQ(result.err, dir.file(kHostileShown + "-missing.txt") + ": No such file or directory\n");

    ASSERT_EQ(mkdir(dir.file(kHostileName + "-folder.idx").c_str(), 0755), 0);
    ASSERT_TRUE(write_file(dir.file(kHostileName + "-folder.txt"), kThreeQuestions));
    result = index(dir.file(kHostileName + "-folder.txt"));
    EXPECT_EQ(result.status, 5);
    EXPECT_EQ(result.err, dir.file(kHostileShown + "-folder.idx") + ": Is a directory\n");
}

TEST(Indexer, RefusesTheQuestionPastTheMostAnIndexHolds) {
    // An index holds at most 32767 records: a pool of one more question is refused, never
    // indexed into a file study would refuse as a whole.
    TempDir dir;
    std::string pool;
    for (int i = 0; i < 32767; ++i) pool += "Q" + std::to_string(i) + " A\nText.\n\n\n";
    ASSERT_TRUE(write_file(dir.file("most.txt"), pool));
    RunResult result = index(dir.file("most"));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(read_file(dir.file("most.idx")).size(), 32767 * kRecordBytes);

    ASSERT_TRUE(write_file(dir.file("over.txt"), pool + "Q32767 B\nOne too many.\n"));
    result = index(dir.file("over"));
    EXPECT_EQ(result.status, 4);
    EXPECT_EQ(result.out, building(dir.file("over.idx"), dir.file("over.txt")));
    EXPECT_EQ(result.err, "Too many questions (more than 32767): `Q32767'\n");
    EXPECT_EQ(read_file(dir.file("over.idx")), read_file(dir.file("most.idx")));
}

TEST(Indexer, ReadsAByteOrderMarkAsTheFilesStartAndWarnsOfAHeaderWithoutALetter) {
    TempDir dir;
    const std::string pool = "\xEF\xBB\xBFOHM01 B\r\nText.\r\n\r\n\r\nOHM2\r\nTwo.\r\n\r\n\r\nOHM3\r\nThree.\r\n";
    ASSERT_TRUE(write_file(dir.file("pool.txt"), pool));
    const std::string warning =
        "Warning: line 5: `OHM2' has no answer letter A to D or Y; it is taken as ID `OHM' with letter `2'\n";
    for (const bool keep_progress : {false, true}) {
        SCOPED_TRACE(keep_progress ? "-k" : "plain");
        std::vector<std::string> argv = {kIndexer, dir.file("pool")};
        if (keep_progress) argv.push_back("-k");
        const RunResult result = run_program(argv);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, building(dir.file("pool.idx"), dir.file("pool.txt")) +
                                  (keep_progress ? "Kept progress of 3 questions\n" : ""));
        EXPECT_EQ(result.err, warning);
        const std::vector<IndexRecord> records = read_records(dir.file("pool.idx"));
        ASSERT_EQ(records.size(), 3u);
        EXPECT_EQ(record_id(records[0]), "OHM01");
        EXPECT_EQ(records[0].text_offset, 12);
        EXPECT_EQ(pool.substr(static_cast<std::size_t>(records[0].text_offset), records[0].text_bytes), "Text.\r\n");
        EXPECT_EQ(record_id(records[1]), "OHM");
        EXPECT_EQ(records[1].answer_letter, '2');
        EXPECT_EQ(records[2].answer_letter, '3');
    }
}

TEST(Indexer, AReportThatStandardOutputRefusesEndsWithStatusOneAfterTheIndexIsWritten) {
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("pool.txt"), kThreeQuestions));
    for (const bool keep_progress : {false, true}) {
        SCOPED_TRACE(keep_progress ? "-k" : "plain");
        // /dev/full takes the open but refuses every byte.
        const RunResult full = run_program({"/bin/sh", "-c", "exec \"$0\" $1 \"$2\" >/dev/full", kIndexer,
                                            keep_progress ? "-k" : "", dir.file("pool")});
        EXPECT_EQ(full.status, 1);
        EXPECT_EQ(full.err, "Error writing standard output: No space left on device\n");
        EXPECT_EQ(ids_of(read_file(dir.file("pool.idx"))), (std::vector<std::string>{"Q001", "Q002", "Q003"}));
    }
}

}  // namespace
