#include "cli/decimal.h"

unsigned long read_digits(const char*& p, unsigned long cap) {
    unsigned long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        const unsigned long next = value * 10 + static_cast<unsigned long>(*p - '0');
        value = next > cap ? cap : next;
    }
    return value;
}

bool parse_whole_number(const char* text, unsigned long cap, unsigned long& value) {
    const char* p = text;
    const unsigned long read = read_digits(p, cap);
    if (p == text || *p != '\0') return false;
    value = read;
    return true;
}

bool parse_cutoff(const char* text, std::int16_t& cutoff) {
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    // Any value past the limit is refused, so the digits may stop counting there.
    const unsigned long value = read_digits(p, 32768);
    if (negative || value < 1 || value > 32767) return false;
    cutoff = static_cast<std::int16_t>(value);
    return true;
}

bool parse_seed(const char* text, std::uint32_t& seed) {
    unsigned long value = 0;
    if (!parse_whole_number(text, 4294967296ul, value) || value > 4294967295ul) return false;
    seed = static_cast<std::uint32_t>(value);
    return true;
}

bool parse_question_count(const char* text, std::size_t& count, bool* out_of_range) {
    unsigned long value = 0;
    const bool number = parse_whole_number(text, 32768, value);
    if (out_of_range != nullptr) *out_of_range = number && value > 32767;
    if (!number || value < 1 || value > 32767) return false;
    count = value;
    return true;
}

bool parse_pass_percent(const char* text, int& percent) {
    unsigned long value = 0;
    if (!parse_whole_number(text, 101, value) || value < 1 || value > 100) return false;
    percent = static_cast<int>(value);
    return true;
}
