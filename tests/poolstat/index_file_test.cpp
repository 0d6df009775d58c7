/*
 * Writes two encoded index records into memory and reads them back through read_records, using
 * fmemopen in place of a file on disk. The string stays alive until fclose because the stream
 * reads straight from its storage.
 */
#include "poolstat/index_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string two_records() {
    IndexRecord first, second;
    set_record_id(first, "T5A01");
    first.times_answered = 3;
    set_record_id(second, "T5B02");
    // A negative run shows that the sign survives encoding and decoding.
    second.correct_in_row = -2;
    const RecordBytes a = encode_record(first), b = encode_record(second);
    return std::string(a.begin(), a.end()) + std::string(b.begin(), b.end());
}

TEST(ReadRecords, DecodesEveryRecordOfOneBlock) {
    std::string bytes = two_records();
    std::FILE* file = fmemopen(bytes.data(), bytes.size(), "rb");
    ASSERT_NE(file, nullptr);
    std::vector<IndexRecord> records;
    EXPECT_TRUE(read_records(file, 2, records));
    std::fclose(file);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(record_id(records[0]), "T5A01");
    EXPECT_EQ(records[0].times_answered, 3);
    EXPECT_EQ(record_id(records[1]), "T5B02");
    EXPECT_EQ(records[1].correct_in_row, -2);
}

TEST(ReadRecords, FailsWhenFewerRecordsArrive) {
    // The file shrank between taking its size and reading it.
    std::string bytes = two_records();
    // One byte short: the first record is whole and the second is not. The call must then fail and
    // leave the vector empty, without handing over the first record.
    std::FILE* file = fmemopen(bytes.data(), bytes.size() - 1, "rb");
    ASSERT_NE(file, nullptr);
    std::vector<IndexRecord> records;
    EXPECT_FALSE(read_records(file, 2, records));
    std::fclose(file);
    EXPECT_TRUE(records.empty());
}

}  // namespace
