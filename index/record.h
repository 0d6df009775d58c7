// The index file's record: one per question, 24 bytes, little-endian, no gaps. This is
// the one place that knows the record's bytes and what a well-formed record holds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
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
// Encodes the records one after the other at `out`, which has room for all of them.
void encode_records(std::span<const IndexRecord> records, unsigned char* out);

// Reads 24 bytes at `in` as a record.
IndexRecord decode_record(const unsigned char* in);
// The same into `record` in place: a loop over many records is then spared copying each
// one out of a temporary that was written a field at a time, which stalls the loads.
void decode_record(const unsigned char* in, IndexRecord& record);

// Decodes `count` records that stand one after the other at `in` into `out`.
void decode_records(const unsigned char* in, std::size_t count, IndexRecord* out);

// Whether a file of `bytes` bytes holds whole records only, nothing after the last one.
inline bool holds_whole_records(std::int64_t bytes) { return bytes % static_cast<std::int64_t>(kRecordBytes) == 0; }

// The ID as text: the bytes up to the first NUL, never more than the field's 11 bytes
// (a file may hold an ID field without a NUL). The view is the same bytes without a copy.
std::string_view record_id_view(const IndexRecord& record);
std::string record_id(const IndexRecord& record);

// Sets the ID field: the first bytes of `id` (at most 10), NUL-padded to 11.
void set_record_id(IndexRecord& record, std::string_view id);

// The ID field as two 64-bit words that overlap: two records have the same field exactly
// when they have the same words. Two loads to hash an ID and two compares to match one,
// where a call of memcmp costs more than the rest of a lookup.
struct IdWords {
    std::uint64_t head, tail;
    bool operator==(const IdWords&) const = default;
};
// Inline, as the lookups that use it run once per record of the largest index.
inline IdWords id_words(const IndexRecord& record) {
    const auto& id = record.question_id;
    static_assert(sizeof id > 8 && sizeof id <= 16);
    IdWords words;
    std::memcpy(&words.head, id.data(), 8);
    std::memcpy(&words.tail, id.data() + sizeof id - 8, 8);
    return words;
}

// Whether two records describe the same question at the same place: the same ID field,
// answer letter, text offset and length. The counters do not count.
inline bool same_question(const IndexRecord& a, const IndexRecord& b) {
    return a.question_id == b.question_id && a.answer_letter == b.answer_letter && a.text_offset == b.text_offset &&
           a.text_bytes == b.text_bytes;
}

// Whether `record` is one that indexer writes: an ID of 1 to 10 bytes followed by NULs
// up to the field's end, and a text of at least one byte at a place in the pool.
bool is_indexer_record(const IndexRecord& record);

// A question stays open, to be asked again, until its run of right answers reaches the
// cutoff; then it is closed.
inline bool is_open(const IndexRecord& record, std::int16_t cutoff) { return record.correct_in_row < cutoff; }

// A graded answer in the record's three counters, as the drill and the practice exam
// both count it: a right answer adds one to each, a wrong one counts the answer and
// starts the run of right answers again. A counter at 32767, the most it can hold, stays
// there.
void count_answer(IndexRecord& record, bool right);
