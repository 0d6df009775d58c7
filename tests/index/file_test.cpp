// Loading, updating and rewriting index files, on real files.
#include "index/file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/same_file.h"
#include "tests/support/records.h"
#include "tests/support/temp_dir.h"

namespace {

std::vector<IndexRecord> two_records() {
    IndexRecord first, second;
    set_record_id(first, "OHM01");
    first.answer_letter = 'C';
    first.times_answered = 3;
    set_record_id(second, "SAFE02");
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
            ASSERT_EQ(load_index_file(name, access, stream, records, &err), IndexLoad::loaded) << err;
            EXPECT_EQ(err, "");
            ASSERT_EQ(records.size(), 2u);
            EXPECT_EQ(record_id(records[0]), "OHM01");
            EXPECT_EQ(records[0].answer_letter, 'C');
            EXPECT_EQ(records[0].times_answered, 3);
            EXPECT_EQ(record_id(records[1]), "SAFE02");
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
        IndexLoad load;
        std::string message;  // after the file's path
        std::size_t records;
    };
    const Case cases[] = {
        {"empty.idx", IndexAccess::update, IndexLoad::loaded, "", 0},
        {"most.idx", IndexAccess::read_only, IndexLoad::loaded, "", 32767},
        {"missing.idx", IndexAccess::update, IndexLoad::unusable, ": No such file or directory\n", 0},
        {"missing.idx", IndexAccess::read_only, IndexLoad::unusable, ": No such file or directory\n", 0},
        {"folder.idx", IndexAccess::update, IndexLoad::unusable, ": Is a directory\n", 0},
        {"folder.idx", IndexAccess::read_only, IndexLoad::unusable, ": Is a directory\n", 0},
        {"fifo.idx", IndexAccess::update, IndexLoad::unusable, ": Illegal seek\n", 0},
        {"fifo.idx", IndexAccess::read_only, IndexLoad::unusable, ": Illegal seek\n", 0},
        {"huge.idx", IndexAccess::read_only, IndexLoad::unusable, "Too many questions in index file `", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string name = dir.file(c.file);
        File stream;
        IndexRecords records;
        std::string err;
        EXPECT_EQ(load_index_file(name, c.access, stream, records, &err), c.load);
        EXPECT_EQ(records.size(), c.records);
        if (c.load == IndexLoad::loaded) {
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
    ASSERT_EQ(load_index_file(name, IndexAccess::update, drill, records, &err), IndexLoad::loaded);

    File second;
    EXPECT_EQ(load_index_file(name, IndexAccess::update, second, records, &err), IndexLoad::unusable);
    EXPECT_EQ(err, "Index file `" + name + "' is in use by another drill\n");
    // A report only reads: it is not held up.
    err.clear();
    EXPECT_EQ(load_index_file(name, IndexAccess::read_only, second, records, &err), IndexLoad::loaded) << err;
    // The lock goes with the file that held it.
    drill.reset();
    EXPECT_EQ(load_index_file(name, IndexAccess::update, second, records, &err), IndexLoad::loaded) << err;
}

TEST(StillNamed, AFileReplacedByARenameIsNoLongerTheOneItsNameNames) {
    // A drill that opened an index just before indexer --keep-progress renamed the new
    // one into place must not go on with the old file; load_index_file opens the name again.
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

TEST(IndexLock, NamesIndexerAsTheHolderWhenIndexerSetItsMark) {
    TempDir dir;
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "indexer's" : "a drill's");
        const std::string name = dir.file(marked ? "marked.idx" : "plain.idx");
        ASSERT_TRUE(write_file(name, index_bytes(two_records())));
        const int holder = open(name.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(holder, 0);
        if (marked) EXPECT_TRUE(mark_index_for_indexer(holder));
        std::string err;
        ASSERT_EQ(lock_index(holder, name, &err), IndexLock::taken) << err;
        // Another open of the same file, read only as poolconv's is.
        const int other = open(name.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(other, 0);
        EXPECT_EQ(lock_index(other, name, &err), IndexLock::in_use);
        EXPECT_EQ(err, "Index file `" + name + "' is in use by another " + (marked ? "indexer" : "drill") + "\n");
        // The mark goes with the holder's file: closed, the index is free for anyone.
        close(holder);
        EXPECT_EQ(lock_index(other, name, &err), IndexLock::taken) << err;
        close(other);
    }
}

}  // namespace
