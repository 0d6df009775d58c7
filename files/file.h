// Open files that are closed when they go out of scope: a stdio stream, a descriptor.
#pragma once

#include <cstdio>
#include <memory>
#include <unistd.h>

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Closing through the deleter ignores the result; where a failed close matters, close
// with std::fclose(file.release()) and check it.
using File = std::unique_ptr<std::FILE, FileCloser>;

// A file descriptor, -1 when there is none. Like File, closing it here ignores the result.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    // Moved, the descriptor goes along and the one moved from holds none.
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes the one held, if any, and holds `fd`.
    void reset(int fd = -1) {
        if (fd_ >= 0) close(fd_);
        fd_ = fd;
    }
    // Gives the descriptor up without closing it.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_ = -1;
};
