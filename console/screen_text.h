// Characters on the screen: code page 437 glyphs as UTF-8 or their ASCII look-alikes,
// and pool bytes made safe to show. Pure: no I/O.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/width.h"

// The Unicode character that code page 437 shows for `code` (0 shows as a blank).
char32_t cp437_char(unsigned char code);
// The code page 437 code above 127 that shows `c`, or 0 when there is none.
unsigned char cp437_code(char32_t c);
// How the screen shows characters: the terminal's locale is UTF-8, or anything else,
// where only ASCII is safe to send.
enum class Charset { utf8, ascii };

// The ASCII character nearest to the code page 437 glyph of `code`, or '?'.
char cp437_ascii(unsigned char code);

// The screen bytes for one program character of code page 437. The codes the
// console acted on (bell 7, backspace 8, tab 9, line feed 10, carriage return 13)
// stay themselves; every other code becomes its glyph: in UTF-8, or its ASCII
// look-alike.
std::string cp437_glyph(unsigned char code, Charset charset = Charset::utf8);
// The glyph `count` times over, appended to `out`: a rule, a run of box lines.
void append_glyphs(std::string& out, unsigned char code, unsigned count, Charset charset);

// Turns pool bytes (a question ID or a whole text) into screen bytes, deciding for all
// of them at once: UTF-8 when every byte belongs to valid UTF-8 and there is no C1
// control (U+0080 to U+009F), otherwise code page 437 for every byte from 0x80 up.
// Control codes show as their glyphs, so a pool file cannot send escape sequences to
// the terminal nor ring, back up or overwrite: only a line feed (with the carriage
// returns right before it) and a tab stay what they are. With the ASCII charset each
// UTF-8 character is one '?' and each code page 437 character its look-alike.
void pool_text_to_screen(std::string_view text, Charset charset, std::string& out);
