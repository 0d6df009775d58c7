#include "tests/support/records.h"

#include "pool/line_reader.h"
#include "pool/scan.h"
#include "tests/support/counters.h"
#include "tests/support/streams.h"
#include "tests/support/temp_dir.h"

std::vector<IndexRecord> scanned_records(std::FILE* pool) {
    std::rewind(pool);
    LineReader reader(pool);
    CollectedRecords sink;
    std::string ignored;
    scan_pool(reader, sink, &ignored);
    return sink.records;
}

std::vector<IndexRecord> scanned_records(const std::string& pool_bytes) {
    const InputStream input(pool_bytes);
    return scanned_records(input.get());
}

std::vector<IndexRecord> records_of(const std::string& bytes) {
    std::vector<IndexRecord> records(bytes.size() / kRecordBytes);
    decode_records(reinterpret_cast<const unsigned char*>(bytes.data()), records.size(), records.data());
    return records;
}

std::vector<IndexRecord> read_records(const std::string& index_path) { return records_of(read_file(index_path)); }

std::string index_bytes(const std::vector<IndexRecord>& records) {
    std::string bytes(records.size() * kRecordBytes, '\0');
    encode_records(records, reinterpret_cast<unsigned char*>(bytes.data()));
    return bytes;
}

IndexRecord record_lettered(const std::string& id, char letter) {
    IndexRecord r;
    set_record_id(r, id);
    r.answer_letter = letter;
    return r;
}

IndexRecord record_with(const std::string& id, int answered, int correct, int in_row) {
    IndexRecord r;
    set_record_id(r, id);
    set_counters(r, {answered, correct, in_row});
    return r;
}
