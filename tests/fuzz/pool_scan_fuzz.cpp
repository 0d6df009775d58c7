// The pool scan over arbitrary bytes. Whatever the pool holds, the index it leaves is
// well formed: whole records in pool order, each pointing at a text inside the pool
// that follows a header line matching the record's ID and letter. A pool that fails
// leaves the same kind of index, only shorter. The scan gives the same result whatever
// the size of the blocks the pool is read in.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "index/record.h"
#include "pool/line_reader.h"
#include "pool/scan.h"
#include "cli/exit_status.h"
#include "index/writer.h"
#include "indexer/index_sink.h"
#include "indexer/scan_status.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

struct Outcome {
    int status = -1;
    std::string index;
    std::string errors;
};

// Collects what is written to a stream.
class Collector {
public:
    Collector() : file_(open_memstream(&data_, &size_)) { FUZZ_CHECK(file_ != nullptr); }
    ~Collector() {
        if (file_ != nullptr) std::fclose(file_);
        std::free(data_);
    }
    std::FILE* get() const { return file_; }
    // Closes the stream (the scan's finish may have closed it already) and gives its bytes.
    std::string take(bool already_closed) {
        if (!already_closed) std::fclose(file_);
        file_ = nullptr;
        return std::string(data_, size_);
    }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* file_;
};

// Runs the scan as indexer does: the pool, then the final flush and close of the index
// only when the scan succeeded.
Outcome scan(std::vector<char>& pool, std::size_t block_bytes) {
    std::FILE* input = fmemopen(pool.data(), pool.size(), "rb");
    FUZZ_CHECK(input != nullptr);
    Collector index;
    LineReader reader(input, block_bytes);
    IndexSink sink(index.get());
    Outcome outcome;
    const ScanEnd end = scan_pool(reader, sink, &outcome.errors);
    outcome.status = indexer_status(end);
    std::fclose(input);
    bool closed = false;
    if (end == ScanEnd::done) {
        if (!finish_new_index(index.get(), sink.writer, &outcome.errors)) outcome.status = indexer_exit::kWriteFailed;
        closed = true;
    }
    outcome.index = index.take(closed);
    return outcome;
}

bool is_blank(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

// A line as the scan examines it: carriage returns dropped, cut at its first NUL.
std::string examined(const std::uint8_t* data, std::size_t from, std::size_t to) {
    std::string line;
    for (std::size_t i = from; i < to && data[i] != '\0'; ++i)
        if (data[i] != '\r') line += static_cast<char>(data[i]);
    return line;
}

bool blank_line(const std::string& line) {
    for (unsigned char c : line)
        if (!is_blank(c)) return false;
    return true;
}

std::string trim_right(std::string text) {
    while (!text.empty() && is_blank(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

// The lines of [from, to), each without its line feed.
std::vector<std::string> lines_of(const std::uint8_t* data, std::size_t from, std::size_t to) {
    std::vector<std::string> lines;
    std::size_t start = from;
    for (std::size_t i = from; i < to; ++i) {
        if (data[i] == '\n') {
            lines.push_back(examined(data, start, i));
            start = i + 1;
        }
    }
    if (start < to) lines.push_back(examined(data, start, to));
    return lines;
}

void check_record(const IndexRecord& record, const std::uint8_t* data, std::size_t size, std::size_t& previous_end,
                  bool first) {
    // The ID: 1 to 10 bytes, then NULs to the end of the field.
    std::size_t id_length = 0;
    while (id_length < kIdBytes && record.question_id[id_length] != '\0') ++id_length;
    FUZZ_CHECK(id_length >= 1 && id_length <= kMaxIdLength);
    for (std::size_t i = id_length; i < kIdBytes; ++i) FUZZ_CHECK(record.question_id[i] == '\0');
    const std::string id(record.question_id.data(), id_length);
    FUZZ_CHECK(!is_blank(static_cast<unsigned char>(id.back())));

    const auto letter = static_cast<unsigned char>(record.answer_letter);
    FUZZ_CHECK(!(letter >= 'a' && letter <= 'z'));
    FUZZ_CHECK(letter != '\0' && !is_blank(letter));
    FUZZ_CHECK(record.times_answered == 0 && record.times_correct == 0 && record.correct_in_row == 0);

    // The text lies inside the pool, after everything before it, right after a line feed.
    FUZZ_CHECK(record.text_offset >= 2);
    const auto offset = static_cast<std::size_t>(record.text_offset);
    FUZZ_CHECK(offset >= previous_end + 2 && offset <= size);
    FUZZ_CHECK(data[offset - 1] == '\n');
    FUZZ_CHECK(record.text_bytes >= 1 && record.text_bytes <= 32767);
    const std::size_t end = offset + static_cast<std::size_t>(record.text_bytes);
    FUZZ_CHECK(end <= size);
    FUZZ_CHECK(end == size || data[end - 1] == '\n');

    // The header line: its ID and its letter are the record's.
    std::size_t header_start = offset - 1;
    while (header_start > previous_end && data[header_start - 1] != '\n') --header_start;
    const std::string header = trim_right(examined(data, header_start, offset - 1));
    FUZZ_CHECK(!header.empty());
    unsigned char raised = static_cast<unsigned char>(header.back());
    if (raised >= 'a' && raised <= 'z') raised = static_cast<unsigned char>(raised - 0x20);
    FUZZ_CHECK(raised == letter);
    FUZZ_CHECK(trim_right(header.substr(0, header.size() - 1)) == id);

    // Before the header only blank lines, at least two of them after an earlier question.
    const auto before = lines_of(data, previous_end, header_start);
    for (const auto& line : before) FUZZ_CHECK(blank_line(line));
    if (!first) FUZZ_CHECK(before.size() >= 2);

    // The text ends with a non-blank line and never holds two blank lines in a row.
    const auto text = lines_of(data, offset, end);
    FUZZ_CHECK(!text.empty() && !blank_line(text.back()));
    for (std::size_t i = 1; i < text.size(); ++i) FUZZ_CHECK(!(blank_line(text[i - 1]) && blank_line(text[i])));
    previous_end = end;
}

// Where the pool starts: after a UTF-8 byte order mark that begins its first line as the
// line is examined (carriage returns left out), or at its first byte.
std::size_t after_byte_order_mark(const std::uint8_t* data, std::size_t size) {
    static const unsigned char mark[] = {0xEF, 0xBB, 0xBF};
    std::size_t matched = 0, at = 0;
    for (; at < size && matched < sizeof mark; ++at) {
        if (data[at] == '\r') continue;
        if (data[at] != mark[matched]) return 0;
        ++matched;
    }
    return matched == sizeof mark ? at : 0;
}

void check_index(const Outcome& outcome, const std::uint8_t* data, std::size_t size) {
    FUZZ_CHECK(outcome.status >= 0 && outcome.status <= 4);
    FUZZ_CHECK(outcome.index.size() % kRecordBytes == 0);
    FUZZ_CHECK(outcome.errors.empty() == (outcome.status == indexer_exit::kDone));
    std::size_t previous_end = after_byte_order_mark(data, size);
    const auto* bytes = reinterpret_cast<const unsigned char*>(outcome.index.data());
    for (std::size_t at = 0; at < outcome.index.size(); at += kRecordBytes)
        check_record(decode_record(bytes + at), data, size, previous_end, at == 0);
    // A pool read to its end holds nothing after the last question but blank lines.
    if (outcome.status == indexer_exit::kDone)
        for (const auto& line : lines_of(data, previous_end, size)) FUZZ_CHECK(blank_line(line));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<char> pool(data, data + size);
    const Outcome whole = scan(pool, kPoolBlockBytes);
    check_index(whole, data, size);
    // Small blocks put block boundaries inside lines, line ends and CR LF pairs.
    const Outcome pieces = scan(pool, 1 + size % 61);
    FUZZ_CHECK(pieces.status == whole.status);
    FUZZ_CHECK(pieces.index == whole.index);
    FUZZ_CHECK(pieces.errors == whole.errors);
    return 0;
}
