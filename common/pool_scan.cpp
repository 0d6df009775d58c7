#include "common/pool_scan.h"

#include <cstdint>
#include <cstring>

#include "common/message_text.h"

namespace {

// A record holds where its text starts as a signed 32-bit number.
constexpr std::int64_t kMaxTextOffset = INT32_MAX;

// The next line of the pool. A failed read leaves a line that may be cut short, or
// none: the scan stops there whatever the reader returned.
int next_line(LineReader& pool, char* line, LineResult& got) {
    got = fetch_line(pool, line, kLineCapacity);
    return pool.read_error != 0 ? kScanReadError : kScanDone;
}

std::string line_too_long(const char* stored) {
    return ">> Input line too long:  It starts with:\n>> " + message_text(stored) + "\n";
}

// Takes ID and answer letter from a non-blank header line into `record`.
int take_header(const char* line, IndexRecord& record, std::string* err) {
    std::size_t letter = std::strlen(line);
    do --letter; while (is_pool_blank(line[letter]));

    char answer = line[letter];
    if (answer >= 'a' && answer <= 'z') answer = static_cast<char>(answer - 0x20);
    record.answer_letter = answer;

    std::size_t id_length = letter;
    while (id_length > 0 && is_pool_blank(line[id_length - 1])) --id_length;
    if (id_length == 0) {
        *err = "Invalid question format: `" + message_text(line) + "'\n";
        return kScanNoId;
    }
    const std::string id(line, id_length);
    if (id.size() > kMaxIdLength) {
        *err = "Question ID too long: `" + message_text(id) + "'\n";
        return kScanIdTooLong;
    }
    set_record_id(record, id);
    return kScanDone;
}

// Reads the text after a header line up to the second of two blank lines in a row or the
// end of the file. `text_end` becomes the position after its last non-blank line, and
// stays where it was when there is none.
int read_text(LineReader& pool, std::int64_t& text_end, std::string* err) {
    char text_line[kLineCapacity];
    bool last_line_blank = false;
    for (;;) {
        LineResult got;
        if (next_line(pool, text_line, got) != kScanDone) return kScanReadError;
        if (got == LineResult::too_long) {
            *err = line_too_long(text_line);
            return kScanLineTooLong;
        }
        if (got == LineResult::end) return kScanDone;
        if (!is_blank_line(text_line)) {
            text_end = pool.position;
            last_line_blank = false;
        } else if (last_line_blank) {
            return kScanDone;
        } else {
            last_line_blank = true;
        }
    }
}

}  // namespace

int scan_pool(LineReader& pool, QuestionSink& sink, std::string* err) {
    IndexRecord record;  // the counters stay 0 in every record
    char header_line[kLineCapacity];
    long handed_on = 0;
    for (;;) {
        LineResult got;
        if (next_line(pool, header_line, got) != kScanDone) return kScanReadError;
        if (got == LineResult::too_long) {
            *err = line_too_long(header_line);
            return kScanLineTooLong;
        }
        if (got == LineResult::end) return kScanDone;
        if (is_blank_line(header_line)) continue;

        const std::int64_t text_offset = pool.position;
        int status = take_header(header_line, record, err);
        if (status != kScanDone) return status;
        // Refused before a record that no program could load, or that would point at
        // another question's text, is written.
        if (handed_on == kMaxQuestions) {
            *err = "Too many questions (more than " + std::to_string(kMaxQuestions) + "): `" +
                   message_text(record_id(record)) + "'\n";
            return kScanTooManyQuestions;
        }
        if (text_offset > kMaxTextOffset) {
            *err = "Question text starts 2 GiB or more into the pool: `" + message_text(record_id(record)) + "'\n";
            return kScanPoolTooLarge;
        }

        std::int64_t text_end = text_offset;
        status = read_text(pool, text_end, err);
        if (status != kScanDone) return status;

        const std::int64_t text_bytes = text_end - text_offset;
        if (text_bytes == 0) {
            *err = "No question specified: `" + message_text(record_id(record)) + "'\n";
            return kScanNoText;
        }
        if (text_bytes > kMaxTextBytes) {
            *err = "Question text too long: `" + message_text(record_id(record)) + "'\n";
            return kScanTextTooLong;
        }
        record.text_offset = static_cast<std::int32_t>(text_offset);
        record.text_bytes = static_cast<std::int16_t>(text_bytes);
        status = sink.take(record);
        if (status != kScanDone) return status;
        ++handed_on;
    }
}

std::string pool_read_error_message(const std::string& pool_name, int error) {
    return "Error reading pool `" + message_text(pool_name) + "': " + std::strerror(error) + "\n";
}
