// poolstat's report over arbitrary index files: the figures add up whatever the records
// hold, the text report shows no control character (IDs are escaped), and the CSV
// reads back as one row of eight fields per topic, the header and the whole pool.
//
// Input: two bytes of cutoff, one byte of how many weakest questions, the index file.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "index/record.h"
#include "poolstat/render.h"
#include "poolstat/report.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// The records of the CSV: fields split at commas outside quotes, records at CR LF
// outside quotes; a quoted field's doubled quote is one quote.
std::vector<std::vector<std::string>> read_csv(const std::string& text) {
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                rows.back().back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                rows.back().back() += c;
            }
        } else if (c == '"') {
            FUZZ_CHECK(rows.back().back().empty());  // quotes open a field or not at all
            quoted = true;
        } else if (c == ',') {
            rows.back().emplace_back();
        } else if (c == '\r') {
            FUZZ_CHECK(i + 1 < text.size() && text[i + 1] == '\n');
            ++i;
            rows.emplace_back(1);
        } else {
            FUZZ_CHECK(c != '\n');
            rows.back().back() += c;
        }
    }
    FUZZ_CHECK(!quoted);
    FUZZ_CHECK(rows.back().size() == 1 && rows.back()[0].empty());  // the last line ended
    rows.pop_back();
    return rows;
}

void check_text(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        FUZZ_CHECK(c == '\n' || (c >= 0x20 && c != 0x7F));
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        FUZZ_CHECK(!(c == 0xC2 && next >= 0x80 && next <= 0x9F));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    std::uint16_t cutoff_bits;
    std::memcpy(&cutoff_bits, data, 2);
    const auto cutoff = static_cast<std::int16_t>(cutoff_bits % 32767 + 1);
    const std::size_t weakest = data[2] % 16;
    std::vector<IndexRecord> records;
    for (std::size_t at = 3; at + kRecordBytes <= size; at += kRecordBytes) records.push_back(decode_record(data + at));

    const Report report = make_report(records, cutoff, weakest);
    const TopicRow& whole = report.whole_pool;
    FUZZ_CHECK(whole.questions == static_cast<std::int64_t>(records.size()));
    std::int64_t questions = 0, answered = 0, correct = 0;
    for (const TopicRow& row : report.topics) {
        FUZZ_CHECK(row.closed + row.open == row.questions);
        questions += row.questions;
        answered += row.answered;
        correct += row.correct;
    }
    FUZZ_CHECK(whole.closed + whole.open == whole.questions);
    FUZZ_CHECK(questions == whole.questions && answered == whole.answered && correct == whole.correct);
    std::int64_t sum = 0;
    for (const IndexRecord& record : records) sum += record.times_answered;
    FUZZ_CHECK(sum == whole.answered);
    FUZZ_CHECK(report.weakest.size() <= weakest);

    check_text(render_text("pool.idx", cutoff, report, (data[2] & 0x80) != 0, weakest > 0));
    const auto rows = read_csv(render_csv(report));
    FUZZ_CHECK(rows.size() == report.topics.size() + 2);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        FUZZ_CHECK(rows[r].size() == 8);
        if (r > 0 && r <= report.topics.size()) FUZZ_CHECK(rows[r][0] == report.topics[r - 1].topic);
    }
    return 0;
}
