// The block reader against a byte-at-a-time reader of the same rules, on inputs that put
// line ends, carriage returns, NULs and the line length limit at block boundaries.
#include "pool/line_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/streams.h"

namespace {

using namespace std::string_literals;  // "..."s keeps NUL bytes inside literals

// One call's outcome: the result, the bytes of the line (or of the part that fits) and
// the position after the call.
struct Fetched {
    LineResult result;
    std::string stored;
    std::int64_t position;
};

// The rules one byte at a time, as plain as they can be written.
Fetched fetch_plainly(std::FILE* stream, std::int64_t& position, std::size_t capacity) {
    std::string stored;
    for (;;) {
        const int byte = std::getc(stream);
        if (byte == EOF) return {stored.empty() ? LineResult::end : LineResult::line, stored, position};
        ++position;
        if (byte == '\r') continue;
        if (byte == '\n') return {LineResult::line, stored, position};
        if (stored.size() + 1 >= capacity) return {LineResult::too_long, stored, position};
        stored += static_cast<char>(byte);
    }
}

constexpr std::size_t kGuardBytes = 16;

// The line's bytes as the pool format reads them: carriage returns are no part of it.
std::string without_carriage_returns(const LineView& line) {
    std::string bytes;
    for (std::size_t i = 0; i < line.length; ++i)
        if (line.bytes[i] != '\r') bytes += line.bytes[i];
    return bytes;
}

// Reads `input` to its end (or to a line that is too long) with both readers and
// compares every call. The buffer has guard bytes after `capacity` that must stay as
// they were, and a line is viewed either in the buffer or in the reader's block.
void expect_same_lines(const std::string& input, std::size_t block_bytes, std::size_t capacity) {
    SCOPED_TRACE("block of " + std::to_string(block_bytes) + ", capacity " + std::to_string(capacity));
    InputStream plain_input(input), block_input(input);
    std::int64_t plain_position = 0;
    LineReader reader(block_input.get(), block_bytes);
    std::vector<char> buffer(capacity + kGuardBytes, '#');
    int ends = 0;
    for (int call = 0; ends < 2; ++call) {
        SCOPED_TRACE("call " + std::to_string(call));
        const Fetched want = fetch_plainly(plain_input.get(), plain_position, capacity);
        LineView line;
        const LineResult result = fetch_line(reader, buffer.data(), capacity, line);
        ASSERT_EQ(result, want.result);
        ASSERT_EQ(without_carriage_returns(line), want.stored);
        const bool in_buffer = line.bytes >= buffer.data() && line.bytes + line.length <= buffer.data() + capacity;
        const bool in_block = line.bytes >= reader.block.data() &&
                              line.bytes + line.length <= reader.block.data() + reader.filled;
        ASSERT_TRUE(in_buffer || in_block);
        ASSERT_EQ(reader.position, want.position);
        ASSERT_EQ(std::string(buffer.data() + capacity, kGuardBytes), std::string(kGuardBytes, '#'));
        if (result == LineResult::too_long) return;  // the program stops here
        if (result == LineResult::end) ++ends;       // and the end stays the end
    }
}

// Sizes around the search's 16-byte steps and 64-byte spans, among others.
const std::size_t kBlockSizes[] = {1, 2, 3, 7, 8, 15, 16, 17, 63, 64, 65, 127, 128, 129, 255, 256,
                                   511, 512, 513, 1024, kPoolBlockBytes};
const std::size_t kCapacities[] = {kLineCapacity, 128, 65, 64, 16, 4};

struct BlockCase {
    const char* name;
    std::string input;
};

// Each input meets a boundary at one of the block sizes above, most at several.
std::vector<BlockCase> boundary_cases() {
    const std::string a63(63, 'a');
    const std::string x511(511, 'x');
    return {
        {"CR LF split between blocks", a63 + "\r\nb\r\n"},
        {"a run of CRs across a boundary", std::string(62, 'a') + "\r\r\r\r\nb\n"},
        {"a CR that ends a block and a line feed that does not follow", a63 + "\rb\n"},
        {"CR CR LF", "a\r\r\nb\r\r\n"},
        {"a lone CR in a line", "ab\rcd\nef\n"},
        {"a line of 511 bytes straddling boundaries", "ab\n" + x511 + "\nc\n"},
        {"a line of 511 bytes and CR LF", "ab\r\n" + x511 + "\r\nc\r\n"},
        {"a line of 511 bytes with CRs inside", "ab\n" + std::string(200, 'x') + "\r\r" +
                                                    std::string(311, 'x') + "\r\n"},
        {"the 512th byte at a boundary", x511 + "y\n"},
        {"the 512th byte after a boundary", "a\n" + x511 + "y\n"},
        {"the 512th byte after a CR at a boundary", std::string(510, 'x') + "\r" + "xy\n"},
        {"a line of 511 bytes at the end of the file", "a\n" + x511},
        {"a line of 512 bytes at the end of the file", x511 + "y"},
        {"a NUL at a boundary", a63 + "\0b\n\0\0c\n"s},
        {"a NUL ending a block", std::string(62, 'a') + "\0\nb\n"s},
        {"a NUL as the 512th byte", x511 + "\0\n"s},
        // The bytes after a short last block are those of the block before it.
        {"a short last block after a full one", std::string(60, 'a') + "\n\n\r\n" + "xyz"},
        {"a short last block ending in a CR", std::string(60, 'a') + "\n\n\r\n" + "xy\r"},
        {"the end of the file right after a CR", "abc\r"},
        {"the end of the file after a line feed and a CR", "abc\n\r"},
        {"the end of the file after a CR that ends a block", a63 + "\r"},
        {"CRs only", "\r\r\r\r\r\r\r\r\r"},
        {"empty lines across boundaries", std::string(130, '\n')},
        {"lines of 127 and 128 bytes", std::string(127, 'p') + "\n" + std::string(128, 'q') + "\r\n" +
                                           std::string(129, 'r') + "\n"},
        {"no line feed at all", std::string(300, 'z')},
        {"empty", ""},
    };
}

TEST(FetchLineBlocks, BoundaryCasesReadAsByteByByte) {
    for (const auto& c : boundary_cases()) {
        SCOPED_TRACE(c.name);
        for (const std::size_t block_bytes : kBlockSizes) {
            for (const std::size_t capacity : kCapacities) expect_same_lines(c.input, block_bytes, capacity);
        }
    }
}

// Random inputs over the bytes that matter, with lines short and long; the fixed seed
// makes every run try the same inputs.
std::string random_input(std::mt19937& random) {
    static const std::string kBytes = "aaaaaaaaaaaaaaaa  \t\r\r\r\n\n\n\0\x1a\xff"s;
    std::string input;
    const int lines = static_cast<int>(random() % 13);
    for (int i = 0; i < lines; ++i) {
        // Now and then a line near the length limit, with a few CRs in it.
        const bool long_line = random() % 4 == 0;
        const std::size_t length = long_line ? 505 + random() % 12 : random() % 90;
        std::string line;
        for (std::size_t j = 0; j < length; ++j) {
            const char byte = kBytes[random() % kBytes.size()];
            line += long_line && byte == '\n' ? 'b' : byte;
        }
        input += line;
        if (random() % 3 != 0) input += random() % 2 == 0 ? "\n" : "\r\n";
    }
    return input;
}

TEST(FetchLineBlocks, RandomInputsReadAsByteByByte) {
    std::mt19937 random(20240611);
    for (int i = 0; i < 150; ++i) {
        const std::string input = random_input(random);
        SCOPED_TRACE("input " + std::to_string(i));
        for (const std::size_t block_bytes : kBlockSizes) {
            for (const std::size_t capacity : kCapacities) expect_same_lines(input, block_bytes, capacity);
        }
    }
}

// The reader takes the stream in blocks of its size and never more than one ahead.
TEST(FetchLineBlocks, ReadsAheadByAtMostOneBlock) {
    const std::string input = std::string(100, 'a') + "\n" + std::string(100, 'b') + "\n";
    InputStream stream(input);
    LineReader reader(stream.get(), 64);
    char buffer[kLineCapacity];
    LineView line;
    ASSERT_EQ(fetch_line(reader, buffer, sizeof buffer, line), LineResult::line);
    EXPECT_EQ(std::ftell(stream.get()), 128);
    ASSERT_EQ(fetch_line(reader, buffer, sizeof buffer, line), LineResult::line);
    EXPECT_EQ(std::ftell(stream.get()), 202);
    EXPECT_EQ(reader.position, 202);
}

}  // namespace
