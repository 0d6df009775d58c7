#include "pool/check.h"

#include "index/file_names.h"
#include "pool/line_reader.h"
#include "text/message_text.h"
#include "pool/scan.h"
#include "text/shell_word.h"

namespace {

// Compares each question the scan finds with the index's record at its place, and
// counts the questions past the index's end. A question that differs stops the scan.
struct Comparison final : QuestionSink {
    explicit Comparison(std::span<const IndexRecord> records) : records(records) {}
    bool take(const IndexRecord& found, std::string*) override {
        if (matched == records.size()) {
            ++beyond;
            return true;
        }
        if (!same_question(found, records[matched])) return false;
        ++matched;
        return true;
    }
    std::span<const IndexRecord> records;
    std::size_t matched = 0;
    std::size_t beyond = 0;
};

}  // namespace

bool index_matches_pool(std::FILE* pool_stream, std::span<const IndexRecord> records) {
    if (std::fseek(pool_stream, 0, SEEK_SET) != 0) return false;
    LineReader reader(pool_stream);
    Comparison comparison(records);
    std::string ignored;
    const ScanEnd end = scan_pool(reader, comparison, &ignored);
    if (end == ScanEnd::stopped || comparison.matched < records.size()) return false;
    // Questions past the index's end: a pool that indexes whole must be indexed whole,
    // but a run that stopped at a fault may have left any start of what it found.
    return comparison.beyond == 0 || end != ScanEnd::done;
}

std::string index_mismatch_message(const std::string& index_name, const std::string& pool_name) {
    // The pool's name leads indexer to this index only when the index has its usual name;
    // an index of another name (pool.dat) is named itself, which leads to the same pool.
    std::string usual_index, same_pool;
    make_file_names(pool_name, usual_index, same_pool);
    const std::string& name = usual_index == index_name ? pool_name : index_name;
    return "Index file `" + message_text(index_name) + "' does not match pool `" + message_text(pool_name) +
           "': the pool has changed since it was indexed.\nRun `indexer --keep-progress " + shell_word(name) +
           "' to index it again and keep your progress.\n";
}
