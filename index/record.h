// The index file's record: one per question, 24 bytes, little-endian, no gaps.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A question ID is 1 to this many bytes.
inline constexpr std::size_t kMaxIdLength = 10;
// A question's text is shorter than 32768 bytes: its length is a signed 16-bit number.
inline constexpr long kMaxTextBytes = 32767;
// A pool holds at most this many questions: every program counts records in 16 bits.
inline constexpr long kMaxQuestions = 32767;

inline constexpr std::size_t kRecordBytes = 24;
inline constexpr std::size_t kIdBytes = kMaxIdLength + 1;  // the ID field, NUL-padded
// One record per question; the count is a signed 16-bit number wherever it is held.
inline constexpr long kMaxRecords = kMaxQuestions;

struct IndexRecord {
    std::array<char, kIdBytes> question_id{};  // 1 to 10 bytes, then NULs
    char answer_letter = 0;
    std::int32_t text_offset = 0;
    std::int16_t text_bytes = 0;
    std::int16_t times_answered = 0;
    std::int16_t times_correct = 0;
    std::int16_t correct_in_row = 0;
};

using RecordBytes = std::array<unsigned char, kRecordBytes>;

// The record's bytes as they stand in the file, whatever the host's layout or byte order.
RecordBytes encode_record(const IndexRecord& record);
void encode_record(const IndexRecord& record, unsigned char* out);

// Reads 24 bytes at `in` as a record.
IndexRecord decode_record(const unsigned char* in);
// The same into `record` in place: a loop over many records is then spared copying each
// one out of a temporary that was written a field at a time, which stalls the loads.
void decode_record(const unsigned char* in, IndexRecord& record);

// Decodes `count` records that stand one after the other at `in` into `out`.
void decode_records(const unsigned char* in, std::size_t count, IndexRecord* out);

// The ID as text: the bytes up to the first NUL, never more than the field's 11 bytes
// (a file may hold an ID field without a NUL).
std::string record_id(const IndexRecord& record);

// Sets the ID field: the first bytes of `id` (at most 10), NUL-padded to 11.
void set_record_id(IndexRecord& record, std::string_view id);

// A graded answer in the record's three counters, as the drill and the practice exam
// both count it: a right answer adds one to each, a wrong one counts the answer and
// starts the run of right answers again. The counters wrap as 16-bit numbers.
void count_answer(IndexRecord& record, bool right);
