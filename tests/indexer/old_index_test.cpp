// indexer NAME over a file that already stands where the index goes, run as the real
// program: an index with progress is kept in a copy before it is reset, and a file that
// is no index is left alone.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "index/record.h"
#include "tests/indexer/building.h"
#include "tests/support/counters.h"
#include "tests/support/records.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string kIndexer = INDEXER_PATH;

const std::string kPool =
    "ELEC-0101 B\nWhich unit measures power?\nA. Volt B. Watt\n\n\n"
    "OHM01 C\nWhich unit measures resistance?\nA. Volt B. Watt C. Ohm\n\n\n"
    "SAFE04 Y\nDraw the earth connection of a socket.\n";

// The pool's own index, with these counters in its three records.
std::string drilled_index(const std::vector<Counters>& counters) {
    std::vector<IndexRecord> records = scanned_records(kPool);
    for (std::size_t i = 0; i < records.size() && i < counters.size(); ++i) set_counters(records[i], counters[i]);
    return index_bytes(records);
}

TEST(IndexerOverProgress, KeepsTheOldIndexAsACopyAndSaysHowManyQuestionsWereReset) {
    const struct {
        const char* what;
        std::vector<Counters> counters;
        std::string line;  // on standard error; "" for none
    } cases[] = {
        {"three answered", {{4, 3, 2}, {1, 0, 0}, {2, 2, 2}}, "Progress of 3 answered questions was reset"},
        {"one answered", {{0, 0, 0}, {5, 5, 5}, {0, 0, 0}}, "Progress of 1 answered question was reset"},
        // Counters that no drill writes are progress all the same: they are the learner's.
        {"a run without answers", {{0, 0, 3}, {0, 0, 0}, {0, 0, 0}}, "Progress of 1 answered question was reset"},
        {"none answered", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        ASSERT_TRUE(write_file(dir.file("pool.txt"), kPool));
        const std::string old_index = drilled_index(c.counters);
        ASSERT_TRUE(write_file(dir.file("pool.idx"), old_index));
        const RunResult result = run_program({kIndexer, dir.file("pool")});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, building(dir.file("pool.idx"), dir.file("pool.txt")));
        if (c.line.empty()) {
            EXPECT_EQ(result.err, "");
            EXPECT_EQ(files_in(dir.path()), (std::vector<std::string>{"pool.idx", "pool.txt"}));
        } else {
            EXPECT_EQ(result.err, c.line + "; the old index is kept as `" + dir.file("pool.idx.bak") +
                                      "' (indexer --keep-progress keeps progress).\n");
            EXPECT_EQ(read_file(dir.file("pool.idx.bak")), old_index);
            EXPECT_EQ(files_in(dir.path()), (std::vector<std::string>{"pool.idx", "pool.idx.bak", "pool.txt"}));
        }
        // The new index is the pool's fresh one, every counter 0.
        EXPECT_EQ(read_file(dir.file("pool.idx")), drilled_index({}));
    }
}

TEST(IndexerOverProgress, TheCopyReplacesAnOlderOneAndIsNamedAfterTheIndex) {
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("pool.txt"), kPool));
    const std::string first = drilled_index({{1, 1, 1}}), second = drilled_index({{2, 1, 0}, {3, 3, 3}});
    // pool.dat names the index itself; its copy is pool.dat.bak.
    for (const auto& [index_name, old_index] : {std::pair{"pool.dat", first}, std::pair{"pool.dat", second}}) {
        ASSERT_TRUE(write_file(dir.file(index_name), old_index));
        const RunResult result = run_program({kIndexer, dir.file(index_name)});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, building(dir.file(index_name), dir.file("pool.txt")));
        EXPECT_EQ(read_file(dir.file("pool.dat.bak")), old_index);
    }
    // An index without progress leaves the copy of the last one that had some.
    const RunResult result = run_program({kIndexer, dir.file("pool.dat")});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(read_file(dir.file("pool.dat.bak")), second);
    EXPECT_EQ(files_in(dir.path()), (std::vector<std::string>{"pool.dat", "pool.dat.bak", "pool.txt"}));
}

TEST(IndexerOverProgress, ALinkWhereTheCopyGoesIsReplacedNotFollowed) {
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("pool.txt"), kPool));
    ASSERT_TRUE(write_file(dir.file("notes.txt"), "the learner's own notes\n"));
    ASSERT_EQ(symlink("notes.txt", dir.file("pool.idx.bak").c_str()), 0);
    const std::string old_index = drilled_index({{4, 3, 2}});
    ASSERT_TRUE(write_file(dir.file("pool.idx"), old_index));
    const RunResult result = run_program({kIndexer, dir.file("pool")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(read_file(dir.file("notes.txt")), "the learner's own notes\n");
    EXPECT_FALSE(is_link(dir.file("pool.idx.bak")));
    EXPECT_EQ(read_file(dir.file("pool.idx.bak")), old_index);
}

TEST(IndexerOverProgress, WhenNoCopyCanBeMadeTheIndexIsLeftAsItWas) {
    // The copy is made before the index is emptied: a copy that fails stops the run.
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("pool.txt"), kPool));
    ASSERT_EQ(mkdir(dir.file("pool.idx.bak").c_str(), 0755), 0);
    const std::string old_index = drilled_index({{4, 3, 2}});
    ASSERT_TRUE(write_file(dir.file("pool.idx"), old_index));
    const RunResult result = run_program({kIndexer, dir.file("pool")});
    EXPECT_EQ(result.status, 5);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, dir.file("pool.idx.bak") + ": Is a directory\n");
    EXPECT_EQ(read_file(dir.file("pool.idx")), old_index);
    EXPECT_EQ(files_in(dir.path()), (std::vector<std::string>{"pool.idx", "pool.idx.bak", "pool.txt"}));
}

TEST(IndexerOverAnotherFile, LeavesAFileThatIsNoIndexAlone) {
    std::vector<IndexRecord> valid = scanned_records(kPool);
    std::string negative_offset = index_bytes(valid);
    negative_offset[24 + 15] = '\x80';  // the second record's text before the pool's start
    std::string too_many;  // more whole, well-formed records than an index holds
    const std::string one = index_bytes({valid[0]});
    for (long i = 0; i <= kMaxRecords; ++i) too_many += one;
    const struct {
        const char* what;
        const char* name;  // the name indexer is given; it names the file itself
        std::string bytes;
    } cases[] = {
        {"a CSV file", "mine.csv", "id,question,a,b,answer\nOHM01,Which unit?,Volt,Ohm,B\n"},
        {"text of whole records' length", "notes.dat", std::string(48, 'n')},
        {"bytes after the last record", "pool.dat", index_bytes(valid) + "x"},
        {"a record with its text before the pool", "pool.dat", negative_offset},
        {"more records than an index holds", "pool.dat", too_many},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        ASSERT_TRUE(write_file(dir.file("mine.txt"), kPool));
        ASSERT_TRUE(write_file(dir.file("notes.txt"), kPool));
        ASSERT_TRUE(write_file(dir.file("pool.txt"), kPool));
        ASSERT_TRUE(write_file(dir.file(c.name), c.bytes));
        const RunResult result = run_program({kIndexer, dir.file(c.name)});
        EXPECT_EQ(result.status, 5);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "File `" + dir.file(c.name) + "' is not an index file; indexer leaves it alone\n");
        EXPECT_EQ(read_file(dir.file(c.name)), c.bytes);
        EXPECT_EQ(files_in(dir.path()).size(), 4u) << "a copy or a temporary file is left";
    }
}

TEST(IndexerOverAnotherFile, AnEmptyFileIsIndexedInto) {
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("pool.txt"), kPool));
    ASSERT_TRUE(write_file(dir.file("pool.dat"), ""));
    const RunResult result = run_program({kIndexer, dir.file("pool.dat")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(read_file(dir.file("pool.dat")), drilled_index({}));
}

}  // namespace
