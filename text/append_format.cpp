#include "text/append_format.h"

#include <cstdio>

void append_format_list(std::string& out, const char* format, std::va_list args) {
    // Most texts fit the buffer on the stack and are formatted once.
    char piece[256];
    std::va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(piece, sizeof piece, format, copy);
    va_end(copy);
    if (length < 0) return;
    if (static_cast<std::size_t>(length) < sizeof piece) {
        out.append(piece, static_cast<std::size_t>(length));
        return;
    }
    const std::size_t begin = out.size();
    out.resize(begin + static_cast<std::size_t>(length));
    // The same format and arguments again: a text of another length would be no text of them.
    if (std::vsnprintf(out.data() + begin, static_cast<std::size_t>(length) + 1, format, args) != length)
        out.resize(begin);
}

void append_format(std::string& out, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    append_format_list(out, format, args);
    va_end(args);
}

std::string formatted(const char* format, ...) {
    std::string out;
    std::va_list args;
    va_start(args, format);
    append_format_list(out, format, args);
    va_end(args);
    return out;
}
