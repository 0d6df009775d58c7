// The index file as every program that reads the learner's progress uses it: loaded
// whole, one record written back, the whole file rewritten. Failures come back as an
// exit status and the message text; the caller prints the text. File names in the
// messages show their control characters as message_text does.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "files/file.h"
#include "index/record.h"

// The exit statuses of a load that fails: the file cannot be used (3), or no memory
// for its records (4).
inline constexpr int kIndexUnusable = 3;
inline constexpr int kIndexNoMemory = 4;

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

    // size() x 24 bytes: the file's bytes of the records.
    unsigned char* bytes() { return bytes_.get(); }

private:
    std::unique_ptr<IndexRecord[]> records_;
    std::unique_ptr<unsigned char[]> bytes_;
    std::size_t count_ = 0;
};

enum class IndexAccess {
    update,     // the drill and the exam: opened for reading and writing, never created
    read_only,  // reports
};

// Opens the index file `name` and reads all its whole records into `records`; bytes
// after the last whole record are ignored. Opened for update, the file is locked
// (lock_index) right after it is opened, and a file that another program holds is
// refused. `stream` stays open (positioned anywhere). Returns 0, or kIndexUnusable /
// kIndexNoMemory with the message, line end included, in `*err`.
int load_index(const std::string& name, IndexAccess access, File& stream, IndexRecords& records,
               std::string* err);

// Writes `record` at position `position` of the file and through to the disk, so that
// a graded answer survives whatever happens next. False when any step failed.
bool write_back_record(std::FILE* stream, std::size_t position, const IndexRecord& record);

// Writes every record from the start of the file in one block, then flushes, syncs and
// closes `stream`. Trailing bytes after the records are left as they are. False when
// any step failed; the stream is closed either way.
bool rewrite_index(File& stream, IndexRecords& records);

// The report of a final rewrite that failed: "Error writing `name'\n".
std::string index_write_error_message(const std::string& name);

// The system's report for a file that cannot be used: "name: reason\n".
std::string file_error_message(const std::string& name, int error);

// Takes the lock that a drill or an exam holds on its index for the whole run: an
// exclusive advisory lock (flock) on the open file `fd`, without waiting, released when
// the file is closed. Anything that rewrites an index takes it first. False when another
// program holds it (errno EWOULDBLOCK) or the lock cannot be taken (errno says why).
bool lock_index(int fd);
// Whether the open file `fd` is still the one that `name` names (it has not been
// replaced by a rename or removed since it was opened).
bool still_named(int fd, const std::string& name);
// The refusal of an index that another program holds: one line.
std::string index_in_use_message(const std::string& name);
