// Writes the index: one record per question, appended in pool order.
#pragma once

#include <cstdio>
#include <string>

#include "common/pool_scan.h"

// The report of an index that could not be written, naming the question whose record
// failed (or the last one): "Error 32 writing question `ID'", 0 in place of 32 when the
// system reported no error.
std::string write_error_message(bool error_indicator, const IndexRecord& record);

// Appends the record's 24 bytes. Returns kStatusDone or kStatusWriteFailed, reported on
// `errors` with the record's question.
int emit_record(std::FILE* index_stream, const IndexRecord& record, std::FILE* errors);

// Flushes and closes the index stream. A buffered write that fails only now is reported
// like a failed record write, naming `last_record`'s question. The stream is closed
// whatever happens. Returns kStatusDone or kStatusWriteFailed.
int finish_index(std::FILE* index_stream, const IndexRecord& last_record, std::FILE* errors);

// The scan's records into the index stream, keeping the last one for finish_index.
struct IndexWriter final : QuestionSink {
    IndexWriter(std::FILE* index_stream, std::FILE* errors) : index_stream(index_stream), errors(errors) {}
    int take(const IndexRecord& record) override;

    std::FILE* index_stream;
    std::FILE* errors;
    IndexRecord last_record;
};
