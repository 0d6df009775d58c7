// Index records in tests, read and written through the product's own encoding.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "index/record.h"
#include "pool/scan.h"

// A record of `id` with these counters, the rest as a fresh record has it.
IndexRecord record_with(const std::string& id, int answered, int correct, int in_row);
// A fresh record of `id` whose answer letter is `letter`.
IndexRecord record_lettered(const std::string& id, char letter);

// A scan's sink that keeps every record it is handed, in order.
struct CollectedRecords final : QuestionSink {
    bool take(const IndexRecord& record, std::string*) override {
        records.push_back(record);
        return true;
    }
    std::vector<IndexRecord> records;
};

// The whole records of index bytes; bytes after the last whole record are ignored.
std::vector<IndexRecord> records_of(const std::string& bytes);
// The records of an index file.
std::vector<IndexRecord> read_records(const std::string& index_path);
// The records indexer's own scan gives for an open pool, read from its start: one per
// question, or those before a fault in the pool.
std::vector<IndexRecord> scanned_records(std::FILE* pool);
// The same for a pool of these bytes.
std::vector<IndexRecord> scanned_records(const std::string& pool_bytes);
// The bytes of an index file holding `records`.
std::string index_bytes(const std::vector<IndexRecord>& records);
