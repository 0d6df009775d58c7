#include "indexer/line_reader.h"

LineResult fetch_line(LineReader& reader, char* buffer, std::size_t capacity, std::FILE* errors) {
    if (capacity == 0) return LineResult::end;
    std::size_t stored = 0;
    buffer[0] = '\0';
    for (;;) {
        const int byte = std::getc(reader.stream);
        // A read error ends the pool like its end does.
        if (byte == EOF) return stored > 0 ? LineResult::line : LineResult::end;
        ++reader.position;
        if (byte == '\r') continue;
        if (byte == '\n') return LineResult::line;
        if (capacity - stored <= 1) {
            std::fprintf(errors, ">> Input line too long:  It starts with:\n>> %s\n", buffer);
            return LineResult::too_long;
        }
        buffer[stored++] = static_cast<char>(byte);
        buffer[stored] = '\0';
    }
}
