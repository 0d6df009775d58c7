#include "index/record.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

void put16(unsigned char* out, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    out[0] = static_cast<unsigned char>(bits & 0xFF);
    out[1] = static_cast<unsigned char>(bits >> 8);
}

void put32(unsigned char* out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>((bits >> (8 * i)) & 0xFF);
}

std::int16_t get16(const unsigned char* in) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(in[0] | (in[1] << 8)));
}

std::int32_t get32(const unsigned char* in) {
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | in[i];
    return static_cast<std::int32_t>(bits);
}

}  // namespace

void encode_record(const IndexRecord& record, unsigned char* out) {
    std::memcpy(out, record.question_id.data(), kIdBytes);
    out[11] = static_cast<unsigned char>(record.answer_letter);
    put32(out + 12, record.text_offset);
    put16(out + 16, record.text_bytes);
    put16(out + 18, record.times_answered);
    put16(out + 20, record.times_correct);
    put16(out + 22, record.correct_in_row);
}

void encode_records(std::span<const IndexRecord> records, unsigned char* out) {
    for (const IndexRecord& record : records) {
        encode_record(record, out);
        out += kRecordBytes;
    }
}

RecordBytes encode_record(const IndexRecord& record) {
    RecordBytes bytes{};
    encode_record(record, bytes.data());
    return bytes;
}

void decode_record(const unsigned char* in, IndexRecord& record) {
    std::memcpy(record.question_id.data(), in, kIdBytes);
    record.answer_letter = static_cast<char>(in[11]);
    record.text_offset = get32(in + 12);
    record.text_bytes = get16(in + 16);
    record.times_answered = get16(in + 18);
    record.times_correct = get16(in + 20);
    record.correct_in_row = get16(in + 22);
}

IndexRecord decode_record(const unsigned char* in) {
    IndexRecord record;
    decode_record(in, record);
    return record;
}

std::string_view record_id_view(const IndexRecord& record) {
    const auto& field = record.question_id;
    const auto end = std::find(field.begin(), field.end(), '\0');
    return {field.data(), static_cast<std::size_t>(end - field.begin())};
}

std::string record_id(const IndexRecord& record) { return std::string(record_id_view(record)); }

void set_record_id(IndexRecord& record, std::string_view id) {
    record.question_id.fill('\0');
    std::memcpy(record.question_id.data(), id.data(), std::min(id.size(), kMaxIdLength));
}

void decode_records(const unsigned char* in, std::size_t count, IndexRecord* out) {
    for (std::size_t i = 0; i < count; ++i) decode_record(in + i * kRecordBytes, out[i]);
}

bool is_indexer_record(const IndexRecord& record) {
    // Checked in place: a string of each ID costs as much as the rest on a large index.
    const auto& id = record.question_id;
    if (id[0] == '\0' || id[kMaxIdLength] != '\0') return false;
    const auto padding = std::find(id.begin(), id.end(), '\0');
    if (!std::all_of(padding, id.end(), [](char c) { return c == '\0'; })) return false;
    return record.text_offset >= 0 && record.text_bytes > 0;
}

void count_answer(IndexRecord& record, bool right) {
    const auto increment = [](std::int16_t& counter) {
        if (counter < INT16_MAX) counter = static_cast<std::int16_t>(counter + 1);
    };
    increment(record.times_answered);
    if (right) {
        increment(record.times_correct);
        increment(record.correct_in_row);
    } else {
        record.correct_in_row = 0;
    }
}
