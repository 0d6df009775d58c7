#include "progress/short_key.h"

#include <bit>
#include <cstring>

#include "pool/topic.h"

namespace {

constexpr std::uint64_t kLowBits = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// The high bit of each byte of `word` that is 0. Above a byte that is 0 a byte may be
// marked too (a borrow), so only the lowest mark is sure: all that is asked of it.
std::uint64_t nul_bytes(std::uint64_t word) { return (word - kLowBits) & ~word & kHighBits; }

// The high bit of each byte of `word` that is an ASCII digit. The sums are taken over
// seven bits a byte, so that no byte carries into the next.
std::uint64_t digit_bytes(std::uint64_t word) {
    const std::uint64_t low = word & ~kHighBits;
    const std::uint64_t from_zero = low + (0x80 - '0') * kLowBits;      // high bit: at least '0'
    const std::uint64_t past_nine = low + (0x80 - '9' - 1) * kLowBits;  // high bit: above '9'
    return from_zero & ~past_nine & ~word & kHighBits;
}

// The low `bytes` bytes of a little-endian word (0 to 8): the first ones in memory.
std::uint64_t first_bytes(std::uint64_t word, std::size_t bytes) {
    return bytes >= 8 ? word : word & ((std::uint64_t{1} << (8 * bytes)) - 1);
}

// The length of the topic in a word of ID bytes whose first `end` bytes (0 to 8) are
// the ID's: the bytes up to the last one that is no digit.
std::size_t topic_bytes(std::uint64_t word, std::size_t end) {
    const std::uint64_t in_id = end == 0 ? 0 : ~std::uint64_t{0} >> (64 - 8 * end);
    const std::uint64_t others = ~digit_bytes(word) & kHighBits & in_id;
    return static_cast<std::size_t>(std::bit_width(others)) / 8;
}

}  // namespace

ShortKey short_key(std::string_view text) {
    unsigned char bytes[kShortKeyBytes] = {};
    std::memcpy(bytes, text.data(), text.size() < kShortKeyBytes ? text.size() : kShortKeyBytes);
    ShortKey key;
    std::memcpy(&key.head, bytes, 8);
    std::memcpy(&key.tail, bytes + 8, 8);
    return key;
}

ShortKey topic_key(const IndexRecord& record) {
    if constexpr (std::endian::native != std::endian::little) {
        const std::string_view id = record_id_view(record);
        return short_key(id.substr(0, topic_length(id)));
    }
    // The field as two words, each byte looked at by whole-word arithmetic: a loop over
    // the bytes takes most of the time of grouping the largest pool by topic.
    static_assert(sizeof record.question_id == 11);
    std::uint64_t head, last;
    std::memcpy(&head, record.question_id.data(), 8);
    std::memcpy(&last, record.question_id.data() + 3, 8);
    ShortKey key;
    if (const std::uint64_t nuls = nul_bytes(head); nuls != 0) {
        // An ID of fewer than eight bytes.
        key.head = first_bytes(head, topic_bytes(head, static_cast<std::size_t>(std::countr_zero(nuls)) / 8));
        return key;
    }
    // Bytes 8 to 10 of the field; the zeros shifted in above them end the ID at the latest.
    const std::uint64_t tail = last >> 40;
    const std::size_t tail_end = static_cast<std::size_t>(std::countr_zero(nul_bytes(tail))) / 8;
    const std::size_t in_tail = topic_bytes(tail, tail_end);
    key.head = in_tail > 0 ? head : first_bytes(head, topic_bytes(head, 8));
    key.tail = first_bytes(tail, in_tail);
    return key;
}

void ShortKeyTable::grow() {
    bits_ = slots_.empty() ? 6 : bits_ + 1;
    slots_.assign(std::size_t{1} << bits_, 0);
    for (std::size_t n = 0; n < keys_.size(); ++n) slots_[slot_of(keys_[n])] = static_cast<std::uint32_t>(n + 1);
}

std::size_t ShortKeyTable::add(const ShortKey& key, bool* added) {
    if ((keys_.size() + 1) * 2 > slots_.size()) grow();
    std::uint32_t& slot = slots_[slot_of(key)];
    if (added != nullptr) *added = slot == 0;
    if (slot == 0) {
        keys_.push_back(key);
        slot = static_cast<std::uint32_t>(keys_.size());
    }
    return slot - 1;
}
