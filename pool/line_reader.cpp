#include "pool/line_reader.h"

#include <cerrno>
#include <cstring>

namespace line_reader_detail {

namespace {

// A read error ends the pool like its end does; `read_error` tells them apart.
bool refill(LineReader& reader) {
    reader.next = 0;
    reader.filled = std::fread(reader.block.data(), 1, reader.block_bytes, reader.stream);
    if (std::ferror(reader.stream) && reader.read_error == 0) reader.read_error = errno != 0 ? errno : EIO;
    reader.block[reader.filled] = '\n';  // where find_line_feed stops at the latest
    return reader.filled > 0;
}

void take(LineReader& reader, std::size_t bytes) {
    reader.next += bytes;
    reader.position += static_cast<std::int64_t>(bytes);
}

// Where `byte` first stands in the block between `from` and `to`, or `to`.
std::size_t find_in_block(const LineReader& reader, std::size_t from, std::size_t to, char byte) {
    const char* const start = reader.block.data() + from;
    const void* const found = std::memchr(start, byte, to - from);
    return found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - reader.block.data())
                            : to;
}

// The stretch up to the line feed or the end of the block is copied between its carriage
// returns, block after block. Every byte taken, stored or not, moves the position by one.
LineResult copy_line(LineReader& reader, char* buffer, std::size_t capacity, LineView& line) {
    line = {buffer, 0};
    if (capacity == 0) return LineResult::end;
    std::size_t stored = 0;
    for (;;) {
        if (reader.next == reader.filled && !refill(reader)) {
            line.length = stored;
            return stored > 0 ? LineResult::line : LineResult::end;
        }
        const std::size_t stretch_end = find_in_block(reader, reader.next, reader.filled, '\n');
        while (reader.next < stretch_end) {
            const std::size_t run_end = find_in_block(reader, reader.next, stretch_end, '\r');
            const std::size_t run = run_end - reader.next;
            const std::size_t room = capacity - 1 - stored;
            if (run > room) {
                // The byte after the room left is the one that does not fit; it has been read.
                std::memcpy(buffer + stored, reader.block.data() + reader.next, room);
                line.length = stored + room;
                take(reader, room + 1);
                return LineResult::too_long;
            }
            std::memcpy(buffer + stored, reader.block.data() + reader.next, run);
            stored += run;
            take(reader, run);
            if (run_end < stretch_end) take(reader, 1);  // the carriage return
        }
        if (stretch_end < reader.filled) {
            take(reader, 1);
            line.length = stored;
            return LineResult::line;
        }
    }
}

}  // namespace

// The copy moves `next` on without the span's bits, and may read a new block: the line
// feeds are found again from where it stopped.
LineResult fetch_line_in_steps(LineReader& reader, char* buffer, std::size_t capacity, LineView& line) {
    const LineResult result = copy_line(reader, buffer, capacity, line);
    reader.span = reader.next;
    reader.line_feeds = line_feed_bits(reader.block.data() + reader.next);
    return result;
}

}  // namespace line_reader_detail
