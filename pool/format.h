// The limits of the pool format and what it takes as blank, for every program that reads
// or writes a pool.
#pragma once

#include <cstddef>
#include <string_view>

// The limits of an ID, a text and a pool's questions are the index record's.
#include "index/record.h"

// A pool line holds at most this many bytes, carriage returns not counted.
inline constexpr std::size_t kMaxLineBytes = 511;
// A line buffer: the longest line and its terminating NUL.
inline constexpr std::size_t kLineCapacity = kMaxLineBytes + 1;

// Tab, line feed, vertical tab, form feed, carriage return and space. Whatever the
// locale, no byte from 0x80 up is a blank.
inline bool is_pool_blank(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte == ' ' || (byte >= 0x09 && byte <= 0x0D);
}

// A line that is empty or holds blanks only, up to its first NUL: the pool format reads
// no further into a line than that.
inline bool is_blank_line(std::string_view line) {
    for (std::size_t i = 0; i < line.size() && line[i] != '\0'; ++i)
        if (!is_pool_blank(line[i])) return false;
    return true;
}

// `text` without blanks at either end.
inline std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && is_pool_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_pool_blank(text.back())) text.remove_suffix(1);
    return text;
}

// The byte order mark that a pool may start with, which is no part of its first line.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
