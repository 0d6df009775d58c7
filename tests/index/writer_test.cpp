// The one writer of index records: its batches, its two kinds of file, and the writes
// of one record and of the whole index, on real files.
#include "index/writer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <optional>
#include <vector>

#include "tests/support/records.h"
#include "tests/support/streams.h"
#include "tests/support/temp_dir.h"

namespace {

// Records told apart by their ID, place and counters.
std::vector<IndexRecord> numbered_records(int count) {
    std::vector<IndexRecord> records;
    for (int i = 0; i < count; ++i) {
        records.push_back(record_with("SAFE" + std::to_string(i), i, i / 2, -i));
        records.back().text_offset = i * 100;
    }
    return records;
}

std::vector<IndexRecord> two_records() { return numbered_records(2); }

TEST(IndexWriter, HandsOnEveryRecordInOrderWhateverTheRoom) {
    for (const int count : {0, 1, 2, 5, 169, 170, 171, 400}) {
        const std::vector<IndexRecord> records = numbered_records(count);
        for (const std::size_t room_records : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{7}}) {
            SCOPED_TRACE(std::to_string(count) + " records, room for " +
                         (room_records == 0 ? "a batch of the writer's own" : std::to_string(room_records)));
            OutputStream out;
            std::vector<unsigned char> room(room_records * kRecordBytes);
            std::optional<IndexWriter> writer;
            if (room_records == 0) writer.emplace(out.get());
            else writer.emplace(out.get(), room);
            std::string err;
            // One at a time, then the same again all at once.
            for (const IndexRecord& record : records) ASSERT_TRUE(writer->add(record, &err)) << err;
            ASSERT_TRUE(writer->add(records, &err)) << err;
            ASSERT_TRUE(writer->flush(&err)) << err;
            EXPECT_EQ(out.bytes(), index_bytes(records) + index_bytes(records));
            if (count > 0) {
                EXPECT_EQ(record_id(writer->last_record()), record_id(records.back()));
            }
        }
    }
}

TEST(IndexWriter, IntoAReplacementTheNewFileGetsTheRecordsAndAFailureNamesTheBatchsLast) {
    TempDir dir;
    const std::vector<IndexRecord> records = numbered_records(3);
    std::vector<unsigned char> room(records.size() * kRecordBytes);
    {
        FileReplacement replacement;
        std::string err;
        ASSERT_TRUE(begin_replacement(dir.file("pool.idx"), replacement, &err)) << err;
        IndexWriter writer(replacement, room);
        ASSERT_TRUE(writer.add(records, &err) && writer.flush(&err)) << err;
        ASSERT_TRUE(commit_replacement(replacement, &err)) << err;
    }
    EXPECT_EQ(read_file(dir.file("pool.idx")), index_bytes(records));

    // A file whose every write fails, as a full disk's does.
    FileReplacement full;
    full.fd = open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full.fd, 0);
    IndexWriter writer(full, room);
    std::string err;
    EXPECT_FALSE(writer.add(records, &err));
    EXPECT_EQ(err, "Error 32 writing question `SAFE2'\n");
    EXPECT_TRUE(writer.flush(&err)) << "the failed batch is not handed on again";
}

TEST(IndexWriter, AStreamThatFailsAtTheFlushNamesTheLastRecord) {
    File full(std::fopen("/dev/full", "wb"));
    ASSERT_NE(full, nullptr);
    IndexWriter writer(full.get());
    std::string err;
    ASSERT_TRUE(writer.add(numbered_records(3), &err)) << err;
    EXPECT_FALSE(finish_new_index(full.release(), writer, &err));
    EXPECT_EQ(err, "Error 32 writing question `SAFE2'\n");
}

TEST(IndexUpdates, OneRecordInPlaceThenTheWholeFileWithItsTailKept) {
    TempDir dir;
    const std::string name = dir.file("pool.idx");
    ASSERT_TRUE(write_file(name, index_bytes(two_records()) + "xyz"));
    File stream;
    IndexRecords records;
    std::string err;
    ASSERT_EQ(load_index_file(name, IndexAccess::update, stream, records, &err), IndexLoad::loaded) << err;

    records[1].times_answered = 1;
    records[1].times_correct = 1;
    records[1].correct_in_row = 1;
    ASSERT_TRUE(write_record_at(stream.get(), 1, records[1]));
    std::vector<IndexRecord> want = two_records();
    want[1] = records[1];
    EXPECT_EQ(read_file(name), index_bytes(want) + "xyz");

    records[0].times_answered = 4;
    ASSERT_TRUE(rewrite_index_file(stream, records));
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
    EXPECT_FALSE(write_record_at(full.get(), 0, records[0]));
    EXPECT_FALSE(rewrite_index_file(full, records));
    EXPECT_EQ(full, nullptr);
}

}  // namespace
