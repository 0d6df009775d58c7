// The one way index records reach a file: indexer's new index, --keep-progress's
// replacement, the drill's and the exam's write-back of one record, and the rewrite of
// the whole index at their end all hand their records to an IndexWriter, which encodes
// them into a batch and hands the batch to the file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <span>
#include <string>

#include "files/file.h"
#include "files/replace_file.h"
#include "index/file.h"
#include "index/record.h"

class IndexWriter {
public:
    // The batch of a writer without room of its own. It is smaller than a stdio stream's
    // buffer (4 KiB or more), so that the stream passes its buffer on to the file at the
    // same records as it would for records written one at a time, and a write that fails
    // is reported with the same question; one fwrite per record would cost about a
    // tenth of indexer's time.
    static constexpr std::size_t kBatchRecords = 170;  // 4080 bytes

    // Records written to `stream` from its position on.
    explicit IndexWriter(std::FILE* stream);
    // The same through `room` (whole records' bytes), so that all the records of a
    // rewrite go in one write.
    IndexWriter(std::FILE* stream, std::span<unsigned char> room);
    // Records written to the new file of `replacement` through `room`.
    IndexWriter(FileReplacement& replacement, std::span<unsigned char> room);
    IndexWriter(const IndexWriter&) = delete;
    IndexWriter& operator=(const IndexWriter&) = delete;

    // Adds records to the batch; a full batch is handed on. False when the file did not
    // take a batch, with record_write_error_message in `*err` (when given) naming the
    // first record it did not take; into a replacement, whose write tells no record from
    // another, the last record of the batch. The batch is empty after a failure.
    bool add(const IndexRecord& record, std::string* err);
    bool add(std::span<const IndexRecord> records, std::string* err);
    // Hands on what the batch holds, as add does a full one.
    bool flush(std::string* err);

    // The last record added: what a failure names that shows only after the records were
    // handed on (a buffered write, a sync).
    const IndexRecord& last_record() const { return last_; }

private:
    bool hand_on(std::string* err);

    std::FILE* stream_ = nullptr;
    FileReplacement* replacement_ = nullptr;
    std::array<unsigned char, kBatchRecords * kRecordBytes> own_room_{};
    std::span<unsigned char> room_;
    std::size_t batched_ = 0;  // records in the batch
    IndexRecord last_;
};

// The report of a record that was not written: "Error 32 writing question `ID'\n", 0 in
// place of 32 when the system reported no error.
std::string record_write_error_message(bool error_indicator, const IndexRecord& record);

// Ends a new index written through `writer` into `stream`: hands on the last batch,
// flushes and closes the stream, which is closed whatever happens. A write that fails
// only at the flush is reported as a record write that failed, naming the last record.
bool finish_new_index(std::FILE* stream, IndexWriter& writer, std::string* err);

// Writes `record` at record place `position` of the index file `stream` and through to
// the disk, so that a graded answer survives whatever happens next. False when any step
// failed.
bool write_record_at(std::FILE* stream, std::size_t position, const IndexRecord& record);

// Writes every record from the start of the file in one write, then flushes, syncs and
// closes `stream`. Trailing bytes after the records are left as they are. False when a
// write, the flush, the sync or the close failed; the stream is closed either way.
bool rewrite_index_file(File& stream, IndexRecords& records);
