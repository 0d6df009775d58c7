// Loading, updating and rewriting index files, on real files.
#include "index/file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/records.h"
#include "tests/support/temp_dir.h"

namespace {

std::vector<IndexRecord> two_records() {
    IndexRecord first, second;
    set_record_id(first, "T5A01");
    first.answer_letter = 'C';
    first.times_answered = 3;
    set_record_id(second, "T5B02");
    second.correct_in_row = -2;
    return {first, second};
}

TEST(LoadIndex, ReadsTheWholeRecordsAndIgnoresTheBytesAfterThem) {
    TempDir dir;
    const std::string name = dir.file("pool.idx");
    for (IndexAccess access : {IndexAccess::update, IndexAccess::read_only}) {
        for (const std::string& tail : {std::string(), std::string("xyz")}) {
            ASSERT_TRUE(write_file(name, index_bytes(two_records()) + tail));
            File stream;
            IndexRecords records;
            std::string err;
            ASSERT_EQ(load_index(name, access, stream, records, &err), 0) << err;
            EXPECT_EQ(err, "");
            ASSERT_EQ(records.size(), 2u);
            EXPECT_EQ(record_id(records[0]), "T5A01");
            EXPECT_EQ(records[0].answer_letter, 'C');
            EXPECT_EQ(records[0].times_answered, 3);
            EXPECT_EQ(record_id(records[1]), "T5B02");
            EXPECT_EQ(records[1].correct_in_row, -2);
        }
    }
}

TEST(LoadIndex, RefusesWhatCannotServeWithTheMessageToShow) {
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("empty.idx"), ""));
    ASSERT_EQ(mkdir(dir.file("folder.idx").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(dir.file("fifo.idx").c_str(), 0600), 0);
    ASSERT_TRUE(write_file(dir.file("huge.idx"), ""));
    ASSERT_EQ(truncate(dir.file("huge.idx").c_str(), 32768 * 24), 0);
    ASSERT_TRUE(write_file(dir.file("most.idx"), ""));
    ASSERT_EQ(truncate(dir.file("most.idx").c_str(), 32767 * 24 + 23), 0);
    struct Case {
        const char* file;
        IndexAccess access;
        int status;
        std::string message;  // after the file's path
        std::size_t records;
    };
    const Case cases[] = {
        {"empty.idx", IndexAccess::update, 0, "", 0},
        {"most.idx", IndexAccess::read_only, 0, "", 32767},
        {"missing.idx", IndexAccess::update, 3, ": No such file or directory\n", 0},
        {"missing.idx", IndexAccess::read_only, 3, ": No such file or directory\n", 0},
        {"folder.idx", IndexAccess::update, 3, ": Is a directory\n", 0},
        {"folder.idx", IndexAccess::read_only, 3, ": Is a directory\n", 0},
        {"fifo.idx", IndexAccess::update, 3, ": Illegal seek\n", 0},
        {"fifo.idx", IndexAccess::read_only, 3, ": Illegal seek\n", 0},
        {"huge.idx", IndexAccess::read_only, 3, "Too many questions in index file `", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string name = dir.file(c.file);
        File stream;
        IndexRecords records;
        std::string err;
        EXPECT_EQ(load_index(name, c.access, stream, records, &err), c.status);
        EXPECT_EQ(records.size(), c.records);
        if (c.status == 0) {
            EXPECT_EQ(err, "");
        } else if (c.message[0] == ':') {
            EXPECT_EQ(err, name + c.message);
        } else {
            EXPECT_EQ(err, c.message + name + "'\n");
        }
    }
}

TEST(LoadIndex, AnIndexHeldForUpdateIsRefusedToAnyOtherUpdater) {
    TempDir dir;
    const std::string name = dir.file("pool.idx");
    ASSERT_TRUE(write_file(name, index_bytes(two_records())));
    File drill;
    IndexRecords records;
    std::string err;
    ASSERT_EQ(load_index(name, IndexAccess::update, drill, records, &err), 0);

    File second;
    EXPECT_EQ(load_index(name, IndexAccess::update, second, records, &err), 3);
    EXPECT_EQ(err, "Index file `" + name + "' is in use by another drill\n");
    // A report only reads: it is not held up.
    err.clear();
    EXPECT_EQ(load_index(name, IndexAccess::read_only, second, records, &err), 0) << err;
    // The lock goes with the file that held it.
    drill.reset();
    EXPECT_EQ(load_index(name, IndexAccess::update, second, records, &err), 0) << err;
}

TEST(StillNamed, AFileReplacedByARenameIsNoLongerTheOneItsNameNames) {
    // A drill that opened an index just before indexer --keep-progress renamed the new
    // one into place must not go on with the old file; load_index opens the name again.
    TempDir dir;
    const std::string name = dir.file("pool.idx");
    ASSERT_TRUE(write_file(name, "old"));
    File opened(std::fopen(name.c_str(), "rb"));
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(still_named(fileno(opened.get()), name));
    ASSERT_TRUE(write_file(dir.file(".pool.idx.new"), "new"));
    ASSERT_EQ(std::rename(dir.file(".pool.idx.new").c_str(), name.c_str()), 0);
    EXPECT_FALSE(still_named(fileno(opened.get()), name));
    ASSERT_EQ(std::remove(name.c_str()), 0);
    EXPECT_FALSE(still_named(fileno(opened.get()), name));
}

TEST(IndexUpdates, OneRecordInPlaceThenTheWholeFileWithItsTailKept) {
    TempDir dir;
    const std::string name = dir.file("pool.idx");
    ASSERT_TRUE(write_file(name, index_bytes(two_records()) + "xyz"));
    File stream;
    IndexRecords records;
    std::string err;
    ASSERT_EQ(load_index(name, IndexAccess::update, stream, records, &err), 0);

    records[1].times_answered = 1;
    records[1].times_correct = 1;
    records[1].correct_in_row = 1;
    ASSERT_TRUE(write_back_record(stream.get(), 1, records[1]));
    std::vector<IndexRecord> want = two_records();
    want[1] = records[1];
    EXPECT_EQ(read_file(name), index_bytes(want) + "xyz");

    records[0].times_answered = 4;
    ASSERT_TRUE(rewrite_index(stream, records));
    EXPECT_EQ(stream, nullptr);
    want[0] = records[0];
    EXPECT_EQ(read_file(name), index_bytes(want) + "xyz");
}

TEST(IndexUpdates, AWriteThatNeverReachesTheDiskIsAFailure) {
    // /dev/full takes the bytes into the stream's buffer and refuses them at the flush.
    File full(std::fopen("/dev/full", "r+b"));
    ASSERT_NE(full, nullptr);
    IndexRecords records;
    ASSERT_TRUE(records.assign(two_records()));
    EXPECT_FALSE(write_back_record(full.get(), 0, records[0]));
    EXPECT_FALSE(rewrite_index(full, records));
    EXPECT_EQ(full, nullptr);
}

}  // namespace
