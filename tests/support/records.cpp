#include "tests/support/records.h"

#include "tests/support/temp_dir.h"

std::vector<IndexRecord> records_of(const std::string& bytes) {
    std::vector<IndexRecord> records(bytes.size() / kRecordBytes);
    decode_records(reinterpret_cast<const unsigned char*>(bytes.data()), records.size(), records.data());
    return records;
}

std::vector<IndexRecord> read_records(const std::string& index_path) { return records_of(read_file(index_path)); }

std::string index_bytes(const std::vector<IndexRecord>& records) {
    std::string bytes;
    for (const auto& record : records) {
        const RecordBytes encoded = encode_record(record);
        bytes.append(reinterpret_cast<const char*>(encoded.data()), encoded.size());
    }
    return bytes;
}

IndexRecord record_with(const std::string& id, int answered, int correct, int in_row) {
    IndexRecord r;
    set_record_id(r, id);
    r.times_answered = static_cast<std::int16_t>(answered);
    r.times_correct = static_cast<std::int16_t>(correct);
    r.correct_in_row = static_cast<std::int16_t>(in_row);
    return r;
}
