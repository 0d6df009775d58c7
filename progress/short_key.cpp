#include "progress/short_key.h"

#include <cstring>

namespace {

std::uint64_t hash_of(const ShortKey& key) {
    std::uint64_t h = key.head * 0x9E3779B97F4A7C15ULL ^ key.tail * 0xC2B2AE3D27D4EB4FULL;
    return h ^ (h >> 29);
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

std::string_view id_view(const IndexRecord& record) {
    const char* id = record.question_id.data();
    const void* nul = std::memchr(id, '\0', record.question_id.size());
    return {id, nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - id) : record.question_id.size()};
}

// Linear probing in a table at most half full, so that a search meets an empty slot soon.
std::size_t ShortKeyTable::slot_of(const ShortKey& key) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = static_cast<std::size_t>(hash_of(key)) & mask;
    while (slots_[slot] != 0 && !(keys_[slots_[slot] - 1] == key)) slot = (slot + 1) & mask;
    return slot;
}

void ShortKeyTable::grow() {
    slots_.assign(slots_.empty() ? 64 : slots_.size() * 2, 0);
    for (std::size_t n = 0; n < keys_.size(); ++n) slots_[slot_of(keys_[n])] = static_cast<std::uint32_t>(n + 1);
}

std::size_t ShortKeyTable::add(const ShortKey& key, bool* added) {
    if ((keys_.size() + 1) * 2 > slots_.size()) grow();
    const std::size_t slot = slot_of(key);
    if (added != nullptr) *added = slots_[slot] == 0;
    if (slots_[slot] != 0) return slots_[slot] - 1;
    keys_.push_back(key);
    slots_[slot] = static_cast<std::uint32_t>(keys_.size());
    return keys_.size() - 1;
}

std::size_t ShortKeyTable::find(const ShortKey& key) const {
    if (slots_.empty()) return npos;
    const std::size_t slot = slot_of(key);
    return slots_[slot] == 0 ? npos : slots_[slot] - 1;
}
