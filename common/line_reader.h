// Reads a pool file line by line and keeps the exact byte position of every line end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/pool_format.h"

// The pool is read in blocks of this size, whatever its length.
inline constexpr std::size_t kPoolBlockBytes = 64 * 1024;

// A line shorter than this is copied as one piece of this size (see fetch_line).
inline constexpr std::size_t kLinePieceBytes = 128;

// The pool stream, the block last read from it, and the number of bytes taken from the
// stream so far. Positions are counted here rather than asked of the stream: the stream
// is read ahead by up to a block, and reading stays one pass with no seeks.
struct LineReader {
    explicit LineReader(std::FILE* stream, std::size_t block_bytes = kPoolBlockBytes)
        : stream(stream),
          block_bytes(block_bytes > 0 ? block_bytes : 1),
          block(this->block_bytes + kLinePieceBytes) {}
    std::FILE* stream;
    std::int64_t position = 0;
    std::size_t block_bytes;  // the size of each read
    std::vector<char> block;  // the bytes read, a NUL after them, and room for a piece
    std::size_t next = 0;     // the first byte of the block not yet taken
    std::size_t filled = 0;   // how many bytes the last read gave
    // The first carriage return at or after `next` that is not right before a line feed,
    // or `filled`; out of date while below `next`.
    std::size_t lone_cr = 0;
    // The error number of a block read that failed, 0 while none has. The reader then
    // takes the bytes it got and goes on as at the end of the file.
    int read_error = 0;
};

enum class LineResult {
    line,      // a line was stored, possibly an empty one
    end,       // the file ended before a byte of a new line was stored
    too_long,  // the line holds more than capacity - 1 bytes: the buffer holds the first ones
};

// Reads the next line into `buffer` without its line end, NUL-terminated. Carriage
// returns are dropped wherever they stand but still counted in the position; a NUL byte
// is stored like any other byte. A capacity of 0 gives `end` without reading. The bytes
// of `buffer` after the terminating NUL, up to `capacity`, are scratch space.
inline LineResult fetch_line(LineReader& reader, char* buffer, std::size_t capacity);

namespace line_reader_detail {

// The parts of fetch_line that run for a few lines only: a line that does not lie whole
// in the block, holds a carriage return other than one right before its line feed, or
// does not fit; and the search for `lone_cr`.
LineResult fetch_line_in_steps(LineReader& reader, char* buffer, std::size_t capacity);
std::size_t find_lone_cr(const LineReader& reader, std::size_t from);

// memcpy, kept out of line: inlined where the compiler sees a bound on the length, it
// becomes a string instruction that is slow for the few dozen bytes of a line.
void copy_bytes(char* to, const char* from, std::size_t bytes);

// Where `byte` first stands in the block between `from` and `to`, or `to`.
inline std::size_t find_in_block(const LineReader& reader, std::size_t from, std::size_t to, char byte) {
    const char* const start = reader.block.data() + from;
    const void* const found = std::memchr(start, byte, to - from);
    return found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - reader.block.data())
                            : to;
}

}  // namespace line_reader_detail

// Nearly every line takes one search and one copy of fixed size, which has no branch on
// the length to guess wrong. This part is inline because it runs once for each line of
// the pool, and a call would cost about as much as the rest of it.
inline LineResult fetch_line(LineReader& reader, char* buffer, std::size_t capacity) {
    using namespace line_reader_detail;
    const char* const data = reader.block.data();
    const std::size_t line_feed = find_in_block(reader, reader.next, reader.filled, '\n');
    if (reader.lone_cr < reader.next) reader.lone_cr = find_lone_cr(reader, reader.next);
    if (line_feed < reader.lone_cr) {
        // Before `lone_cr`, a carriage return can only stand right before a line feed.
        std::size_t length = line_feed - reader.next;
        if (length > 0 && data[line_feed - 1] == '\r') --length;
        if (length < capacity) {
            if (length < kLinePieceBytes && capacity >= kLinePieceBytes)
                std::memcpy(buffer, data + reader.next, kLinePieceBytes);
            else
                copy_bytes(buffer, data + reader.next, length);
            buffer[length] = '\0';
            reader.position += static_cast<std::int64_t>(line_feed + 1 - reader.next);
            reader.next = line_feed + 1;
            return LineResult::line;
        }
    }
    return fetch_line_in_steps(reader, buffer, capacity);
}
