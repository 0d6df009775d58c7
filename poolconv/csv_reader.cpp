#include "poolconv/csv_reader.h"

namespace {

bool is_line_end(char c) {
    return c == '\n' || c == '\r';
}

bool at_end(const CsvReader& in) { return in.pos >= in.input.size(); }
char peek(const CsvReader& in) { return in.input[in.pos]; }

// Steps over one line end, CR LF counted as one.
void skip_line_end(CsvReader& in, std::string* keep) {
    const char c = in.input[in.pos++];
    if (keep) *keep += c;
    if (c == '\r' && !at_end(in) && peek(in) == '\n') {
        if (keep) *keep += '\n';
        ++in.pos;
    }
    ++in.line;
}

bool read_quoted(CsvReader& in, std::string& value, std::vector<Problem>& errors) {
    const long start_line = in.line;
    ++in.pos;  // the opening quote
    for (;;) {
        if (at_end(in)) {
            errors.push_back({start_line, "a quoted field is never closed"});
            return false;
        }
        const char c = peek(in);
        if (c == '"') {
            ++in.pos;
            if (at_end(in) || peek(in) != '"') break;
            value += '"';
            ++in.pos;
        } else if (is_line_end(c)) {
            skip_line_end(in, &value);
        } else {
            value += c;
            ++in.pos;
        }
    }
    if (!at_end(in) && peek(in) != ',' && !is_line_end(peek(in))) {
        errors.push_back({in.line, "text after the closing quote of a field"});
        return false;
    }
    return true;
}

void read_unquoted(CsvReader& in, std::string& value) {
    while (!at_end(in) && peek(in) != ',' && !is_line_end(peek(in))) value += in.input[in.pos++];
}

}  // namespace

CsvRead read_csv_record(CsvReader& in, CsvRecord& record, std::vector<Problem>& errors) {
    while (!at_end(in)) {
        record.line = in.line;
        record.fields.clear();
        record.field_lines.clear();
        bool quoted_field = false;
        for (;;) {
            if (record.fields.size() == kMaxCsvFields) {
                errors.push_back({record.line, "a record of more than " + std::to_string(kMaxCsvFields) + " fields"});
                return CsvRead::fault;
            }
            std::string value;
            record.field_lines.push_back(in.line);
            quoted_field = !at_end(in) && peek(in) == '"';
            if (quoted_field) {
                if (!read_quoted(in, value, errors)) return CsvRead::fault;
            } else {
                read_unquoted(in, value);
            }
            record.fields.push_back(std::move(value));
            if (at_end(in) || peek(in) != ',') break;
            ++in.pos;
        }
        if (!at_end(in)) skip_line_end(in, nullptr);
        const bool empty_line = record.fields.size() == 1 && record.fields[0].empty() && !quoted_field;
        if (!empty_line) return CsvRead::record;
    }
    return CsvRead::end;
}
