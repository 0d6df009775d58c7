// Reads a pool file line by line and keeps the exact byte position of every line end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

inline constexpr std::size_t kLineCapacity = 512;  // 511 bytes and a terminating NUL

// The pool stream and the number of bytes taken from it so far. Positions are counted
// here rather than asked of the stream, so reading stays one pass with no seeks.
struct LineReader {
    explicit LineReader(std::FILE* stream) : stream(stream) {}
    std::FILE* stream;
    std::int64_t position = 0;
};

enum class LineResult {
    line,      // a line was stored, possibly an empty one
    end,       // the file ended before a byte of a new line was stored
    too_long,  // the line holds more than capacity - 1 bytes; reported on `errors`
};

// Reads the next line into `buffer` without its line end, NUL-terminated. Carriage
// returns are dropped wherever they stand but still counted in the position; a NUL byte
// is stored like any other byte. A capacity of 0 gives `end` without reading.
LineResult fetch_line(LineReader& reader, char* buffer, std::size_t capacity, std::FILE* errors);
