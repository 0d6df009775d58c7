#include "index/file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "text/message_text.h"
#include "files/open_file.h"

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

std::string index_write_error_message(const std::string& name) {
    return "Error writing `" + message_text(name) + "'\n";
}

std::string file_error_message(const std::string& name, int error) {
    return message_text(name) + ": " + std::strerror(error) + "\n";
}

bool lock_index(int fd) {
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EINTR) return false;
    }
}

bool still_named(int fd, const std::string& name) {
    struct stat opened, named;
    return fstat(fd, &opened) == 0 && stat(name.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

std::string index_in_use_message(const std::string& name) {
    return "Index file `" + message_text(name) + "' is in use by another drill\n";
}

int load_index(const std::string& name, IndexAccess access, File& stream, IndexRecords& records,
               std::string* err) {
    records.release();
    // An index replaced by a rename (indexer --keep-progress) between the open and the
    // lock would leave the drill holding the old file, no longer under its name: the
    // name is opened again until the locked file is the one it names.
    for (int attempt = 0;; ++attempt) {
        int error = 0;
        stream.reset(open_positionable_file(name, access == IndexAccess::update, error));
        if (!stream) {
            *err = file_error_message(name, error);
            return kIndexUnusable;
        }
        if (access != IndexAccess::update) break;
        if (!lock_index(fileno(stream.get()))) {
            *err = errno == EWOULDBLOCK ? index_in_use_message(name) : file_error_message(name, errno);
            return kIndexUnusable;
        }
        if (still_named(fileno(stream.get()), name)) break;
        if (attempt == 10) {  // replaced again and again: another program is at work on it
            *err = index_in_use_message(name);
            return kIndexUnusable;
        }
    }
    std::FILE* file = stream.get();
    // A stream that cannot be positioned (a FIFO, say) cannot be updated in place.
    if (std::fseek(file, 0, SEEK_END) != 0) {
        *err = file_error_message(name, errno);
        return kIndexUnusable;
    }
    const long size = std::ftell(file);
    if (size < 0) {
        *err = file_error_message(name, errno);
        return kIndexUnusable;
    }
    const long count = size / static_cast<long>(kRecordBytes);
    if (count > kMaxRecords) {
        *err = "Too many questions in index file `" + message_text(name) + "'\n";
        return kIndexUnusable;
    }
    if (!records.allocate(static_cast<std::size_t>(count))) {
        *err = "Unable to allocate memory for " + std::to_string(count) + " questions\n";
        return kIndexNoMemory;
    }
    std::fseek(file, 0, SEEK_SET);
    const auto wanted = static_cast<std::size_t>(count);
    if (wanted > 0 && std::fread(records.bytes(), kRecordBytes, wanted, file) != wanted) {
        *err = "Can't read " + std::to_string(count) + " entries from index file `" + message_text(name) + "'\n";
        records.release();
        return kIndexUnusable;
    }
    decode_records(records.bytes(), wanted, records.data());
    return 0;
}

bool write_back_record(std::FILE* stream, std::size_t position, const IndexRecord& record) {
    const auto offset = static_cast<std::int32_t>(position * kRecordBytes);
    if (std::fseek(stream, offset, SEEK_SET) != 0) return false;
    const RecordBytes bytes = encode_record(record);
    if (std::fwrite(bytes.data(), kRecordBytes, 1, stream) != 1) return false;
    // Through the buffer and onto the disk now, so a failure shows at once.
    return std::fflush(stream) == 0 && fdatasync(fileno(stream)) == 0;
}

bool rewrite_index(File& stream, IndexRecords& records) {
    std::FILE* file = stream.get();
    const std::size_t count = records.size();
    for (std::size_t i = 0; i < count; ++i) encode_record(records[i], records.bytes() + i * kRecordBytes);
    std::fseek(file, 0, SEEK_SET);
    bool written = count == 0 || std::fwrite(records.bytes(), kRecordBytes, count, file) == count;
    written = std::fflush(file) == 0 && written;
    written = fdatasync(fileno(file)) == 0 && written;
    written = std::fclose(stream.release()) == 0 && written;
    return written;
}
