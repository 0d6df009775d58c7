#include "poolconv/csv_reader.h"

namespace {

bool is_line_end(char c) {
    return c == '\n' || c == '\r';
}

struct Cursor {
    std::string_view input;
    std::size_t pos = 0;
    long line = 1;

    bool at_end() const { return pos >= input.size(); }
    char peek() const { return input[pos]; }

    // Steps over one line end, CR LF counted as one.
    void skip_line_end(std::string* keep) {
        const char c = input[pos++];
        if (keep) *keep += c;
        if (c == '\r' && !at_end() && peek() == '\n') {
            if (keep) *keep += '\n';
            ++pos;
        }
        ++line;
    }
};

bool read_quoted(Cursor& in, std::string& value, Problem& problem) {
    const long start_line = in.line;
    ++in.pos;  // the opening quote
    for (;;) {
        if (in.at_end()) {
            problem = {start_line, "a quoted field is never closed"};
            return false;
        }
        const char c = in.peek();
        if (c == '"') {
            ++in.pos;
            if (in.at_end() || in.peek() != '"') break;
            value += '"';
            ++in.pos;
        } else if (is_line_end(c)) {
            in.skip_line_end(&value);
        } else {
            value += c;
            ++in.pos;
        }
    }
    if (!in.at_end() && in.peek() != ',' && !is_line_end(in.peek())) {
        problem = {in.line, "text after the closing quote of a field"};
        return false;
    }
    return true;
}

void read_unquoted(Cursor& in, std::string& value) {
    while (!in.at_end() && in.peek() != ',' && !is_line_end(in.peek())) value += in.input[in.pos++];
}

}  // namespace

bool read_csv(std::string_view input, std::vector<CsvRecord>& records, Problem& problem) {
    Cursor in{input};
    while (!in.at_end()) {
        CsvRecord record;
        record.line = in.line;
        bool quoted_field = false;
        for (;;) {
            std::string value;
            record.field_lines.push_back(in.line);
            quoted_field = !in.at_end() && in.peek() == '"';
            if (quoted_field) {
                if (!read_quoted(in, value, problem)) return false;
            } else {
                read_unquoted(in, value);
            }
            record.fields.push_back(std::move(value));
            if (in.at_end() || in.peek() != ',') break;
            ++in.pos;
        }
        if (!in.at_end()) in.skip_line_end(nullptr);
        const bool empty_line = record.fields.size() == 1 && record.fields[0].empty() && !quoted_field;
        if (!empty_line) records.push_back(std::move(record));
    }
    return true;
}
