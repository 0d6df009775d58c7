// In-memory streams for running the scanner in-process.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/types.h>

// A stream that reads exactly `bytes` (any byte, NUL included) and then ends.
class InputStream {
public:
    explicit InputStream(const std::string& bytes) : file_(std::tmpfile()) {
        if (file_ == nullptr) return;
        std::fwrite(bytes.data(), 1, bytes.size(), file_);
        std::rewind(file_);
    }
    ~InputStream() {
        if (file_ != nullptr) std::fclose(file_);
    }
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;
    std::FILE* get() const { return file_; }

private:
    std::FILE* file_;
};

// A stream that collects everything written to it.
class OutputStream {
public:
    OutputStream() : file_(open_memstream(&data_, &size_)) {}
    ~OutputStream() {
        if (file_ != nullptr) std::fclose(file_);
        std::free(data_);
    }
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;
    std::FILE* get() const { return file_; }
    std::string bytes() {
        std::fflush(file_);
        return std::string(data_, size_);
    }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* file_;
};

// A stream whose reads fail with EIO once `good` bytes of `bytes` have been read, and
// that can go back to its start (as the index check does before it reads).
class FailingInputStream {
public:
    FailingInputStream(const std::string& bytes, std::size_t good) : bytes_(bytes), good_(good) {
        file_ = fopencookie(this, "r", {read_some, nullptr, seek_to_start, nullptr});
    }
    ~FailingInputStream() {
        if (file_ != nullptr) std::fclose(file_);
    }
    FailingInputStream(const FailingInputStream&) = delete;
    FailingInputStream& operator=(const FailingInputStream&) = delete;
    std::FILE* get() const { return file_; }

private:
    static ssize_t read_some(void* cookie, char* buffer, std::size_t size) {
        auto& self = *static_cast<FailingInputStream*>(cookie);
        if (self.at_ >= self.good_) {
            errno = EIO;
            return -1;
        }
        const std::size_t n = std::min(size, self.good_ - self.at_);
        std::memcpy(buffer, self.bytes_.data() + self.at_, n);
        self.at_ += n;
        return static_cast<ssize_t>(n);
    }
    static int seek_to_start(void* cookie, off64_t* offset, int whence) {
        if (whence != SEEK_SET || *offset != 0) return -1;
        static_cast<FailingInputStream*>(cookie)->at_ = 0;
        return 0;
    }

    std::string bytes_;
    std::size_t good_;
    std::size_t at_ = 0;
    std::FILE* file_;
};
