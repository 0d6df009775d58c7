#include "index/record.h"

#include <gtest/gtest.h>

#include "tests/support/records.h"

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

TEST(IndexRecord, CountersStopAtTheMostTheyHold) {
    struct Case {
        int answered, correct, in_row;
        bool right;
        int answered_after, correct_after, in_row_after;
    };
    const Case cases[] = {
        {32767, 32767, 32767, true, 32767, 32767, 32767},
        {32767, 32766, 32766, true, 32767, 32767, 32767},
        {32766, 32766, 100, true, 32767, 32767, 101},
        {32767, 32767, 32767, false, 32767, 32767, 0},
    };
    for (const Case& c : cases) {
        IndexRecord record = record_with("OHM01", c.answered, c.correct, c.in_row);
        count_answer(record, c.right);
        EXPECT_EQ(record.times_answered, c.answered_after) << c.answered;
        EXPECT_EQ(record.times_correct, c.correct_after) << c.correct;
        EXPECT_EQ(record.correct_in_row, c.in_row_after) << c.in_row;
    }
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

TEST(IndexRecord, WhatIndexerWritesIsWellFormedAndNothingElse) {
    const IndexRecord good = q001();
    ASSERT_TRUE(is_indexer_record(good));
    const struct {
        const char* what;
        void (*spoil)(IndexRecord&);
    } cases[] = {
        {"an empty ID", [](IndexRecord& r) { r.question_id.fill('\0'); }},
        {"an ID of 11 bytes", [](IndexRecord& r) { r.question_id.fill('X'); }},
        {"a byte after the ID's NUL", [](IndexRecord& r) { r.question_id[7] = 'Z'; }},
        {"a negative text offset", [](IndexRecord& r) { r.text_offset = -1; }},
        {"no text", [](IndexRecord& r) { r.text_bytes = 0; }},
        {"a negative text length", [](IndexRecord& r) { r.text_bytes = -5; }},
    };
    for (const auto& c : cases) {
        IndexRecord record = good;
        c.spoil(record);
        EXPECT_FALSE(is_indexer_record(record)) << c.what;
    }
    IndexRecord longest = good;
    set_record_id(longest, "0123456789");
    EXPECT_TRUE(is_indexer_record(longest));
}

TEST(IndexRecord, TheSameQuestionWhateverItsCounters) {
    const IndexRecord a = q001();
    IndexRecord drilled = a;
    drilled.times_answered = 7;
    drilled.times_correct = 3;
    drilled.correct_in_row = 1;
    EXPECT_TRUE(same_question(a, drilled));
    EXPECT_TRUE(id_words(a) == id_words(drilled));
    const struct {
        const char* what;
        void (*change)(IndexRecord&);
    } cases[] = {
        {"another letter", [](IndexRecord& r) { r.answer_letter = 'C'; }},
        {"another place", [](IndexRecord& r) { r.text_offset = 9; }},
        {"another length", [](IndexRecord& r) { r.text_bytes = 63; }},
        {"another ID", [](IndexRecord& r) { set_record_id(r, "Q002"); }},
        // Bytes after the ID's NUL count too: the field is compared whole.
        {"a stray byte in the padding", [](IndexRecord& r) { r.question_id[10] = 'x'; }},
    };
    for (const auto& c : cases) {
        IndexRecord other = a;
        c.change(other);
        EXPECT_FALSE(same_question(a, other)) << c.what;
    }
    IndexRecord first_byte = a, last_byte = a;
    first_byte.question_id[0] = 'R';
    last_byte.question_id[10] = 'x';
    EXPECT_FALSE(id_words(a) == id_words(first_byte));
    EXPECT_FALSE(id_words(a) == id_words(last_byte));
}

}  // namespace
