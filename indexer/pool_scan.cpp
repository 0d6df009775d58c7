#include "indexer/pool_scan.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "indexer/exit_status.h"
#include "indexer/message_text.h"

namespace {

// Tab, line feed, vertical tab, form feed, carriage return and space; whatever the locale,
// no byte from 0x80 up is a blank.
bool is_blank(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte == ' ' || (byte >= 0x09 && byte <= 0x0D);
}

// A line is examined up to its first NUL.
bool is_blank_line(const char* line) {
    for (; *line != '\0'; ++line) {
        if (!is_blank(*line)) return false;
    }
    return true;
}

// Takes ID and answer letter from a non-blank header line into `record`.
int take_header(const char* line, IndexRecord& record, std::FILE* errors) {
    std::size_t letter = std::strlen(line);
    do --letter; while (is_blank(line[letter]));

    char answer = line[letter];
    if (answer >= 'a' && answer <= 'z') answer = static_cast<char>(answer - 0x20);
    record.answer_letter = answer;

    std::size_t id_length = letter;
    while (id_length > 0 && is_blank(line[id_length - 1])) --id_length;
    if (id_length == 0) {
        std::fprintf(errors, "Invalid question format: `%s'\n", message_text(line).c_str());
        return kStatusNoId;
    }
    const std::string id(line, id_length);
    if (id.size() > kMaxIdLength) {
        std::fprintf(errors, "Question ID too long: `%s'\n", message_text(id).c_str());
        return kStatusIdTooLong;
    }
    set_record_id(record, id);
    return kStatusDone;
}

// Reads the text after a header line up to the second of two blank lines in a row or the
// end of the file. `text_end` becomes the position after its last non-blank line, and
// stays where it was when there is none.
int read_text(LineReader& pool, std::int64_t& text_end, std::FILE* errors) {
    char text_line[kLineCapacity];
    bool last_line_blank = false;
    for (;;) {
        const LineResult got = fetch_line(pool, text_line, sizeof text_line, errors);
        if (got == LineResult::too_long) return kStatusLineTooLong;
        if (got == LineResult::end) return kStatusDone;
        if (!is_blank_line(text_line)) {
            text_end = pool.position;
            last_line_blank = false;
        } else if (last_line_blank) {
            return kStatusDone;
        } else {
            last_line_blank = true;
        }
    }
}

void report_write_error(std::FILE* errors, bool error_indicator, const IndexRecord& record) {
    // 32 is the number the stream's error flag has always been reported with.
    std::fprintf(errors, "Error %d writing question `%s'\n", error_indicator ? 32 : 0,
                 message_text(record_id(record)).c_str());
}

}  // namespace

int scan_pool(LineReader& pool, std::FILE* index_stream, IndexRecord& record, std::FILE* errors) {
    record = IndexRecord{};  // the counters stay 0 in every record
    char header_line[kLineCapacity];
    for (;;) {
        const LineResult got = fetch_line(pool, header_line, sizeof header_line, errors);
        if (got == LineResult::too_long) return kStatusLineTooLong;
        if (got == LineResult::end) return kStatusDone;
        if (is_blank_line(header_line)) continue;

        const std::int64_t text_offset = pool.position;
        int status = take_header(header_line, record, errors);
        if (status != kStatusDone) return status;

        std::int64_t text_end = text_offset;
        status = read_text(pool, text_end, errors);
        if (status != kStatusDone) return status;

        const std::int64_t text_bytes = text_end - text_offset;
        if (text_bytes == 0) {
            std::fprintf(errors, "No question specified: `%s'\n", message_text(record_id(record)).c_str());
            return kStatusNoText;
        }
        if (text_bytes > kMaxTextBytes) {
            std::fprintf(errors, "Question text too long: `%s'\n", message_text(record_id(record)).c_str());
            return kStatusTextTooLong;
        }
        record.text_offset = static_cast<std::int32_t>(text_offset);
        record.text_bytes = static_cast<std::int16_t>(text_bytes);
        status = emit_record(index_stream, record, errors);
        if (status != kStatusDone) return status;
    }
}

int emit_record(std::FILE* index_stream, const IndexRecord& record, std::FILE* errors) {
    const RecordBytes bytes = encode_record(record);
    if (std::fwrite(bytes.data(), 1, bytes.size(), index_stream) == bytes.size()) return kStatusDone;
    report_write_error(errors, std::ferror(index_stream) != 0, record);
    return kStatusWriteFailed;
}

int finish_index(std::FILE* index_stream, const IndexRecord& last_record, std::FILE* errors) {
    const bool flushed = std::fflush(index_stream) == 0;
    const bool error_indicator = std::ferror(index_stream) != 0;
    const bool closed = std::fclose(index_stream) == 0;
    if (flushed && !error_indicator && closed) return kStatusDone;
    report_write_error(errors, error_indicator, last_record);
    return kStatusWriteFailed;
}
