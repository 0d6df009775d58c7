#include "index/file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <new>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include "files/file_error.h"
#include "files/open_file.h"
#include "files/same_file.h"
#include "text/fail.h"
#include "text/message_text.h"

bool IndexRecords::allocate(std::size_t count) {
    release();
    records_.reset(new (std::nothrow) IndexRecord[count]);
    bytes_.reset(new (std::nothrow) unsigned char[count * kRecordBytes]);
    if (!records_ || !bytes_) {
        release();
        return false;
    }
    count_ = count;
    return true;
}

bool IndexRecords::assign(std::span<const IndexRecord> records) {
    if (!allocate(records.size())) return false;
    std::copy(records.begin(), records.end(), records_.get());
    return true;
}

void IndexRecords::release() {
    records_.reset();
    bytes_.reset();
    count_ = 0;
}

bool index_loaded(IndexLoad load, std::string message, int unusable_status, int no_memory_status,
                  Failure* failure) {
    switch (load) {
        case IndexLoad::loaded: return true;
        case IndexLoad::unusable: break;
        case IndexLoad::no_memory: return fail(failure, no_memory_status, std::move(message));
    }
    return fail(failure, unusable_status, std::move(message));
}

std::string index_write_error_message(const std::string& name) {
    return "Error writing " + quoted_name(name) + "\n";
}

namespace {

// Indexer's mark: one byte past the end of the largest index, so that no reader or writer
// of records ever meets it.
struct flock indexer_mark(short type) {
    struct flock mark {};
    mark.l_type = type;
    mark.l_whence = SEEK_SET;
    mark.l_start = static_cast<off_t>((kMaxRecords + 1) * static_cast<long>(kRecordBytes));
    mark.l_len = 1;
    return mark;
}

// Whether another open file holds indexer's mark on the file `fd`. Only asked, never
// taken: asking takes no lock.
bool marked_by_indexer(int fd) {
    struct flock mark = indexer_mark(F_WRLCK);
    return fcntl(fd, F_OFD_GETLK, &mark) == 0 && mark.l_type != F_UNLCK;
}

}  // namespace

IndexLock lock_index(int fd, const std::string& name, std::string* err) {
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return IndexLock::taken;
        if (errno != EINTR) break;
    }
    const bool in_use = errno == EWOULDBLOCK;
    if (err != nullptr)
        *err = in_use ? index_in_use_message(name, marked_by_indexer(fd)) : file_error_message(name, errno);
    return in_use ? IndexLock::in_use : IndexLock::failed;
}

bool mark_index_for_indexer(int fd) {
    struct flock mark = indexer_mark(F_WRLCK);
    return fcntl(fd, F_OFD_SETLK, &mark) == 0;
}


std::string index_in_use_message(const std::string& name, bool by_indexer) {
    return "Index file " + quoted_name(name) + " is in use by another " + (by_indexer ? "indexer" : "drill") + "\n";
}

namespace {

// How the index is opened before it is locked: by the drill, the exam and the reports
// (open_positionable_file), or by indexer (open_regular_file, made when it is missing
// with `create`).
struct Opening {
    IndexAccess access;
    bool for_indexer = false;
    bool create = false;
};

Opened open_once(const std::string& name, const Opening& how, File& stream, std::string* err) {
    if (!how.for_indexer) return open_positionable_file(name, how.access == IndexAccess::update, stream, err);
    return open_regular_stream(name, O_RDWR | (how.create ? O_CREAT : 0), stream, err);
}

// Opens the index, for update under its lock. An index replaced by a rename (indexer
// --keep-progress) between the open and the lock would leave the drill holding the old
// file, no longer under its name: the name is opened again until the locked file is the
// one it names. Indexer sets its mark before it takes the lock, so that whoever the lock
// refuses finds the mark.
// A lock refused counts as a refused open.
Opened open_index(const std::string& name, const Opening& how, File& stream, std::string* err) {
    for (int attempt = 0;; ++attempt) {
        if (const Opened opened = open_once(name, how, stream, err); !opened) return opened;
        if (how.access != IndexAccess::update) return {Opened::opened};
        if (how.for_indexer) mark_index_for_indexer(fileno(stream.get()));
        if (lock_index(fileno(stream.get()), name, err) != IndexLock::taken) return {Opened::refused};
        if (still_named(fileno(stream.get()), name)) return {Opened::opened};
        // Replaced again and again: another program is at work on it.
        if (attempt == 10) {
            fail(err, index_in_use_message(name));
            return {Opened::refused};
        }
    }
}

}  // namespace

IndexLoad load_index_file(const std::string& name, IndexAccess access, File& stream, IndexRecords& records,
                          std::string* err) {
    records.release();
    if (!open_index(name, {access}, stream, err)) return IndexLoad::unusable;
    return read_index_records(stream.get(), name, records, err);
}

IndexLoad read_index_records(std::FILE* file, const std::string& name, IndexRecords& records, std::string* err) {
    records.release();
    // A stream that cannot be positioned (a FIFO, say) cannot be updated in place.
    if (std::fseek(file, 0, SEEK_END) != 0) {
        *err = file_error_message(name, errno);
        return IndexLoad::unusable;
    }
    const long size = std::ftell(file);
    if (size < 0) {
        *err = file_error_message(name, errno);
        return IndexLoad::unusable;
    }
    const long count = size / static_cast<long>(kRecordBytes);
    if (count > kMaxRecords) {
        *err = "Too many questions in index file " + quoted_name(name) + "\n";
        return IndexLoad::unusable;
    }
    if (!records.allocate(static_cast<std::size_t>(count))) {
        *err = "Unable to allocate memory for " + std::to_string(count) + " questions\n";
        return IndexLoad::no_memory;
    }
    // A move back to the start that fails shows as the short read that follows it.
    std::fseek(file, 0, SEEK_SET);
    const auto wanted = static_cast<std::size_t>(count);
    if (wanted > 0 && std::fread(records.bytes().data(), kRecordBytes, wanted, file) != wanted) {
        *err = "Can't read " + std::to_string(count) + " entries from index file " + quoted_name(name) + "\n";
        records.release();
        return IndexLoad::unusable;
    }
    decode_records(records.bytes().data(), wanted, records.data());
    return IndexLoad::loaded;
}

bool open_index_to_rewrite(const std::string& name, bool create, File& stream, std::string* err) {
    Opening how{IndexAccess::update, true, create};
    const Opened opened = open_index(name, how, stream, err);
    if (opened) return true;
    if (!create && opened.outcome == Opened::missing) {
        if (err != nullptr) err->clear();
        return true;
    }
    return false;
}
