// Reads a pool file line by line and keeps the exact byte position of every line end.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "pool/format.h"

// The pool is read in blocks of this size, whatever its length.
inline constexpr std::size_t kPoolBlockBytes = 128 * 1024;

// Line feeds are looked for in spans of this many bytes, one bit for each byte.
inline constexpr std::size_t kSpanBytes = 64;

// Bytes that start at a page boundary, zeroed. The system copies each read out of whole
// pages of its cache, and a destination that starts a few bytes past a boundary (where
// the heap puts every allocation of 128 KiB or more) makes that copy a fifth slower or
// worse on processors that take its stores for stores to the page being read.
inline constexpr std::size_t kPageBytes = 4096;
struct PageAlignedBytes {
    explicit PageAlignedBytes(std::size_t size)
        : bytes(static_cast<char*>(::operator new(size, std::align_val_t{kPageBytes}))) {
        std::memset(bytes.get(), 0, size);
    }
    char* data() { return bytes.get(); }
    const char* data() const { return bytes.get(); }
    char& operator[](std::size_t i) { return bytes[i]; }
    char operator[](std::size_t i) const { return bytes[i]; }

    struct Free {
        void operator()(char* p) const { ::operator delete(p, std::align_val_t{kPageBytes}); }
    };
    std::unique_ptr<char[], Free> bytes;
};

// The pool stream, the block last read from it, and the number of bytes taken from the
// stream so far. Positions are counted here rather than asked of the stream: the stream
// is read ahead by up to a block, and reading stays one pass with no seeks.
struct LineReader {
    explicit LineReader(std::FILE* stream, std::size_t block_bytes = kPoolBlockBytes)
        : stream(stream),
          block_bytes(block_bytes > 0 ? block_bytes : 1),
          block(this->block_bytes + kSpanBytes) {
        block[0] = '\n';  // after the none read so far
        line_feeds = 1;   // that one
    }
    std::FILE* stream;
    std::int64_t position = 0;
    std::size_t block_bytes;  // the size of each read
    // The bytes read, then a line feed that ends every search for one, and room for a
    // span that starts at that line feed.
    PageAlignedBytes block;
    std::size_t next = 0;     // the first byte of the block not yet taken
    std::size_t filled = 0;   // how many bytes the last read gave
    // The line feeds at or after `next` among the span of bytes at `span`: bit i stands
    // for the byte at span + i.
    std::size_t span = 0;
    std::uint64_t line_feeds = 0;
    // The error number of a block read that failed, 0 while none has. The reader then
    // takes the bytes it got and goes on as at the end of the file.
    int read_error = 0;
};

// A line as fetch_line gives it: its bytes without the line feed, NULs included. It
// stands in the reader's block or in the caller's buffer, until the next fetch_line with
// the same reader and buffer. Carriage returns are no part of a line: the one right
// before the line feed is left out, and one elsewhere may still stand among the bytes of
// a line viewed in the block, for whoever reads them to pass over.
struct LineView {
    const char* bytes = nullptr;
    std::size_t length = 0;
};

enum class LineResult {
    line,      // a line was read, possibly an empty one
    end,       // the file ended before a byte of a new line was read
    too_long,  // the line holds more than capacity - 1 bytes besides carriage returns:
               // the view shows the first ones
};

// Reads the next line into `line`. Every byte taken counts in the position, carriage
// returns too. A line that lies whole in the block and has fewer than `capacity` bytes
// is viewed where it stands; any other is copied into `buffer` (room for `capacity`
// bytes) without its carriage returns, and viewed there. A capacity of 0 gives `end`
// without reading.
inline LineResult fetch_line(LineReader& reader, char* buffer, std::size_t capacity, LineView& line);

namespace line_reader_detail {

// The few lines that fetch_line does not view in the block: one that goes on in the next
// block, or does not fit; and the reads of the blocks.
LineResult fetch_line_in_steps(LineReader& reader, char* buffer, std::size_t capacity, LineView& line);

// The line feeds among the kSpanBytes bytes at `data`, bit i for data[i].
inline std::uint64_t line_feed_bits_plainly(const char* data) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < kSpanBytes; ++i)
        if (data[i] == '\n') bits |= std::uint64_t{1} << i;
    return bits;
}

// The same, 16 bytes a step where the processor has SSE2 (every x86-64 does).
inline std::uint64_t line_feed_bits(const char* data) {
#if defined(__SSE2__)
    const __m128i line_feed = _mm_set1_epi8('\n');
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < kSpanBytes; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, line_feed)));
        bits |= std::uint64_t{found} << i;
    }
    return bits;
#else
    return line_feed_bits_plainly(data);
#endif
}

// The first line feed at or after `next`; the one after the data stops the search there
// at the latest. A span's line feeds are found at once and kept as bits: most lines are
// shorter than a span, so that most take a count of zero bits instead of a search of
// their own, as a call of memchr per line would be.
inline std::size_t find_line_feed(LineReader& reader) {
    while (reader.line_feeds == 0) {
        reader.span += kSpanBytes;
        reader.line_feeds = line_feed_bits(reader.block.data() + reader.span);
    }
    return reader.span + static_cast<std::size_t>(std::countr_zero(reader.line_feeds));
}

}  // namespace line_reader_detail

// Inline because it runs once for each line of the pool, and nearly every line takes
// only the search and the few steps here: a call would cost about as much.
inline LineResult fetch_line(LineReader& reader, char* buffer, std::size_t capacity, LineView& line) {
    using namespace line_reader_detail;
    const char* const data = reader.block.data();
    const std::size_t start = reader.next;
    const std::size_t line_feed = find_line_feed(reader);
    if (line_feed < reader.filled && line_feed - start < capacity) {
        reader.line_feeds &= reader.line_feeds - 1;  // this one is taken
        std::size_t length = line_feed - start;
        if (length > 0 && data[line_feed - 1] == '\r') --length;
        line = {data + start, length};
        reader.next = line_feed + 1;
        reader.position += static_cast<std::int64_t>(line_feed + 1 - start);
        return LineResult::line;
    }
    return fetch_line_in_steps(reader, buffer, capacity, line);
}
