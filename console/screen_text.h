// Characters on the screen: code page 437 glyphs as UTF-8, pool bytes made safe to
// show, and the column the output has reached. Pure: no I/O.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/text_width.h"

// The Unicode character that code page 437 shows for `code` (0 shows as a blank).
char32_t cp437_char(unsigned char code);
// The code page 437 code above 127 that shows `c`, or 0 when there is none.
unsigned char cp437_code(char32_t c);
// The screen bytes for one program character of code page 437. The codes the
// console acted on (bell 7, backspace 8, tab 9, line feed 10, carriage return 13)
// stay themselves; every other code becomes its glyph in UTF-8.
std::string cp437_glyph(unsigned char code);

// Turns pool bytes (question IDs and texts) into screen bytes. Valid UTF-8 passes
// unchanged; a byte that is no part of valid UTF-8 shows as its code page 437 glyph,
// so a pool written in code page 437 shows right too. Control codes other than the
// five the console acted on, and the C1 controls U+0080 to U+009F, show as glyphs
// as well: a pool file must not be able to send escape sequences to the terminal.
// A UTF-8 sequence split between two calls is kept back and still makes one
// character.
class PoolText {
public:
    // Appends the screen bytes for `bytes` to `out`. The end of an incomplete UTF-8
    // sequence is kept back for the next call.
    void convert(const char* bytes, std::size_t count, std::string& out);
    // Settles bytes kept back (they show as code page 437) and appends them.
    void finish(std::string& out);
    bool holding() const { return held_ != 0; }

private:
    unsigned char hold_[4] = {};
    std::size_t held_ = 0;
};

// The column that the layer's output has reached on a screen `cols` wide. A PC text
// console moves to the start of the next row as soon as a character lands in its last
// column, and the drill's layout relies on that; a VT-style terminal defers that wrap
// until the next printing character, so a carriage return or line feed that follows a
// full row would land one row too high. place_text ends such a row at once instead.
struct ScreenColumn {
    unsigned cols = 0;    // 0: not a screen, nothing is changed
    unsigned column = 0;  // 0 to cols - 1
};

// The bytes to send for `utf8` so that it lands where a PC text console would put it;
// advances `at`. Line ends count as carriage return and line feed.
std::string place_text(ScreenColumn& at, std::string_view utf8);
// The same, appended to `out`, so that a caller that keeps `out` allocates nothing.
void place_text(ScreenColumn& at, std::string_view utf8, std::string& out);
