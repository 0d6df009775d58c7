// The files of a program that grades answers, opened as the drill and the practice exam
// open them: which fault is reported first, with which status and message, and what an
// open that succeeded holds.
#include "pool/open_with_index.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "cli/exit_status.h"
#include "tests/support/records.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string kPool =
    "OHM01 B\nWhich unit measures power?\nA. Volt  B. Watt\n\n\n"
    "OHM02 C\nA fuse protects:\nA. the load  B. the meter  C. the wiring\n";

// The index indexer writes for kPool.
std::string index_of_pool() { return index_bytes(scanned_records(kPool)); }

struct Opened {
    bool opened = false;
    int status = -1;
    std::string err;
    File pool, index;
    IndexRecords records;
};

void open_files(const TempDir& dir, const std::string& base, Opened& opened) {
    Failure failure;
    opened.opened = open_pool_and_index(dir.file(base + ".txt"), dir.file(base + ".idx"), opened.pool, opened.index,
                                        opened.records, &failure);
    opened.status = failure.status;
    opened.err = failure.message;
}

TEST(OpenPoolAndIndex, EachFaultGivesItsStatusAndMessageInTheOrderPoolIndexMatch) {
    TempDir dir;
    const std::string index = index_of_pool();
    // Every base has a usable index unless the case is about the index, so that the
    // pool's fault must come first.
    write_file(dir.file("nopool.idx"), index);
    mkdir(dir.file("folderpool.txt").c_str(), 0755);
    write_file(dir.file("folderpool.idx"), index);
    mkfifo(dir.file("fifopool.txt").c_str(), 0600);
    write_file(dir.file("fifopool.idx"), index);
    write_file(dir.file("noindex.txt"), kPool);
    write_file(dir.file("fifoindex.txt"), kPool);
    mkfifo(dir.file("fifoindex.idx").c_str(), 0600);
    write_file(dir.file("changed.txt"), "OHM01 B\nWhich unit measures energy?\nA. Volt  B. Joule\n");
    write_file(dir.file("changed.idx"), index);

    struct Case {
        std::string base;
        int status;
        std::string message;  // after the temporary folder's path and a slash
    };
    const Case cases[] = {
        {"nopool", study_exit::kPoolUnusable, "nopool.txt: No such file or directory\n"},
        {"folderpool", study_exit::kPoolUnusable, "folderpool.txt: Is a directory\n"},
        {"fifopool", study_exit::kPoolUnusable, "fifopool.txt: Illegal seek\n"},
        {"noindex", study_exit::kIndexUnusable, "noindex.idx: No such file or directory\n"},
        {"fifoindex", study_exit::kIndexUnusable, "fifoindex.idx: Illegal seek\n"},
    };
    for (const Case& c : cases) {
        Opened opened;
        open_files(dir, c.base, opened);
        EXPECT_FALSE(opened.opened) << c.base;
        EXPECT_EQ(opened.status, c.status) << c.base;
        EXPECT_EQ(opened.err, dir.path() + "/" + c.message) << c.base;
    }
    Opened changed;
    open_files(dir, "changed", changed);
    EXPECT_FALSE(changed.opened);
    EXPECT_EQ(changed.status, study_exit::kIndexUnusable);
    EXPECT_EQ(changed.err.rfind("Index file `" + dir.file("changed.idx") + "' does not match pool `" +
                                    dir.file("changed.txt") + "'",
                                0),
              0u)
        << changed.err;
    EXPECT_EQ(read_file(dir.file("changed.idx")), index) << "a refused index is left as it was";
}

TEST(OpenPoolAndIndex, SucceedsWithTheRecordsLoadedAndHoldsTheIndexUntilClosed) {
    TempDir dir;
    write_file(dir.file("pool.txt"), kPool);
    write_file(dir.file("pool.idx"), index_of_pool());
    Opened first;
    open_files(dir, "pool", first);
    ASSERT_TRUE(first.opened) << first.err;
    EXPECT_EQ(first.err, "");
    ASSERT_EQ(first.records.size(), 2u);
    EXPECT_EQ(record_id(first.records[1]), "OHM02");
    ASSERT_TRUE(first.pool);
    ASSERT_TRUE(first.index);

    Opened second;
    open_files(dir, "pool", second);
    EXPECT_FALSE(second.opened);
    EXPECT_EQ(second.status, study_exit::kIndexUnusable);
    EXPECT_EQ(second.err, index_in_use_message(dir.file("pool.idx")));

    first.index.reset();
    Opened third;
    open_files(dir, "pool", third);
    EXPECT_TRUE(third.opened) << third.err;
}

}  // namespace
