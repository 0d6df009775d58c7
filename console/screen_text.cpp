#include "console/screen_text.h"

#include <algorithm>
#include <array>


namespace {

// Code page 437 as it shows on the screen, with the glyphs of the control codes.
constexpr std::array<char16_t, 256> kCp437 = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0x00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 0x10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 0x20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 0x30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 0x40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 0x50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 0x60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 0x70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 0x80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 0x90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 0xA0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 0xB0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 0xC0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 0xD0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 0xE0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 0xF0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The control codes that a PC text console acts on instead of showing a glyph.
bool console_control(unsigned char code) {
    return code == 7 || code == 8 || code == 9 || code == 10 || code == 13;
}

// The nearest ASCII character to each code page 437 glyph, or '?' where there is none
// worth the name; box drawing becomes +, - and |. (A "??" is split from what follows
// it, so that no compiler reads a trigraph.)
constexpr char kAscii[] =
    " ??????*?o?????*><|!?" "?-|^v><?-^v"                                // 0x00 to 0x1F
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_" // 0x20 to 0x5F
    "`abcdefghijklmnopqrstuvwxyz{|}~?"                                   // 0x60 to 0x7F
    "CueaaaaceeeiiiAAE??ooouuyOUcLY?faiounNao?--?" "?!<>"                // 0x80 to 0xAF
    "###|++++++|+++++++++-++++++++=+++++++++++++#####"                   // 0xB0 to 0xDF
    "a?????u????????" "?=?><?" "?/~o..?n2# ";                            // 0xE0 to 0xFF
static_assert(sizeof kAscii == 257, "one character for each code");

// Whether pool text is shown as UTF-8: all of it valid UTF-8 and no C1 control among
// it (U+0080 to U+009F, which terminals may act on); otherwise as code page 437.
bool shown_as_utf8(std::string_view text) {
    if (!is_valid_utf8(text)) return false;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (is_utf8_c1_control_at(text, i)) return false;
    return true;
}

// The glyph of `code`, a control code included.
void append_shape(std::string& out, unsigned char code, Charset charset) {
    if (charset == Charset::ascii)
        out += kAscii[code];
    else
        append_utf8(out, cp437_char(code));
}

void append_glyph(std::string& out, unsigned char code, Charset charset) {
    if (console_control(code))
        out += static_cast<char>(code);
    else
        append_shape(out, code, charset);
}

// Whether the carriage return at `at` belongs to a line end: only carriage returns
// stand between it and a line feed.
bool ends_line(std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] == '\r') ++at;
    return at < text.size() && text[at] == '\n';
}

}  // namespace

char32_t cp437_char(unsigned char code) { return kCp437[code]; }

unsigned char cp437_code(char32_t c) {
    for (int code = 128; code < 256; ++code)
        if (kCp437[code] == c) return static_cast<unsigned char>(code);
    return 0;
}

char cp437_ascii(unsigned char code) { return kAscii[code]; }

std::string cp437_glyph(unsigned char code, Charset charset) {
    std::string out;
    append_glyph(out, code, charset);
    return out;
}

void append_glyphs(std::string& out, unsigned char code, unsigned count, Charset charset) {
    for (unsigned i = 0; i < count; ++i) append_glyph(out, code, charset);
}

void pool_text_to_screen(std::string_view text, Charset charset, std::string& out) {
    const bool utf8 = shown_as_utf8(text);
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    visit_chars(text, [&](std::size_t start, std::size_t length, int) {
        const unsigned char b = in[start];
        if (is_plain_ascii(b)) {
            out.append(text.data() + start, length);
        } else if (b >= 0x80 && utf8) {
            if (charset == Charset::ascii)
                out += '?';
            else
                out.append(text.data() + start, length);
        } else {
            for (std::size_t i = start; i < start + length; ++i) {
                // A pool's text moves nothing on the screen but to a new line or a tab
                // stop: a bell, a backspace and a carriage return of its own show as
                // their glyphs.
                const unsigned char c = in[i];
                if (c == '\a' || c == '\b' || (c == '\r' && !ends_line(text, i)))
                    append_shape(out, c, charset);
                else
                    append_glyph(out, c, charset);
            }
        }
    });
}
