#include "indexer/indexing.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "cli/exit_status.h"
#include "files/file_error.h"
#include "files/same_file.h"
#include "index/writer.h"
#include "indexer/index_sink.h"
#include "indexer/scan_status.h"
#include "pool/line_reader.h"
#include "pool/scan.h"
#include "text/message_text.h"

namespace {

std::string same_file_message(const std::string& index_name, const std::string& pool_name) {
    return "Index file " + quoted_name(index_name) + " and pool " + quoted_name(pool_name) + " are the same file\n";
}

// The report of a pool that could not be read: "Error reading pool `name': reason\n".
std::string pool_read_error_message(const std::string& pool_name, int error) {
    return "Error reading pool " + quoted_name(pool_name) + ": " + std::strerror(error) + "\n";
}

// The scan into `sink`; a failed read gets its message here, where the pool's name is
// known.
bool scan(std::FILE* pool, const std::string& pool_name, QuestionSink& sink, std::string* warning,
          Failure* failure) {
    LineReader reader(pool);
    std::string err;
    const ScanEnd end = scan_pool(reader, sink, &err, warning);
    if (end == ScanEnd::done) return true;
    if (end == ScanEnd::read_error && reader.read_error != 0) err = pool_read_error_message(pool_name, reader.read_error);
    return fail(failure, indexer_status(end), err);
}

std::string not_an_index_message(const std::string& index_name) {
    return "File " + quoted_name(index_name) + " is not an index file; indexer leaves it alone\n";
}

// The records of the index about to be written anew. An empty file has none; any other
// must be whole records that indexer writes, and no more of them than an index holds.
bool read_index_to_reset(std::FILE* index, const std::string& index_name, IndexRecords& records, Failure* failure) {
    struct stat st;
    if (fstat(fileno(index), &st) != 0)
        return fail(failure, indexer_exit::kIndexUnusable, file_error_message(index_name, errno));
    if (st.st_size == 0) return true;
    if (!holds_whole_records(st.st_size) || st.st_size > kMaxRecords * static_cast<std::int64_t>(kRecordBytes))
        return fail(failure, indexer_exit::kIndexUnusable, not_an_index_message(index_name));
    std::string err;
    if (read_index_records(index, index_name, records, &err) != IndexLoad::loaded)
        return fail(failure, indexer_exit::kIndexUnusable, err);
    if (!look_like_index_records(records))
        return fail(failure, indexer_exit::kIndexUnusable, not_an_index_message(index_name));
    return true;
}

bool has_progress(const IndexRecord& record) {
    return record.times_answered != 0 || record.times_correct != 0 || record.correct_in_row != 0;
}

}  // namespace

bool open_pool(const std::string& pool_name, File& pool, Failure* failure) {
    pool.reset(std::fopen(pool_name.c_str(), "rb"));
    struct stat st;
    if (pool && fstat(fileno(pool.get()), &st) == 0 && S_ISDIR(st.st_mode)) {
        pool.reset();
        errno = EISDIR;
    }
    if (pool) return true;
    return fail(failure, indexer_exit::kPoolUnusable, file_error_message(pool_name, errno));
}

bool open_new_index(const std::string& index_name, const std::string& pool_name, std::FILE* pool, File& index,
                    long& reset, Failure* failure) {
    reset = 0;
    std::string err;
    if (!open_index_to_rewrite(index_name, true, index, &err)) return fail(failure, indexer_exit::kIndexUnusable, err);
    if (same_open_file(fileno(index.get()), fileno(pool)))
        return fail(failure, indexer_exit::kIndexUnusable, same_file_message(index_name, pool_name));
    IndexRecords old_records;
    if (!read_index_to_reset(index.get(), index_name, old_records, failure)) return false;
    reset = std::count_if(old_records.begin(), old_records.end(), has_progress);
    // The copy is in place, synced, before the index is emptied; a link that stands
    // where it goes is replaced, never written through.
    const std::span<unsigned char> old_bytes = old_records.bytes();
    if (reset > 0 && !replace_file(backup_name(index_name),
                                   {reinterpret_cast<const char*>(old_bytes.data()), old_bytes.size()}, &err,
                                   AtALink::replace_it))
        return fail(failure, indexer_exit::kIndexUnusable, err);
    if (ftruncate(fileno(index.get()), 0) != 0 || std::fseek(index.get(), 0, SEEK_SET) != 0)
        return fail(failure, indexer_exit::kIndexUnusable, file_error_message(index_name, errno));
    return true;
}

std::string backup_name(const std::string& index_name) { return index_name + ".bak"; }

std::string progress_reset_line(long reset, const std::string& backup) {
    return "Progress of " + std::to_string(reset) + " answered question" + (reset == 1 ? "" : "s") +
           " was reset; the old index is kept as " + quoted_name(backup) +
           " (indexer --keep-progress keeps progress).\n";
}

bool write_index(File& pool, const std::string& pool_name, File& index, std::string* warning, Failure* failure) {
    IndexSink sink(index.get());
    const bool scanned = scan(pool.get(), pool_name, sink, warning, failure);
    pool.reset();
    // A run that stops at a fault leaves the index with the records written so far.
    if (!scanned) return false;
    std::string err;
    if (finish_new_index(index.release(), sink.writer, &err)) return true;
    return fail(failure, indexer_exit::kWriteFailed, err);
}

bool load_old_index(const std::string& index_name, const std::string& pool_name, std::FILE* pool, File& stream,
                    IndexRecords& old_records, Failure* failure) {
    std::string err;
    if (!open_index_to_rewrite(index_name, false, stream, &err)) return fail(failure, indexer_exit::kIndexUnusable, err);
    if (!stream) return true;
    if (read_index_records(stream.get(), index_name, old_records, &err) != IndexLoad::loaded)
        return fail(failure, indexer_exit::kIndexUnusable, err);
    if (same_open_file(fileno(stream.get()), fileno(pool)))
        return fail(failure, indexer_exit::kIndexUnusable, same_file_message(index_name, pool_name));
    // Bytes after the last whole record, or records indexer never writes: the file is
    // something else, and taking it for an index would silently drop what it holds.
    struct stat st;
    if (fstat(fileno(stream.get()), &st) != 0 || !holds_whole_records(st.st_size) ||
        !look_like_index_records(old_records))
        return fail(failure, indexer_exit::kIndexUnusable,
                    "Index file " + quoted_name(index_name) + " cannot be read as index records\n");
    return true;
}

bool begin_new_index(const std::string& index_name, FileReplacement& replacement, Failure* failure) {
    std::string err;
    if (begin_replacement(index_name, replacement, &err)) return true;
    return fail(failure, indexer_exit::kIndexUnusable, err);
}

bool write_index_keeping_progress(File& pool, const std::string& pool_name, const IndexRecords& old_records,
                                  FileReplacement& replacement, CarriedProgress& carried, std::string* warning,
                                  Failure* failure) {
    RecordCollector collector;
    const bool scanned = scan(pool.get(), pool_name, collector, warning, failure);
    pool.reset();
    if (!scanned) return false;
    std::vector<IndexRecord>& records = collector.records;
    carried = carry_progress(old_records, records);
    // The whole index in one write. Its room is taken once and left unfilled until the
    // records are encoded into it: fresh pages are dear.
    const std::size_t bytes = records.size() * kRecordBytes;
    const std::unique_ptr<unsigned char[]> room(new unsigned char[bytes]);
    IndexWriter writer(replacement, {room.get(), bytes});
    std::string err;
    if (!writer.add(records, &err) || !writer.flush(&err)) return fail(failure, indexer_exit::kWriteFailed, err);
    if (!sync_replacement(replacement, nullptr))
        return fail(failure, indexer_exit::kWriteFailed, record_write_error_message(true, writer.last_record()));
    if (!commit_replacement(replacement, &err)) return fail(failure, indexer_exit::kWriteFailed, err);
    return true;
}
