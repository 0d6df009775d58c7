#include "common/cutoff.h"

bool parse_cutoff(const char* text, std::int16_t& cutoff) {
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    // Saturate instead of overflowing: any value past the limit is refused anyway.
    long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > 32767) value = 32768;
    }
    if (negative || value < 1 || value > 32767) return false;
    cutoff = static_cast<std::int16_t>(value);
    return true;
}
