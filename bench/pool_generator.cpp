#include "bench/pool_generator.h"

#include <cstring>
#include <string>

namespace {

// A fixed-seed generator: the pools are the same on every run and every machine.
struct Random {
    std::uint64_t state = 0x9e3779b97f4a7c15u;
    std::uint32_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<std::uint32_t>(state >> 16);
    }
    int between(int low, int high) { return low + static_cast<int>(next() % (high - low + 1)); }
};

const char* const kWords[] = {
    "the", "current", "voltage", "across", "resistor", "circuit", "antenna", "frequency",
    "which", "of", "following", "is", "a", "an", "signal", "power", "supply", "transmitter",
    "receiver", "in", "when", "band", "wave", "length", "ohm", "watt", "ampere", "filter",
    "capacitor", "inductor", "through", "what", "does", "must", "operator", "station",
    "licence", "measured", "between", "two", "points", "value", "output", "input", "gain",
};
constexpr int kWordCount = sizeof kWords / sizeof kWords[0];

// Words up to exactly `columns` bytes, the last one cut and the line closed by a non-blank.
void append_text(std::string& line, Random& random, int columns) {
    const std::size_t end = line.size() + static_cast<std::size_t>(columns);
    while (line.size() < end) {
        line += kWords[random.next() % kWordCount];
        line += ' ';
    }
    line.resize(end);
    if (line.back() == ' ') line.back() = '?';
}

void append_question(std::string& out, Random& random, std::int64_t number, const char* line_end) {
    static const char kLetters[] = "ABCDABCDABCDY";  // now and then a self-graded one
    char header[32];
    std::snprintf(header, sizeof header, "Q%lld %c", static_cast<long long>(number),
                  kLetters[random.next() % (sizeof kLetters - 1)]);
    out += header;
    out += line_end;

    const int text_lines = random.between(3, 8);
    for (int i = 0; i < text_lines; ++i) {
        append_text(out, random, random.between(40, 79));
        out += line_end;
    }
    if (random.next() % 3 == 0) out += line_end;  // a single blank line stays in the text
    for (char letter = 'A'; letter <= 'D'; ++letter) {
        out += letter;
        out += ". ";
        append_text(out, random, random.between(8, 60));
        out += line_end;
    }
    out += line_end;
    out += line_end;
}

}  // namespace

GeneratedPool write_pool(std::FILE* out, std::int64_t min_bytes, const char* line_end) {
    GeneratedPool pool;
    Random random;
    std::string chunk;
    chunk.reserve(1 << 20);
    while (pool.bytes < min_bytes) {
        chunk.clear();
        while (chunk.size() < (1u << 20) - 4096 && pool.bytes + static_cast<std::int64_t>(chunk.size()) < min_bytes)
            append_question(chunk, random, ++pool.questions, line_end);
        if (std::fwrite(chunk.data(), 1, chunk.size(), out) != chunk.size()) return pool;
        pool.bytes += static_cast<std::int64_t>(chunk.size());
        for (const char c : chunk) pool.line_feeds += c == '\n';
    }
    pool.written = std::fflush(out) == 0;
    return pool;
}
