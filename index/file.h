// The index file as every program that reads the learner's progress uses it: loaded
// whole, and locked by whoever changes it. Its writing is index/writer.h's. File names
// in the messages show their control characters as message_text does.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "cli/failure.h"
#include "files/file.h"
#include "index/record.h"

// Every record of an index in one block allocated once, with room for the records'
// bytes beside them, so that reading and rewriting the file allocate nothing more.
class IndexRecords {
public:
    // Room for `count` records; false, with nothing held, when there is no memory.
    bool allocate(std::size_t count);
    // A copy of `records` (tests and tools that build an index in memory).
    bool assign(std::span<const IndexRecord> records);
    void release();

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    IndexRecord* data() { return records_.get(); }
    const IndexRecord* data() const { return records_.get(); }
    IndexRecord* begin() { return data(); }
    IndexRecord* end() { return data() + count_; }
    const IndexRecord* begin() const { return data(); }
    const IndexRecord* end() const { return data() + count_; }
    IndexRecord& operator[](std::size_t i) { return records_[i]; }
    const IndexRecord& operator[](std::size_t i) const { return records_[i]; }

    // Room for the records' bytes as the file holds them.
    std::span<unsigned char> bytes() { return {bytes_.get(), count_ * kRecordBytes}; }

private:
    std::unique_ptr<IndexRecord[]> records_;
    std::unique_ptr<unsigned char[]> bytes_;
    std::size_t count_ = 0;
};

enum class IndexAccess {
    update,     // the drill and the exam: opened for reading and writing, never created
    read_only,  // reports
};

// How a load ends: each program gives the two faults exit statuses of its own.
enum class IndexLoad {
    loaded,
    unusable,   // the file cannot be opened, locked, positioned or read whole, or holds too many records
    no_memory,  // no memory for its records
};

// Opens the index file `name` and reads all its whole records into `records`; bytes
// after the last whole record are ignored. Opened for update, the file is locked
// (lock_index) right after it is opened, and a file that another program holds is
// refused. `stream` stays open (positioned anywhere). Anything but `loaded` comes with
// the message, line end included, in `*err`.
IndexLoad load_index_file(const std::string& name, IndexAccess access, File& stream, IndexRecords& records,
                          std::string* err);

// A load's outcome for a program's main: true when `load` is `loaded`; else false, with
// the program's own status for the fault (`unusable_status` or `no_memory_status`) and
// `message` in `*failure`.
bool index_loaded(IndexLoad load, std::string message, int unusable_status, int no_memory_status,
                  Failure* failure);

// The reading half of load_index_file, for a file opened otherwise: all the whole records
// of the index `stream` (named `name`, for the messages) into `records`, or the same
// refusals; the stream is left positioned anywhere.
IndexLoad read_index_records(std::FILE* stream, const std::string& name, IndexRecords& records, std::string* err);

// Opens the index `name` that indexer is about to write, for reading and writing: without
// waiting, a regular file only (open_regular_file), made when it is missing with
// `create`, and locked as a drill locks it (lock_index) with indexer's own mark beside
// the lock, so that whoever it refuses can tell that indexer holds it. The name is opened
// again until the locked file is the one it names. Without `create`, a missing index
// gives true with `stream` closed. False with the message, line end included, in `*err`.
bool open_index_to_rewrite(const std::string& name, bool create, File& stream, std::string* err);

// The report of a final rewrite that failed: "Error writing `name'\n".
std::string index_write_error_message(const std::string& name);

// How taking the lock ends.
enum class IndexLock {
    taken,
    in_use,  // another program holds it
    failed,  // the system cannot lock the file
};

// Takes the lock that a drill or an exam holds on its index for the whole run: an
// exclusive advisory lock (flock) on the open file `fd` of the index `name`, without
// waiting, released when the file is closed. Anything that rewrites an index takes it
// first. Anything but `taken` comes with the message in `*err`: index_in_use_message,
// or the system's report for the name.
IndexLock lock_index(int fd, const std::string& name, std::string* err);
// Sets indexer's mark on the index open as `fd` (which must be open for writing): a lock
// of its own on a byte past the end of any index (a POSIX lock of the open file), which
// a program refused by the index's lock looks for to name its holder. Held until the
// file is closed. False where the file system has no such locks; the mark then is
// missing and the index's lock works as before.
bool mark_index_for_indexer(int fd);
// The refusal of an index that another program holds: one line, "Index file `NAME' is in
// use by another drill", or "... by another indexer" when the holder set indexer's mark.
std::string index_in_use_message(const std::string& name, bool by_indexer = false);
