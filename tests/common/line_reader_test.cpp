/*
 * Feeds byte strings through fetch_line and checks the result, the text left in the buffer and, in
 * some tests, how far the reader's position has moved. Carriage returns are dropped from the text
 * and a NUL cuts it short for a C string, yet both still count in the position. One reader serves
 * a whole input, so successive calls return its lines in file order.
 */
#include "common/line_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/streams.h"

namespace {

using namespace std::string_literals;  // "..."s keeps NUL bytes inside literals

struct Line {
    std::string text;        // as examined: up to the first NUL
    // Includes the dropped CRs and the line feed: "a\rb\r\r\n" is 6 bytes, so the text ab goes
    // with position 6.
    std::int64_t position;   // after the line
};

struct LinesCase {
    const char* name;
    std::string input;
    std::vector<Line> lines;
};

TEST(FetchLine, SplitsLinesAndCountsEveryByte) {
    // The 0x1A row writes "\x1a" "B" in two pieces because a hex escape would take the B as one
    // more digit.
    const LinesCase cases[] = {
        {"empty file", "", {}},
        {"one line", "abc\n", {{"abc", 4}}},
        {"last line without line feed", "ab\ncd", {{"ab", 3}, {"cd", 5}}},
        {"empty lines", "\n\n", {{"", 1}, {"", 2}}},
        {"CRLF line ends", "a\r\nb\r\n", {{"a", 3}, {"b", 6}}},
        {"CR inside a line is dropped but counted", "a\rb\r\r\nc\n", {{"ab", 6}, {"c", 8}}},
        {"a last line of CRs only is the end", "x\n\r\r", {{"x", 2}}},
        {"CRs only", "\r\r\r", {}},
        {"0x1A is an ordinary byte", "\x1a\nA\x1a" "B\n\x1a", {{"\x1a", 2}, {"A\x1a" "B", 6}, {"\x1a", 7}}},
        {"high bytes are kept as they are", "\x80\xff\xa0\n", {{"\x80\xff\xa0", 4}}},
        {"NUL hides the rest of its line", "a\0bc\nd\n"s, {{"a", 5}, {"d", 7}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputStream input(c.input);
        LineReader reader(input.get());
        char buffer[kLineCapacity];
        for (const auto& want : c.lines) {
            ASSERT_EQ(fetch_line(reader, buffer, sizeof buffer), LineResult::line);
            EXPECT_EQ(std::string(buffer), want.text);
            EXPECT_EQ(reader.position, want.position);
        }
        // The end stays the end when asked again.
        EXPECT_EQ(fetch_line(reader, buffer, sizeof buffer), LineResult::end);
        EXPECT_EQ(fetch_line(reader, buffer, sizeof buffer), LineResult::end);
        // Trailing CRs make no line but are still consumed: in "x\n\r\r" the last line ended at 2,
        // and the position is now 4.
        EXPECT_EQ(reader.position, static_cast<std::int64_t>(c.input.size()));
    }
}

TEST(FetchLine, StoresTheBytesAfterANul) {
    InputStream input("a\0b\n"s);
    LineReader reader(input.get());
    char buffer[kLineCapacity];
    std::memset(buffer, '#', sizeof buffer);
    ASSERT_EQ(fetch_line(reader, buffer, sizeof buffer), LineResult::line);
    // The length is given because a string built from the pointer alone would stop at the first
    // NUL. The fourth byte is the terminator, written over the # filling.
    EXPECT_EQ(std::string(buffer, 4), "a\0b\0"s);
}

TEST(FetchLine, CapacityZeroReadsNothing) {
    InputStream input("abc\n");
    LineReader reader(input.get());
    char buffer[kLineCapacity];
    // Here the end result does not mean the input is used up: no byte was taken, so the next call
    // still gets abc.
    EXPECT_EQ(fetch_line(reader, buffer, 0), LineResult::end);
    EXPECT_EQ(reader.position, 0);
    ASSERT_EQ(fetch_line(reader, buffer, sizeof buffer), LineResult::line);
    EXPECT_EQ(std::string(buffer), "abc");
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
    // The limit is capacity - 1 bytes, as the terminator needs one. In the NUL row the NUL and 511
    // x's make 512 bytes, one too many, and the stored text reads as empty because it begins with
    // the NUL.
    const LimitCase cases[] = {
        {"511 bytes", x511 + "\n", kLineCapacity, LineResult::line, x511},
        {"511 bytes at the end of the file", x511, kLineCapacity, LineResult::line, x511},
        {"CRs do not count", x511_with_crs + "\r\n", kLineCapacity, LineResult::line, x511},
        {"512 bytes", x511 + "y\n", kLineCapacity, LineResult::too_long, x511},
        {"512 bytes at the end of the file", x511 + "y", kLineCapacity, LineResult::too_long, x511},
        {"a NUL counts like any byte", "\0"s + x511 + "\n", kLineCapacity, LineResult::too_long, ""},
        {"a small buffer holds capacity - 1 bytes", "abc\n", 4, LineResult::line, "abc"},
        {"a small buffer refuses one more", "abcd\n", 4, LineResult::too_long, "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputStream input(c.input);
        LineReader reader(input.get());
        std::vector<char> buffer(c.capacity);
        ASSERT_EQ(fetch_line(reader, buffer.data(), c.capacity), c.result);
        EXPECT_EQ(std::string(buffer.data()), c.stored);
    }
}

}  // namespace
