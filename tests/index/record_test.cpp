#include "index/record.h"

#include <gtest/gtest.h>

namespace {

RecordBytes hex(std::initializer_list<int> values) {
    RecordBytes bytes{};
    std::size_t i = 0;
    for (int v : values) bytes.at(i++) = static_cast<unsigned char>(v);
    return bytes;
}

IndexRecord q001() {
    IndexRecord record;
    set_record_id(record, "Q001");
    record.answer_letter = 'B';
    record.text_offset = 8;
    record.text_bytes = 64;
    return record;
}

TEST(IndexRecord, EncodesAFreshMultipleChoiceRecord) {
    EXPECT_EQ(encode_record(q001()),
              hex({0x51, 0x30, 0x30, 0x31, 0, 0, 0, 0, 0, 0, 0, 0x42,
                   0x08, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(IndexRecord, CountersAfterARightAndThenAWrongAnswer) {
    IndexRecord record = q001();
    record.times_answered = 1;
    record.times_correct = 1;
    record.correct_in_row = 1;
    RecordBytes bytes = encode_record(record);
    EXPECT_EQ(RecordBytes(bytes), hex({0x51, 0x30, 0x30, 0x31, 0, 0, 0, 0, 0, 0, 0, 0x42,
                                       0x08, 0, 0, 0, 0x40, 0, 1, 0, 1, 0, 1, 0}));
    record.times_answered = 2;
    record.correct_in_row = 0;
    EXPECT_EQ(encode_record(record), hex({0x51, 0x30, 0x30, 0x31, 0, 0, 0, 0, 0, 0, 0, 0x42,
                                          0x08, 0, 0, 0, 0x40, 0, 2, 0, 1, 0, 0, 0}));
}

TEST(IndexRecord, DecodesSignedLittleEndianFields) {
    const RecordBytes bytes = hex({'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'Y',
                                   0x78, 0x56, 0x34, 0x92, 0xFF, 0x7F, 0x00, 0x80, 0xFF, 0xFF,
                                   0x34, 0x12});
    const IndexRecord record = decode_record(bytes.data());
    EXPECT_EQ(record.answer_letter, 'Y');
    EXPECT_EQ(record.text_offset, static_cast<std::int32_t>(0x92345678u));
    EXPECT_EQ(record.text_bytes, 32767);
    EXPECT_EQ(record.times_answered, -32768);
    EXPECT_EQ(record.times_correct, -1);
    EXPECT_EQ(record.correct_in_row, 0x1234);
    // An ID field without a NUL is read no further than its 11 bytes.
    EXPECT_EQ(record_id(record), "ABCDEFGHIJK");
    EXPECT_EQ(encode_record(record), bytes);
}

TEST(IndexRecord, IdsArePaddedWithNuls) {
    for (const std::string id : {"Q001", "  Q001", "0123456789"}) {
        IndexRecord record;
        set_record_id(record, id);
        const RecordBytes bytes = encode_record(record);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), id.size()), id);
        for (std::size_t i = id.size(); i < kIdBytes; ++i) EXPECT_EQ(bytes[i], 0) << id << " byte " << i;
        EXPECT_EQ(record_id(record), id);
    }
}

}  // namespace
