// The limits of the pool format and what it takes as blank, for every program that reads
// or writes a pool.
#pragma once

#include <cstddef>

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

// A line (examined up to its first NUL) that is empty or holds blanks only.
inline bool is_blank_line(const char* line) {
    for (; *line != '\0'; ++line)
        if (!is_pool_blank(*line)) return false;
    return true;
}
