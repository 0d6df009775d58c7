/*
 * Runs fetch_line over byte strings and checks three things: the line in the buffer, the position
 * in the reader, and the bytes written to the error stream. The LineReader keeps its position from
 * call to call, so the calls on one reader walk through the input in order and each depends on
 * those before it. A result of `line` or `end` leaves the error stream empty; `too_long` comes
 * with a message there.
 */
#include "indexer/line_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/indexer/streams.h"

namespace {

using namespace std::string_literals;  // "..."s keeps NUL bytes inside literals

struct Line {
    std::string text;        // as examined: up to the first NUL
    std::int64_t position;   // after the line
};

struct LinesCase {
    const char* name;
    std::string input;
    std::vector<Line> lines;
};

TEST(FetchLine, SplitsLinesAndCountsEveryByte) {
    // The literal "A\x1a" "B" is in two pieces because a hex escape takes every hex digit that
    // follows, and B is one. For the dropped CRs, "a\rb\r\r\n" is six bytes, so "ab" ends at 6.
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
        OutputStream errors;
        LineReader reader(input.get());
        char buffer[kLineCapacity];
        for (const auto& want : c.lines) {
            ASSERT_EQ(fetch_line(reader, buffer, sizeof buffer, errors.get()), LineResult::line);
            EXPECT_EQ(std::string(buffer), want.text);
            EXPECT_EQ(reader.position, want.position);
        }
        // The end stays the end when asked again.
        EXPECT_EQ(fetch_line(reader, buffer, sizeof buffer, errors.get()), LineResult::end);
        EXPECT_EQ(fetch_line(reader, buffer, sizeof buffer, errors.get()), LineResult::end);
        // The bytes passed over at the end count too: "x\n\r\r" has its one line end at 2, but the
        // position ends at 4.
        EXPECT_EQ(reader.position, static_cast<std::int64_t>(c.input.size()));
        EXPECT_EQ(errors.bytes(), "");
    }
}

TEST(FetchLine, StoresTheBytesAfterANul) {
    InputStream input("a\0b\n"s);
    OutputStream errors;
    LineReader reader(input.get());
    char buffer[kLineCapacity];
    // The filler shows which bytes fetch_line wrote: without its closing NUL, the fourth byte
    // would still be '#'.
    std::memset(buffer, '#', sizeof buffer);
    ASSERT_EQ(fetch_line(reader, buffer, sizeof buffer, errors.get()), LineResult::line);
    // Compares by length, since a C string would stop at the first NUL. The line feed is not
    // stored; the closing NUL stands in its place.
    EXPECT_EQ(std::string(buffer, 4), "a\0b\0"s);
}

TEST(FetchLine, CapacityZeroReadsNothing) {
    InputStream input("abc\n");
    OutputStream errors;
    LineReader reader(input.get());
    char buffer[kLineCapacity];
    // Without room even for a NUL the answer is `end`, though input is left. Nothing is consumed,
    // so the next call still gets the whole line.
    EXPECT_EQ(fetch_line(reader, buffer, 0, errors.get()), LineResult::end);
    EXPECT_EQ(reader.position, 0);
    ASSERT_EQ(fetch_line(reader, buffer, sizeof buffer, errors.get()), LineResult::line);
    EXPECT_EQ(std::string(buffer), "abc");
}

const std::string kLongPrefix =
    ">> Input line too long:  It starts with:\n>> ";

struct LimitCase {
    const char* name;
    std::string input;
    std::size_t capacity;
    LineResult result;
    std::string line_or_message;  // the line read, or the message written
};

TEST(FetchLine, LineLengthLimit) {
    // 511 is the longest line that fits, as one byte of kLineCapacity goes to the closing NUL.
    const std::string x511(511, 'x');
    std::string x511_with_crs;  // 511 bytes with a CR after every one of them
    for (char c : x511) x511_with_crs += std::string(1, c) + "\r";
    // After the prefix the message shows what fitted in the buffer, up to its first NUL. "abcd"
    // with capacity 4 shows "abc", and the line that begins with a NUL shows nothing.
    const LimitCase cases[] = {
        {"511 bytes", x511 + "\n", kLineCapacity, LineResult::line, x511},
        {"511 bytes at the end of the file", x511, kLineCapacity, LineResult::line, x511},
        {"CRs do not count", x511_with_crs + "\r\n", kLineCapacity, LineResult::line, x511},
        {"512 bytes", x511 + "y\n", kLineCapacity, LineResult::too_long, kLongPrefix + x511 + "\n"},
        {"512 bytes at the end of the file", x511 + "y", kLineCapacity, LineResult::too_long,
         kLongPrefix + x511 + "\n"},
        {"a NUL counts like any byte", "\0"s + x511 + "\n", kLineCapacity, LineResult::too_long,
         kLongPrefix + "\n"},
        {"a small buffer holds capacity - 1 bytes", "abc\n", 4, LineResult::line, "abc"},
        {"a small buffer refuses one more", "abcd\n", 4, LineResult::too_long, kLongPrefix + "abc\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputStream input(c.input);
        OutputStream errors;
        LineReader reader(input.get());
        std::vector<char> buffer(c.capacity);
        // The result is asserted because it decides below whether the buffer or the message is
        // looked at.
        ASSERT_EQ(fetch_line(reader, buffer.data(), c.capacity, errors.get()), c.result);
        if (c.result == LineResult::line) {
            EXPECT_EQ(std::string(buffer.data()), c.line_or_message);
            EXPECT_EQ(errors.bytes(), "");
        } else {
            EXPECT_EQ(errors.bytes(), c.line_or_message);
        }
    }
}

}  // namespace
