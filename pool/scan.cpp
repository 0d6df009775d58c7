#include "pool/scan.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "text/message_text.h"

namespace {

// A record holds where its text starts as a signed 32-bit number.
constexpr std::int64_t kMaxTextOffset = INT32_MAX;

constexpr std::size_t kByteOrderMarkBytes = kByteOrderMark.size();

// The next line of the pool. A failed read leaves a line that may be cut short, or
// none: the scan stops there whatever the reader returned.
bool next_line(LineReader& pool, char* buffer, LineView& line, LineResult& got) {
    got = fetch_line(pool, buffer, kLineCapacity, line);
    return pool.read_error == 0;
}

// The first line without the byte order mark that some editors put at a file's start:
// the first three bytes of the line as it is examined (carriage returns left out, as
// everywhere) are the mark.
void drop_byte_order_mark(LineView& line) {
    std::size_t matched = 0, at = 0;
    for (; at < line.length && matched < kByteOrderMarkBytes; ++at) {
        if (line.bytes[at] == '\r') continue;
        if (line.bytes[at] != kByteOrderMark[matched]) return;
        ++matched;
    }
    if (matched < kByteOrderMarkBytes) return;
    line.bytes += at;
    line.length -= at;
}

// The line as the pool format reads it: the bytes before its first NUL, without
// carriage returns. Copied into `buffer`, which has room for the line.
LineView examined(const LineView& line, char* buffer) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < line.length && line.bytes[i] != '\0'; ++i)
        if (line.bytes[i] != '\r') buffer[kept++] = line.bytes[i];
    return {buffer, kept};
}

// Nearly every line that is not blank shows it at its first byte.
bool is_blank(const LineView& line) { return is_blank_line({line.bytes, line.length}); }

std::string line_too_long(const LineView& stored) {
    char buffer[kLineCapacity];
    const LineView text = examined(stored, buffer);
    return ">> Input line too long:  It starts with:\n>> " + message_text(std::string(text.bytes, text.length)) +
           "\n";
}

// Tells of a header line whose letter the drill cannot grade, once per pool: the line
// `line_number`, up to its letter.
void warn_of_letter(long line_number, std::string_view line_to_letter, const IndexRecord& record,
                    std::string* warning) {
    if (warning == nullptr || !warning->empty()) return;
    *warning = "Warning: line " + std::to_string(line_number) + ": " + quoted_name(std::string(line_to_letter)) +
                    " has no answer letter A to D or Y; it is taken as ID " + quoted_name(record_id(record)) +
                    " with letter " + quoted_name(std::string(1, record.answer_letter)) + "\n";
}

// Takes ID and answer letter from a non-blank header line, the line `line_number` of the
// pool, into `record`.
ScanEnd take_header(const LineView& header_line, long line_number, IndexRecord& record, std::string* err,
                    std::string* warning) {
    char buffer[kLineCapacity];
    const LineView header = examined(header_line, buffer);
    const char* const line = header.bytes;
    std::size_t letter = header.length;
    do --letter; while (is_pool_blank(line[letter]));

    char answer = line[letter];
    if (answer >= 'a' && answer <= 'z') answer = static_cast<char>(answer - 0x20);
    record.answer_letter = answer;

    std::size_t id_length = letter;
    while (id_length > 0 && is_pool_blank(line[id_length - 1])) --id_length;
    if (id_length == 0) {
        *err = "Invalid question format: " + quoted_name(std::string(line, header.length)) + "\n";
        return ScanEnd::no_id;
    }
    const std::string_view id(line, id_length);
    if (id.size() > kMaxIdLength) {
        *err = "Question ID too long: " + quoted_name(std::string(id)) + "\n";
        return ScanEnd::id_too_long;
    }
    set_record_id(record, id);
    if (!is_gradable_letter(answer)) warn_of_letter(line_number, std::string_view(line, letter + 1), record, warning);
    return ScanEnd::done;
}

// Reads the text after a header line up to the second of two blank lines in a row or the
// end of the file. `text_end` becomes the position after its last non-blank line, and
// stays where it was when there is none. `lines` counts the lines read.
ScanEnd read_text(LineReader& pool, std::int64_t& text_end, long& lines, std::string* err) {
    char buffer[kLineCapacity];
    LineView line;
    bool last_line_blank = false;
    long read = lines;  // a count of its own, which stays in a register through the loop
    ScanEnd end = ScanEnd::done;
    for (;;) {
        LineResult got;
        if (!next_line(pool, buffer, line, got)) {
            end = ScanEnd::read_error;
            break;
        }
        ++read;
        if (got == LineResult::too_long) {
            *err = line_too_long(line);
            end = ScanEnd::line_too_long;
            break;
        }
        if (got == LineResult::end) break;
        if (!is_blank(line)) {
            text_end = pool.position;
            last_line_blank = false;
        } else if (last_line_blank) {
            break;
        } else {
            last_line_blank = true;
        }
    }
    lines = read;
    return end;
}

// The scan up to the pool's end, a fault or a sink that stops it.
ScanEnd scan_questions(LineReader& pool, QuestionSink& sink, std::string* err, std::string* warning) {
    IndexRecord record;  // the counters stay 0 in every record
    char buffer[kLineCapacity];
    LineView header_line;
    long handed_on = 0;
    long lines = 0;  // read so far: the number of the last one
    for (;;) {
        LineResult got;
        if (!next_line(pool, buffer, header_line, got)) return ScanEnd::read_error;
        ++lines;
        if (got == LineResult::too_long) {
            *err = line_too_long(header_line);
            return ScanEnd::line_too_long;
        }
        if (got == LineResult::end) return ScanEnd::done;
        if (lines == 1) drop_byte_order_mark(header_line);
        if (is_blank(header_line)) continue;

        const std::int64_t text_offset = pool.position;
        ScanEnd end = take_header(header_line, lines, record, err, warning);
        if (end != ScanEnd::done) return end;
        // Refused before a record that no program could load, or that would point at
        // another question's text, is written.
        if (handed_on == kMaxQuestions) {
            *err = "Too many questions (more than " + std::to_string(kMaxQuestions) + "): " +
                   quoted_name(record_id(record)) + "\n";
            return ScanEnd::too_many_questions;
        }
        if (text_offset > kMaxTextOffset) {
            *err = "Question text starts 2 GiB or more into the pool: " + quoted_name(record_id(record)) + "\n";
            return ScanEnd::pool_too_large;
        }

        std::int64_t text_end = text_offset;
        end = read_text(pool, text_end, lines, err);
        if (end != ScanEnd::done) return end;

        const std::int64_t text_bytes = text_end - text_offset;
        if (text_bytes == 0) {
            *err = "No question specified: " + quoted_name(record_id(record)) + "\n";
            return ScanEnd::no_text;
        }
        if (text_bytes > kMaxTextBytes) {
            *err = "Question text too long: " + quoted_name(record_id(record)) + "\n";
            return ScanEnd::text_too_long;
        }
        record.text_offset = static_cast<std::int32_t>(text_offset);
        record.text_bytes = static_cast<std::int16_t>(text_bytes);
        if (!sink.take(record, err)) return ScanEnd::stopped;
        ++handed_on;
    }
}

}  // namespace

bool is_gradable_letter(char letter) { return (letter >= 'A' && letter <= 'D') || letter == 'Y'; }

ScanEnd scan_pool(LineReader& pool, QuestionSink& sink, std::string* err, std::string* warning) {
    std::string reason;
    const ScanEnd end = scan_questions(pool, sink, &reason, warning);
    if (!sink.finish(err)) return ScanEnd::stopped;
    if (end != ScanEnd::done) *err = reason;
    return end;
}
