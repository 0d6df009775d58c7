#include "bench/drained_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

DrainedPipe::DrainedPipe() {
    if (pipe2(fds_, O_CLOEXEC) != 0) return;
    reader_ = std::thread([this] {
        char block[1 << 16];
        ssize_t got;
        while ((got = read(fds_[0], block, sizeof block)) > 0) bytes_ += got;
    });
}

DrainedPipe::~DrainedPipe() { finish(); }

long long DrainedPipe::finish() {
    if (fds_[1] >= 0) close(fds_[1]);
    if (reader_.joinable()) reader_.join();
    if (fds_[0] >= 0) close(fds_[0]);
    fds_[0] = fds_[1] = -1;
    return bytes_;
}

OutputTo::OutputTo(int fd) : out_(dup(STDOUT_FILENO)), err_(dup(STDERR_FILENO)) {
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(fd, STDOUT_FILENO);
    dup2(fd, STDERR_FILENO);
}

OutputTo::~OutputTo() {
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(out_, STDOUT_FILENO);
    dup2(err_, STDERR_FILENO);
    close(out_);
    close(err_);
}
