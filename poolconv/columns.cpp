#include "poolconv/columns.h"

#include "common/char_width.h"

namespace {

// Decodes the well-formed UTF-8 sequence at the start of `text` into `c` and returns its
// length, or returns 0 when the first byte does not start one.
std::size_t decode(std::string_view text, char32_t& c) {
    const auto b0 = static_cast<unsigned char>(text[0]);
    std::size_t length;
    char32_t min;
    if (b0 < 0x80) {
        c = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        length = 2, min = 0x80, c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, min = 0x800, c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, min = 0x10000, c = b0 & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::size_t text_columns(std::string_view text) {
    std::size_t columns = 0;
    while (!text.empty()) {
        char32_t c;
        const std::size_t length = decode(text, c);
        if (length == 0) {
            columns += 1;
            text.remove_prefix(1);
        } else {
            columns += static_cast<std::size_t>(char_columns(c));
            text.remove_prefix(length);
        }
    }
    return columns;
}
