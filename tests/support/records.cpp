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
