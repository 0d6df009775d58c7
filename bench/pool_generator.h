// Writes large question pools of realistic shape for the benchmarks and the memory check.
#pragma once

#include <cstdint>
#include <cstdio>

struct GeneratedPool {
    std::int64_t bytes = 0;          // bytes written
    std::int64_t line_feeds = 0;     // line feeds among them
    std::int64_t questions = 0;
    bool written = false;            // false when a write failed
};

// Appends questions to `out` until at least `min_bytes` bytes are written. Each question
// has a header line, 3 to 8 text lines of 40 to 79 columns, sometimes a single blank line,
// four answer lines, and two blank lines after it; every line ends in `line_end` ("\n" or
// "\r\n"). The same arguments always give the same bytes.
GeneratedPool write_pool(std::FILE* out, std::int64_t min_bytes, const char* line_end);
