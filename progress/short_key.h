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

// The record's ID as record_id gives it, without a copy: its bytes up to the first NUL,
// at most the field's 11.
std::string_view id_view(const IndexRecord& record);

// Keys numbered 0, 1, 2, ... in the order they were first added.
class ShortKeyTable {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // The number of `key`; a key not in the table yet is given the next number, and
    // `*added` (when given) says so.
    std::size_t add(const ShortKey& key, bool* added = nullptr);
    // The number of `key`, or npos when it was never added.
    std::size_t find(const ShortKey& key) const;
    std::size_t size() const { return keys_.size(); }

private:
    std::size_t slot_of(const ShortKey& key) const;
    void grow();

    // The keys in the order of their numbers, apart from the slots: at 4 bytes a slot,
    // the slots of a whole pool's IDs stay within the processor's nearer caches.
    std::vector<ShortKey> keys_;
    std::vector<std::uint32_t> slots_;  // a key's number plus 1; 0 for an empty slot
    int bits_ = 0;                      // slots_ holds 2^bits_ slots
};
