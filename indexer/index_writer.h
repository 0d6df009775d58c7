// Writes the index: one record per question, appended in pool order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>

#include "pool/scan.h"

// The report of an index that could not be written, naming the question whose record
// failed (or the last one): "Error 32 writing question `ID'", 0 in place of 32 when the
// system reported no error.
std::string write_error_message(bool error_indicator, const IndexRecord& record);

// Flushes and closes the index stream. A buffered write that fails only now is reported
// like a failed record write, naming `last_record`'s question. The stream is closed
// whatever happens. Returns kStatusDone or kStatusWriteFailed.
int finish_index(std::FILE* index_stream, const IndexRecord& last_record, std::FILE* errors);

// The scan's records into the index stream, keeping the last one for finish_index. A
// failed write is reported on `errors` with the question whose record it was.
//
// Records are encoded into a batch and handed to the stream a batch at a time: one
// fwrite for each 24-byte record cost about a tenth of indexer's time. A batch smaller
// than the stream's buffer (4 KiB or more) leaves the stream's writes to the file as they
// were, and a write that fails is reported with the same question.
struct IndexWriter final : QuestionSink {
    IndexWriter(std::FILE* index_stream, std::FILE* errors) : index_stream(index_stream), errors(errors) {}
    int take(const IndexRecord& record) override;
    int finish() override;

    static constexpr std::size_t kBatchRecords = 170;  // 4080 bytes

    std::FILE* index_stream;
    std::FILE* errors;
    IndexRecord last_record;
    std::array<unsigned char, kBatchRecords * kRecordBytes> batch;
    std::size_t batched = 0;  // records in the batch

private:
    int write_batch();
};
