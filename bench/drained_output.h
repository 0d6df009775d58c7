// The output of the code a benchmark times, taken away from the benchmark's own report:
// into a pipe that a thread drains as a terminal would, or into any open file.
#pragma once

#include <thread>

// A pipe whose reading end a thread drains, counting the bytes.
class DrainedPipe {
public:
    DrainedPipe();
    ~DrainedPipe();
    DrainedPipe(const DrainedPipe&) = delete;
    DrainedPipe& operator=(const DrainedPipe&) = delete;
    // -1 when the pipe could not be made.
    int write_end() const { return fds_[1]; }
    // Closes the pipe and returns every byte that came through.
    long long finish();

private:
    int fds_[2] = {-1, -1};
    std::thread reader_;
    long long bytes_ = 0;
};

// Standard output and standard error go to `fd` while this lives; both are flushed
// before they are turned back.
class OutputTo {
public:
    explicit OutputTo(int fd);
    ~OutputTo();
    OutputTo(const OutputTo&) = delete;
    OutputTo& operator=(const OutputTo&) = delete;

private:
    int out_, err_;
};
