// UTF-8 and screen columns: one decoder and one column count for every screen the
// programs draw and every line the converter wraps.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How many screen columns a character takes: 0 for combining marks and zero-width
// characters, 2 for East Asian wide characters and emoji, 1 for every other one.
int char_columns(char32_t c);

// `c` encoded as UTF-8, appended to `out`.
void append_utf8(std::string& out, char32_t c);

// Looks at the UTF-8 sequence that starts at `bytes[0]`: its length (1 to 4) when the
// `count` bytes begin with a whole valid one (its character in `*c`), 0 when they
// are a valid but unfinished start, -1 when `bytes[0]` begins no valid sequence
// (overlong forms, surrogates and values past U+10FFFF are not valid).
int utf8_sequence(const unsigned char* bytes, std::size_t count, char32_t* c);

// Whether every byte of `text` belongs to a whole, valid UTF-8 sequence.
bool is_valid_utf8(std::string_view text);

// A C1 control, U+0080 to U+009F: some terminals act on one as they do on ESC.
inline bool is_c1_control(char32_t c) { return c >= 0x80 && c <= 0x9F; }
// Whether a C1 control written in UTF-8 (0xC2, then 0x80 to 0x9F) starts at `at`.
inline bool is_utf8_c1_control_at(std::string_view text, std::size_t at) {
    return at + 1 < text.size() && static_cast<unsigned char>(text[at]) == 0xC2 &&
           is_c1_control(static_cast<unsigned char>(text[at + 1]));
}

// A printing character of ASCII: one byte, one column.
inline bool is_plain_ascii(unsigned char b) { return b >= 0x20 && b < 0x7F; }

// Walks a UTF-8 text one character at a time: `visit(start, length, columns)`, with
// columns -1 for a control character (C0 and DEL). A run of printing ASCII characters
// comes as one visit, its length in bytes equal to its columns; a byte that is no part
// of valid UTF-8 comes alone and takes one column.
template <typename Visit>
void visit_chars(std::string_view text, Visit visit) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char b = p[i];
        if (is_plain_ascii(b)) {
            const std::size_t start = i;
            while (i < text.size() && is_plain_ascii(p[i])) ++i;
            visit(start, i - start, static_cast<int>(i - start));
            continue;
        }
        if (b < 0x80) {
            visit(i, 1, -1);
            ++i;
            continue;
        }
        char32_t c = 0;
        const int n = utf8_sequence(p + i, text.size() - i, &c);
        if (n <= 0) {
            visit(i, 1, 1);
            ++i;
            continue;
        }
        visit(i, static_cast<std::size_t>(n), char_columns(c));
        i += static_cast<std::size_t>(n);
    }
}

// Screen columns of the printing characters of a UTF-8 text; control characters take
// none, and a byte that is no part of valid UTF-8 takes one.
int text_columns(std::string_view utf8);
