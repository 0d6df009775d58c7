// The pool scan: finds each question's header line and text and writes its record.
#pragma once

#include <cstdio>

#include "common/index_record.h"
#include "indexer/line_reader.h"

// Longest text a record can describe (`text_bytes` is a signed 16-bit number).
inline constexpr long kMaxTextBytes = 32767;

// Reads the pool to its end and appends one record per question to `index_stream`, in
// pool order. `record` is the working record: afterwards it holds the last question
// taken. Returns kStatusDone, or the status of the first failure, which has been
// reported on `errors`; the records of the questions before it have been handed on.
int scan_pool(LineReader& pool, std::FILE* index_stream, IndexRecord& record, std::FILE* errors);

// Appends the record's 24 bytes. Returns kStatusDone or kStatusWriteFailed (reported).
int emit_record(std::FILE* index_stream, const IndexRecord& record, std::FILE* errors);

// Flushes and closes the index stream. A buffered write that fails only now is reported
// like a failed record write, naming `last_record`'s question. The stream is closed
// whatever happens. Returns kStatusDone or kStatusWriteFailed.
int finish_index(std::FILE* index_stream, const IndexRecord& last_record, std::FILE* errors);
