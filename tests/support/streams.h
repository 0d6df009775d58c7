// In-memory streams for running the scanner in-process.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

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
