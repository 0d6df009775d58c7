#include "indexer/indexing.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "cli/exit_status.h"
#include "files/file_error.h"
#include "index/writer.h"
#include "indexer/index_sink.h"
#include "indexer/scan_status.h"
#include "pool/line_reader.h"
#include "pool/scan.h"
#include "text/message_text.h"

namespace {

bool same_file(int a, int b) {
    struct stat sa, sb;
    return fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string same_file_message(const std::string& index_name, const std::string& pool_name) {
    return "Index file `" + message_text(index_name) + "' and pool `" + message_text(pool_name) +
           "' are the same file\n";
}

// The report of a pool that could not be read: "Error reading pool `name': reason\n".
std::string pool_read_error_message(const std::string& pool_name, int error) {
    return "Error reading pool `" + message_text(pool_name) + "': " + std::strerror(error) + "\n";
}

// The scan into `sink`; a failed read gets its message here, where the pool's name is
// known.
bool scan(std::FILE* pool, const std::string& pool_name, QuestionSink& sink, Failure* failure) {
    LineReader reader(pool);
    std::string err;
    const ScanEnd end = scan_pool(reader, sink, &err);
    if (end == ScanEnd::done) return true;
    if (end == ScanEnd::read_error && reader.read_error != 0) err = pool_read_error_message(pool_name, reader.read_error);
    return fail(failure, indexer_status(end), err);
}

// The new file's descriptor as the index stream once it is sure to be the one to write.
bool take_new_index(int fd, const std::string& index_name, const std::string& pool_name, std::FILE* pool,
                    File& index, Failure* failure) {
    std::string err;
    if (same_file(fd, fileno(pool))) return fail(failure, indexer_exit::kIndexUnusable, same_file_message(index_name, pool_name));
    if (lock_index(fd, index_name, &err) != IndexLock::taken) return fail(failure, indexer_exit::kIndexUnusable, err);
    struct stat st;
    if (fstat(fd, &st) != 0 || (S_ISREG(st.st_mode) && ftruncate(fd, 0) != 0))
        return fail(failure, indexer_exit::kIndexUnusable, file_error_message(index_name, errno));
    index.reset(fdopen(fd, "wb"));
    if (index) return true;
    return fail(failure, indexer_exit::kIndexUnusable, file_error_message(index_name, errno));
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
                    Failure* failure) {
    const int fd = open(index_name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return fail(failure, indexer_exit::kIndexUnusable, file_error_message(index_name, errno));
    if (take_new_index(fd, index_name, pool_name, pool, index, failure)) return true;
    close(fd);
    return false;
}

bool write_index(File& pool, const std::string& pool_name, File& index, Failure* failure) {
    IndexSink sink(index.get());
    const bool scanned = scan(pool.get(), pool_name, sink, failure);
    pool.reset();
    // A run that stops at a fault leaves the index with the records written so far.
    if (!scanned) return false;
    std::string err;
    if (finish_new_index(index.release(), sink.writer, &err)) return true;
    return fail(failure, indexer_exit::kWriteFailed, err);
}

bool load_old_index(const std::string& index_name, const std::string& pool_name, std::FILE* pool, File& stream,
                    IndexRecords& old_records, Failure* failure) {
    struct stat st;
    if (stat(index_name.c_str(), &st) != 0 && errno == ENOENT) return true;
    std::string err;
    if (load_index_file(index_name, IndexAccess::update, stream, old_records, &err) != IndexLoad::loaded)
        return fail(failure, indexer_exit::kIndexUnusable, err);
    if (same_file(fileno(stream.get()), fileno(pool)))
        return fail(failure, indexer_exit::kIndexUnusable, same_file_message(index_name, pool_name));
    // Bytes after the last whole record, or records indexer never writes: the file is
    // something else, and taking it for an index would silently drop what it holds.
    if (fstat(fileno(stream.get()), &st) != 0 || !holds_whole_records(st.st_size) ||
        !look_like_index_records(old_records))
        return fail(failure, indexer_exit::kIndexUnusable,
                    "Index file `" + message_text(index_name) + "' cannot be read as index records\n");
    return true;
}

bool begin_new_index(const std::string& index_name, FileReplacement& replacement, Failure* failure) {
    std::string err;
    if (begin_replacement(index_name, replacement, &err)) return true;
    return fail(failure, indexer_exit::kIndexUnusable, err);
}

bool write_index_keeping_progress(File& pool, const std::string& pool_name, const IndexRecords& old_records, FileReplacement& replacement,
                                  CarriedProgress& carried, Failure* failure) {
    RecordCollector collector;
    const bool scanned = scan(pool.get(), pool_name, collector, failure);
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
