#include "index/writer.h"

#include <unistd.h>

#include "text/fail.h"
#include "text/message_text.h"

IndexWriter::IndexWriter(std::FILE* stream) : stream_(stream), room_(own_room_) {}

IndexWriter::IndexWriter(std::FILE* stream, std::span<unsigned char> room) : stream_(stream), room_(room) {}

IndexWriter::IndexWriter(FileReplacement& replacement, std::span<unsigned char> room)
    : replacement_(&replacement), room_(room) {}

bool IndexWriter::add(const IndexRecord& record, std::string* err) {
    last_ = record;
    encode_record(record, room_.data() + batched_ * kRecordBytes);
    if (++batched_ * kRecordBytes < room_.size()) return true;
    return hand_on(err);
}

bool IndexWriter::add(std::span<const IndexRecord> records, std::string* err) {
    for (const IndexRecord& record : records)
        if (!add(record, err)) return false;
    return true;
}

bool IndexWriter::flush(std::string* err) { return batched_ == 0 || hand_on(err); }

bool IndexWriter::hand_on(std::string* err) {
    const std::size_t bytes = batched_ * kRecordBytes;
    batched_ = 0;
    if (replacement_ != nullptr) {
        if (write_replacement(*replacement_, {reinterpret_cast<const char*>(room_.data()), bytes}, nullptr))
            return true;
        return fail(err, record_write_error_message(true, decode_record(room_.data() + bytes - kRecordBytes)));
    }
    const std::size_t written = std::fwrite(room_.data(), 1, bytes, stream_);
    if (written == bytes) return true;
    // The stream took the bytes before the record whose write failed, as it would have
    // taken them a record at a time.
    const std::size_t failed = written / kRecordBytes * kRecordBytes;
    return fail(err, record_write_error_message(std::ferror(stream_) != 0, decode_record(room_.data() + failed)));
}

std::string record_write_error_message(bool error_indicator, const IndexRecord& record) {
    // A set error flag is reported as error 32, a clear one as 0.
    return "Error " + std::to_string(error_indicator ? 32 : 0) + " writing question " +
           quoted_name(record_id(record)) + "\n";
}

bool finish_new_index(std::FILE* stream, IndexWriter& writer, std::string* err) {
    if (!writer.flush(err)) {
        std::fclose(stream);
        return false;
    }
    const bool flushed = std::fflush(stream) == 0;
    const bool error_indicator = std::ferror(stream) != 0;
    const bool closed = std::fclose(stream) == 0;
    if (flushed && !error_indicator && closed) return true;
    return fail(err, record_write_error_message(error_indicator, writer.last_record()));
}

bool write_record_at(std::FILE* stream, std::size_t position, const IndexRecord& record) {
    const auto offset = static_cast<std::int32_t>(position * kRecordBytes);
    if (std::fseek(stream, offset, SEEK_SET) != 0) return false;
    std::array<unsigned char, kRecordBytes> room;
    IndexWriter writer(stream, room);
    // Through the buffer and onto the disk now, so a failure shows at once.
    return writer.add(record, nullptr) && std::fflush(stream) == 0 && fdatasync(fileno(stream)) == 0;
}

bool rewrite_index_file(File& stream, IndexRecords& records) {
    std::FILE* file = stream.get();
    // A failed move to the start is not reported by itself: only the write of the
    // records, the flush, the sync and the close are.
    std::fseek(file, 0, SEEK_SET);
    IndexWriter writer(file, records.bytes());
    bool written = writer.add(records, nullptr) && writer.flush(nullptr);
    written = std::fflush(file) == 0 && written;
    written = fdatasync(fileno(file)) == 0 && written;
    written = std::fclose(stream.release()) == 0 && written;
    return written;
}
