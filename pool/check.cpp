#include "pool/check.h"

#define XXH_INLINE_ALL  // the hash compiled in: no library to load at every start
#include <xxhash.h>

#include "index/file_names.h"
#include "pool/line_reader.h"
#include "pool/scan.h"
#include "text/message_text.h"
#include "text/shell_word.h"

namespace {

// Compares each question the scan finds with the index's record at its place, and
// counts the questions past the index's end. A question that differs stops the scan.
// With hashes to keep, each matched question's text is hashed where the reader's block
// holds it: the scan has just read it, and only a text that began in the block before
// is read once more.
struct Comparison final : QuestionSink {
    Comparison(std::span<const IndexRecord> records, LineReader& reader, TextHashes* hashes)
        : records(records), reader(reader), hashes(hashes) {}
    bool take(const IndexRecord& found, std::string*) override {
        if (matched == records.size()) {
            ++beyond;
            return true;
        }
        if (!same_question(found, records[matched])) return false;
        if (hashes != nullptr && !hash_text(found)) return false;
        ++matched;
        return true;
    }
    bool hash_text(const IndexRecord& found) {
        const std::int64_t block_start = reader.position - static_cast<std::int64_t>(reader.next);
        const auto length = static_cast<std::size_t>(found.text_bytes);
        if (found.text_offset >= block_start) {
            (*hashes)[matched] = question_text_hash(
                std::string_view(reader.block.data() + (found.text_offset - block_start), length));
            return true;
        }
        return reread_text(found, length);
    }
    // The stream is put back where the reader left it, which reads on from there.
    bool reread_text(const IndexRecord& found, std::size_t length) {
        std::FILE* stream = reader.stream;
        const long resume = std::ftell(stream);
        if (resume < 0 || std::fseek(stream, found.text_offset, SEEK_SET) != 0) return false;
        text.resize(length);
        const bool whole = std::fread(text.data(), 1, length, stream) == length;
        if (std::fseek(stream, resume, SEEK_SET) != 0 || !whole) return false;
        (*hashes)[matched] = question_text_hash(text);
        return true;
    }

    std::span<const IndexRecord> records;
    LineReader& reader;
    TextHashes* hashes;
    std::string text;
    std::size_t matched = 0;
    std::size_t beyond = 0;
};

}  // namespace

#if POOL_HASH_AVX2
// Built apart with AVX2 (pool/text_hash_avx2.cpp).
std::uint64_t xxh3_with_avx2(const void* bytes, std::size_t size);
#endif

std::uint64_t question_text_hash(std::string_view text) {
#if POOL_HASH_AVX2
    // The check hashes every text of the pool: where the processor has AVX2, the hash
    // built for it halves what hashing adds to the check (bench/RESULTS.md).
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return xxh3_with_avx2(text.data(), text.size());
#endif
    return XXH3_64bits(text.data(), text.size());
}

bool index_matches_pool(std::FILE* pool_stream, std::span<const IndexRecord> records, TextHashes* text_hashes) {
    if (std::fseek(pool_stream, 0, SEEK_SET) != 0) return false;
    LineReader reader(pool_stream);
    if (text_hashes != nullptr) text_hashes->assign(records.size(), 0);
    Comparison comparison(records, reader, text_hashes);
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
    return "Index file " + quoted_name(index_name) + " does not match pool " + quoted_name(pool_name) +
           ": the pool has changed since it was indexed.\nRun `indexer --keep-progress " + shell_word(name) +
           "' to index it again and keep your progress.\n";
}
