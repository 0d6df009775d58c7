#include "common/line_reader.h"

#include <cerrno>

namespace line_reader_detail {

namespace {

constexpr std::size_t kSpanBytes = 256;  // looked at in one go for lone carriage returns

bool is_lone_cr(const unsigned char* at) { return at[0] == '\r' && at[1] != '\n'; }

// Whether one of the `kSpanBytes` bytes at `at` is a carriage return not followed by a
// line feed. Written without an early exit, so that the compiler tests many bytes at once.
bool span_has_lone_cr(const unsigned char* at) {
    unsigned char found = 0;
    for (std::size_t i = 0; i < kSpanBytes; ++i)
        found |= static_cast<unsigned char>((at[i] == '\r') & (at[i + 1] != '\n'));
    return found != 0;
}

// A read error ends the pool like its end does; `read_error` tells them apart.
bool refill(LineReader& reader) {
    reader.next = 0;
    reader.filled = std::fread(reader.block.data(), 1, reader.block_bytes, reader.stream);
    if (std::ferror(reader.stream) && reader.read_error == 0) reader.read_error = errno != 0 ? errno : EIO;
    reader.block[reader.filled] = '\0';
    reader.lone_cr = find_lone_cr(reader, 0);
    return reader.filled > 0;
}

void take(LineReader& reader, std::size_t bytes) {
    reader.next += bytes;
    reader.position += static_cast<std::int64_t>(bytes);
}

}  // namespace

void copy_bytes(char* to, const char* from, std::size_t bytes) { std::memcpy(to, from, bytes); }

// A block without carriage returns, the usual case, costs one search; a block with CR LF
// line ends costs one pass over it, `kSpanBytes` at a time. A carriage return in the last
// byte of the data counts as lone: the NUL after the data stands for the unread next byte.
std::size_t find_lone_cr(const LineReader& reader, std::size_t from) {
    const auto* const data = reinterpret_cast<const unsigned char*>(reader.block.data());
    std::size_t at = find_in_block(reader, from, reader.filled, '\r');
    while (at + kSpanBytes <= reader.filled && !span_has_lone_cr(data + at)) at += kSpanBytes;
    for (; at < reader.filled; ++at) {
        if (is_lone_cr(data + at)) return at;
    }
    return reader.filled;
}

// The stretch up to the line feed or the end of the block is copied between its carriage
// returns, block after block. Every byte taken, stored or not, moves the position by one.
LineResult fetch_line_in_steps(LineReader& reader, char* buffer, std::size_t capacity) {
    if (capacity == 0) return LineResult::end;
    std::size_t stored = 0;
    buffer[0] = '\0';
    for (;;) {
        if (reader.next == reader.filled && !refill(reader))
            return stored > 0 ? LineResult::line : LineResult::end;

        const std::size_t stretch_end = find_in_block(reader, reader.next, reader.filled, '\n');
        while (reader.next < stretch_end) {
            const std::size_t run_end = find_in_block(reader, reader.next, stretch_end, '\r');
            const std::size_t run = run_end - reader.next;
            const std::size_t room = capacity - 1 - stored;
            if (run > room) {
                // The byte after the room left is the one that does not fit; it has been read.
                copy_bytes(buffer + stored, reader.block.data() + reader.next, room);
                buffer[stored + room] = '\0';
                take(reader, room + 1);
                return LineResult::too_long;
            }
            copy_bytes(buffer + stored, reader.block.data() + reader.next, run);
            stored += run;
            take(reader, run);
            if (run_end < stretch_end) take(reader, 1);  // the carriage return
        }
        buffer[stored] = '\0';
        if (stretch_end < reader.filled) {
            take(reader, 1);
            return LineResult::line;
        }
    }
}

}  // namespace line_reader_detail
