#include "bench/pool_generator.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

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
    "the", "current", "voltage", "across", "resistor", "circuit", "battery", "insulator",
    "which", "of", "following", "is", "a", "an", "signal", "power", "supply", "transformer",
    "terminal", "in", "when", "fuse", "load", "length", "ohm", "watt", "ampere", "filter",
    "capacitor", "inductor", "through", "what", "does", "must", "engineer", "machine",
    "licence", "measured", "between", "two", "points", "value", "output", "input", "gain",
};
constexpr int kWordCount = sizeof kWords / sizeof kWords[0];

// Words up to exactly `columns` bytes, the last one cut and the line closed by a non-blank.
std::string words(Random& random, int columns) {
    std::string line;
    while (line.size() < static_cast<std::size_t>(columns)) {
        line += kWords[random.next() % kWordCount];
        line += ' ';
    }
    line.resize(static_cast<std::size_t>(columns));
    if (line.back() == ' ') line.back() = '?';
    return line;
}

struct Question {
    std::int64_t number = 0;
    char letter = 'A';
    std::vector<std::string> text;  // its lines
    bool blank_in_text = false;     // a single blank line before the answers
    std::array<std::string, 4> answers;
};

// Draws the next question; `letters` are the answer letters to draw from.
void draw_question(Random& random, const PoolShape& shape, const char* letters, Question& q) {
    ++q.number;
    q.letter = letters[random.next() % std::strlen(letters)];
    q.text.resize(static_cast<std::size_t>(random.between(shape.min_text_lines, shape.max_text_lines)));
    for (auto& line : q.text) line = words(random, random.between(shape.min_text_columns, shape.max_text_columns));
    q.blank_in_text = random.next() % 3 == 0;
    for (auto& answer : q.answers) answer = words(random, random.between(shape.min_answer_columns, shape.max_answer_columns));
}

std::string id_of(const Question& q) {
    std::string id = "Q";
    id += std::to_string(q.number);
    return id;
}

// Now and then a question cites a rule, as published pools do.
std::string reference_of(const Question& q) {
    if (q.number % 5 != 0) return "";
    std::string reference = "Rule ";
    reference += std::to_string(q.number % 97) + "." + std::to_string(q.number % 13);
    return reference;
}

void append_pool_question(std::string& out, const Question& q, const char* line_end) {
    out += id_of(q) + " " + q.letter + line_end;
    for (const auto& line : q.text) out += line + line_end;
    if (q.blank_in_text) out += line_end;
    for (std::size_t i = 0; i < q.answers.size(); ++i) {
        out += static_cast<char>('A' + i);
        out += ". " + q.answers[i] + line_end;
    }
    out += line_end;
    out += line_end;
}

std::string joined(const std::vector<std::string>& lines, const char* between) {
    std::string text;
    for (const auto& line : lines) text += (text.empty() ? "" : between) + line;
    return text;
}

// The generated words hold no comma, quote or backslash, so no field needs escaping.
void append_csv_question(std::string& out, const Question& q) {
    out += id_of(q) + ",\"" + joined(q.text, " ") + "\"";
    for (const auto& answer : q.answers) {
        out += ',';
        out += answer;
    }
    out += ',';
    out += q.letter;
    out += ',';
    out += reference_of(q);
    out += '\n';
}

void append_json_question(std::string& out, const Question& q, bool first) {
    out += first ? "  " : ",\n  ";
    out += "{\"id\": \"" + id_of(q) + "\", \"question\": \"" + joined(q.text, "\\n") + "\",";
    out += " \"answers\": [";
    for (std::size_t i = 0; i < q.answers.size(); ++i) out += (i > 0 ? ", \"" : "\"") + q.answers[i] + "\"";
    out += "], \"correct\": " + std::to_string(q.letter - 'A');
    const std::string reference = reference_of(q);
    if (!reference.empty()) out += ", \"refs\": \"" + reference + "\"";
    out += "}";
}

bool write_chunk(std::FILE* out, const std::string& chunk, GeneratedPool& pool) {
    if (std::fwrite(chunk.data(), 1, chunk.size(), out) != chunk.size()) return false;
    pool.bytes += static_cast<std::int64_t>(chunk.size());
    for (const char c : chunk) pool.line_feeds += c == '\n';
    return true;
}

enum class Layout { pool, csv, json };

// Questions in chunks of about 1 MB until `min_bytes` are written, with the layout's
// opening and closing lines around them.
GeneratedPool write_questions(std::FILE* out, std::int64_t min_bytes, const PoolShape& shape, Layout layout,
                              const char* line_end, std::int64_t max_questions = 0) {
    // Now and then a self-graded question in a pool file; CSV and JSON take A to D only.
    const char* const letters = layout == Layout::pool ? "ABCDABCDABCDY" : "ABCD";
    GeneratedPool pool;
    Random random;
    Question question;
    std::string chunk;
    chunk.reserve(1 << 20);
    if (layout == Layout::csv) chunk = "id,question,a,b,c,d,answer,refs\n";
    if (layout == Layout::json) chunk = "[\n";
    const auto more = [&] {
        return pool.bytes + static_cast<std::int64_t>(chunk.size()) < min_bytes &&
               (max_questions == 0 || question.number < max_questions);
    };
    while (more()) {
        while (chunk.size() < (1u << 20) - 4096 && more()) {
            draw_question(random, shape, letters, question);
            if (layout == Layout::pool) append_pool_question(chunk, question, line_end);
            if (layout == Layout::csv) append_csv_question(chunk, question);
            if (layout == Layout::json) append_json_question(chunk, question, question.number == 1);
        }
        if (!write_chunk(out, chunk, pool)) return pool;
        chunk.clear();
    }
    if (layout == Layout::json) chunk = "\n]\n";
    if (!write_chunk(out, chunk, pool)) return pool;
    pool.questions = question.number;
    pool.written = std::fflush(out) == 0;
    return pool;
}

}  // namespace

GeneratedPool write_pool(std::FILE* out, std::int64_t min_bytes, const char* line_end, const PoolShape& shape,
                         std::int64_t max_questions) {
    return write_questions(out, min_bytes, shape, Layout::pool, line_end, max_questions);
}

GeneratedPool write_csv_pool(std::FILE* out, std::int64_t min_bytes, const PoolShape& shape) {
    return write_questions(out, min_bytes, shape, Layout::csv, "\n");
}

GeneratedPool write_json_pool(std::FILE* out, std::int64_t min_bytes, const PoolShape& shape) {
    return write_questions(out, min_bytes, shape, Layout::json, "\n");
}
