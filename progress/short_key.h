// Question IDs and topics as keys of a table, without a std::string for each: the
// largest pool's records are grouped and looked up within a fraction of a millisecond.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "index/record.h"

// Up to 16 bytes without a NUL, NUL-padded to 16 and read as two words: two texts give
// the same key exactly when they are the same bytes.
struct ShortKey {
    std::uint64_t head = 0, tail = 0;
    bool operator==(const ShortKey&) const = default;
};

inline constexpr std::size_t kShortKeyBytes = 16;

// `text` as a key; its first kShortKeyBytes bytes when longer (an ID is 11 at most).
ShortKey short_key(std::string_view text);

// The key of the record's topic: short_key(topic_of(record_id(record))), without a copy.
ShortKey topic_key(const IndexRecord& record);

// Keys numbered 0, 1, 2, ... in the order they were first added.
class ShortKeyTable {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // The number of `key`; a key not in the table yet is given the next number, and
    // `*added` (when given) says so.
    std::size_t add(const ShortKey& key, bool* added = nullptr);
    // The number of `key`, or npos when it was never added. Inline, as it runs once for
    // every record of the largest pool.
    std::size_t find(const ShortKey& key) const {
        if (slots_.empty()) return npos;
        const std::uint32_t slot = slots_[slot_of(key)];
        return slot == 0 ? npos : slot - 1;
    }
    std::size_t size() const { return keys_.size(); }

private:
    // Linear probing in a table at most half full, so that a search meets an empty slot
    // soon; the first slot from the top bits of a product (Fibonacci hashing), which every
    // byte of the key moves, so that IDs and topics that differ in one byte spread.
    std::size_t slot_of(const ShortKey& key) const {
        const std::uint64_t h = (key.head ^ (key.tail * 0xC2B2AE3D27D4EB4FULL)) * 0x9E3779B97F4A7C15ULL;
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = static_cast<std::size_t>(h >> (64 - bits_));
        while (slots_[slot] != 0 && !(keys_[slots_[slot] - 1] == key)) slot = (slot + 1) & mask;
        return slot;
    }
    void grow();

    // The keys in the order of their numbers, apart from the slots: at 4 bytes a slot,
    // the slots of a whole pool's IDs stay within the processor's nearer caches.
    std::vector<ShortKey> keys_;
    std::vector<std::uint32_t> slots_;  // a key's number plus 1; 0 for an empty slot
    int bits_ = 0;                      // slots_ holds 2^bits_ slots
};
