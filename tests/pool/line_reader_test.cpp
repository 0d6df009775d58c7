#include "pool/line_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/support/streams.h"

namespace {

using namespace std::string_literals;  // "..."s keeps NUL bytes inside literals

struct Line {
    std::string text;        // NULs included
    std::int64_t position;   // after the line
};

// The line's bytes as the pool format reads them: carriage returns are no part of it.
std::string without_carriage_returns(const LineView& line) {
    std::string bytes;
    for (std::size_t i = 0; i < line.length; ++i)
        if (line.bytes[i] != '\r') bytes += line.bytes[i];
    return bytes;
}

struct LinesCase {
    const char* name;
    std::string input;
    std::vector<Line> lines;
};

TEST(FetchLine, SplitsLinesAndCountsEveryByte) {
    const LinesCase cases[] = {
        {"empty file", "", {}},
        {"one line", "abc\n", {{"abc", 4}}},
        {"last line without line feed", "ab\ncd", {{"ab", 3}, {"cd", 5}}},
        {"empty lines", "\n\n", {{"", 1}, {"", 2}}},
        {"CRLF line ends", "a\r\nb\r\n", {{"a", 3}, {"b", 6}}},
        {"CR inside a line is dropped but counted", "a\rb\r\r\nc\n", {{"ab", 6}, {"c", 8}}},
        {"the same after the first line of a block", "x\na\rb\r\r\nc\n", {{"x", 2}, {"ab", 8}, {"c", 10}}},
        {"a last line of CRs only is the end", "x\n\r\r", {{"x", 2}}},
        {"CRs only", "\r\r\r", {}},
        {"0x1A is an ordinary byte", "\x1a\nA\x1a" "B\n\x1a", {{"\x1a", 2}, {"A\x1a" "B", 6}, {"\x1a", 7}}},
        {"high bytes are kept as they are", "\x80\xff\xa0\n", {{"\x80\xff\xa0", 4}}},
        {"NUL is a byte like any other", "a\0bc\nd\0\n"s, {{"a\0bc"s, 5}, {"d\0"s, 8}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputStream input(c.input);
        LineReader reader(input.get());
        char buffer[kLineCapacity];
        LineView line;
        for (const auto& want : c.lines) {
            ASSERT_EQ(fetch_line(reader, buffer, sizeof buffer, line), LineResult::line);
            EXPECT_EQ(without_carriage_returns(line), want.text);
            EXPECT_EQ(reader.position, want.position);
        }
        // The end stays the end when asked again.
        EXPECT_EQ(fetch_line(reader, buffer, sizeof buffer, line), LineResult::end);
        EXPECT_EQ(line.length, 0u);
        EXPECT_EQ(fetch_line(reader, buffer, sizeof buffer, line), LineResult::end);
        EXPECT_EQ(reader.position, static_cast<std::int64_t>(c.input.size()));
    }
}

TEST(FetchLine, CapacityZeroReadsNothing) {
    InputStream input("abc\n");
    LineReader reader(input.get());
    char buffer[kLineCapacity];
    LineView line;
    EXPECT_EQ(fetch_line(reader, buffer, 0, line), LineResult::end);
    EXPECT_EQ(reader.position, 0);
    ASSERT_EQ(fetch_line(reader, buffer, sizeof buffer, line), LineResult::line);
    EXPECT_EQ(std::string(line.bytes, line.length), "abc");
}

struct LimitCase {
    const char* name;
    std::string input;
    std::size_t capacity;
    LineResult result;
    std::string stored;  // the line read, or the part of it that fits
};

TEST(FetchLine, LineLengthLimit) {
    const std::string x511(511, 'x');
    std::string x511_with_crs;  // 511 bytes with a CR after every one of them
    for (char c : x511) x511_with_crs += std::string(1, c) + "\r";
    const LimitCase cases[] = {
        {"511 bytes", x511 + "\n", kLineCapacity, LineResult::line, x511},
        {"511 bytes at the end of the file", x511, kLineCapacity, LineResult::line, x511},
        {"CRs do not count", x511_with_crs + "\r\n", kLineCapacity, LineResult::line, x511},
        {"512 bytes", x511 + "y\n", kLineCapacity, LineResult::too_long, x511},
        {"512 bytes at the end of the file", x511 + "y", kLineCapacity, LineResult::too_long, x511},
        {"a NUL counts like any byte", "\0"s + x511 + "\n", kLineCapacity, LineResult::too_long,
         "\0"s + std::string(510, 'x')},
        {"a small buffer holds capacity - 1 bytes", "abc\n", 4, LineResult::line, "abc"},
        {"a small buffer refuses one more", "abcd\n", 4, LineResult::too_long, "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputStream input(c.input);
        LineReader reader(input.get());
        std::vector<char> buffer(c.capacity);
        LineView line;
        ASSERT_EQ(fetch_line(reader, buffer.data(), c.capacity, line), c.result);
        EXPECT_EQ(without_carriage_returns(line), c.stored);
    }
}

// The line feeds of a span, as the SSE2 search finds them and as the plain one does that
// processors without SSE2 get: a line feed at each place alone, then random spans.
TEST(LineFeedBits, BothSearchesFindEveryLineFeed) {
    using line_reader_detail::line_feed_bits;
    using line_reader_detail::line_feed_bits_plainly;
    std::string span(kSpanBytes, 'a');
    for (std::size_t i = 0; i < kSpanBytes; ++i) {
        SCOPED_TRACE("a line feed at " + std::to_string(i));
        span.assign(kSpanBytes, '\r');
        span[i] = '\n';
        EXPECT_EQ(line_feed_bits(span.data()), std::uint64_t{1} << i);
        EXPECT_EQ(line_feed_bits_plainly(span.data()), std::uint64_t{1} << i);
    }
    const std::string bytes = "\n\r\0a\x8a\xff"s;
    std::mt19937 random(20240611);
    for (int i = 0; i < 1000; ++i) {
        for (char& c : span) c = bytes[random() % bytes.size()];
        EXPECT_EQ(line_feed_bits(span.data()), line_feed_bits_plainly(span.data()));
    }
}

}  // namespace
