#include "indexer/index_writer.h"

#include "text/message_text.h"
#include "indexer/exit_status.h"

std::string write_error_message(bool error_indicator, const IndexRecord& record) {
    // 32 is the number the stream's error flag has always been reported with.
    return "Error " + std::to_string(error_indicator ? 32 : 0) + " writing question `" +
           message_text(record_id(record)) + "'\n";
}

namespace {

void report_write_error(std::FILE* errors, bool error_indicator, const IndexRecord& record) {
    std::fputs(write_error_message(error_indicator, record).c_str(), errors);
}

}  // namespace

int finish_index(std::FILE* index_stream, const IndexRecord& last_record, std::FILE* errors) {
    const bool flushed = std::fflush(index_stream) == 0;
    const bool error_indicator = std::ferror(index_stream) != 0;
    const bool closed = std::fclose(index_stream) == 0;
    if (flushed && !error_indicator && closed) return kStatusDone;
    report_write_error(errors, error_indicator, last_record);
    return kStatusWriteFailed;
}

int IndexWriter::take(const IndexRecord& record) {
    last_record = record;
    encode_record(record, batch.data() + batched * kRecordBytes);
    if (++batched < kBatchRecords) return kStatusDone;
    return write_batch();
}

// After a failed write the batch is empty, and the scan has stopped.
int IndexWriter::finish() { return write_batch(); }

int IndexWriter::write_batch() {
    const std::size_t bytes = batched * kRecordBytes;
    const std::size_t written = std::fwrite(batch.data(), 1, bytes, index_stream);
    batched = 0;
    if (written == bytes) return kStatusDone;
    // The stream took the bytes before the record whose write failed, as it would have
    // taken them a record at a time.
    report_write_error(errors, std::ferror(index_stream) != 0,
                       decode_record(batch.data() + written / kRecordBytes * kRecordBytes));
    return kStatusWriteFailed;
}
