#include "indexer/keep_progress.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "text/message_text.h"

namespace {

std::string count_of(long count, const char* what) { return std::to_string(count) + " " + what; }

// The old records by ID, so that each new record finds its old one in a step or two,
// where a binary search of a sorted copy would take milliseconds on the largest index.
// An open-addressed table holds a slot per ID with the next of its old records that no
// new record took yet; `next_` chains the old records that share an ID in their order.
// Once the last of an ID is taken its slot stays on it, so that the ID is still found,
// and `taken_` tells that none is left. There are four slots per old record, so most IDs
// are found in the first one, and a slot is 16 bits, as an index holds at most 32767
// records: the table then stays in the cache.
class OldRecordsById {
public:
    explicit OldRecordsById(std::span<const IndexRecord> old_records)
        : old_(old_records),
          slots_(std::bit_ceil(std::max<std::size_t>(4 * old_records.size(), 16)), kNone),
          shift_(64 - std::countr_zero(slots_.size())),
          next_(old_records.size(), kNone),
          taken_(old_records.size(), 0) {
        // From the last record to the first, each one put in front of its ID's chain, so
        // that every chain ends up in the old index's order.
        for (std::size_t i = old_.size(); i-- > 0;) {
            Place& slot = slot_of(old_[i]);
            next_[i] = slot;
            slot = static_cast<Place>(i);
        }
    }

    // The first old record with this record's ID that no earlier call took, or null.
    const IndexRecord* take(const IndexRecord& record) {
        Place& slot = slot_of(record);
        if (slot == kNone) return nullptr;  // no old record has the ID
        const auto at = static_cast<std::size_t>(slot);
        if (taken_[at]) return nullptr;     // the last of them is taken
        taken_[at] = true;
        if (next_[at] != kNone) slot = next_[at];
        return &old_[at];
    }

private:
    using Place = std::int16_t;  // an old record's place in old_, or kNone for a free slot
    static constexpr Place kNone = -1;
    static_assert(kMaxRecords <= INT16_MAX);

    // The words mixed by multiplying. Only the high bits of a product depend on every
    // bit of the factors, so the slot is taken from the top.
    std::size_t first_slot(const IdWords& id) const {
        return static_cast<std::size_t>(((id.head * 0x9E3779B97F4A7C15u) ^ id.tail) * 0xC2B2AE3D27D4EB4Fu >> shift_);
    }

    // The ID's slot: the one that holds it, or else the free one where it goes.
    Place& slot_of(const IndexRecord& record) {
        const IdWords id = id_words(record);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = first_slot(id);; at = (at + 1) & mask) {
            Place& slot = slots_[at];
            if (slot == kNone || id_words(old_[static_cast<std::size_t>(slot)]) == id) return slot;
        }
    }

    std::span<const IndexRecord> old_;
    std::vector<Place> slots_;
    int shift_;                // 64 less the bits of a slot's number
    std::vector<Place> next_;  // per old record: the next old one with its ID, or kNone
    std::vector<char> taken_;  // per old record: whether a new record took it (bytes test faster than bits)
};

}  // namespace

CarriedProgress carry_progress(std::span<const IndexRecord> old_records, std::vector<IndexRecord>& records) {
    OldRecordsById old_by_id(old_records);
    CarriedProgress carried;
    long matched = 0;
    for (IndexRecord& record : records) {
        record.times_answered = record.times_correct = record.correct_in_row = 0;
        const IndexRecord* old = old_by_id.take(record);
        if (old == nullptr) {
            ++carried.added;
            continue;
        }
        ++matched;
        if (old->answer_letter != record.answer_letter) {
            if (carried.restarted_ids.size() < kRestartedIdsNamed) carried.restarted_ids.push_back(record_id(record));
            ++carried.restarted;
            continue;
        }
        record.times_answered = old->times_answered;
        record.times_correct = old->times_correct;
        record.correct_in_row = old->correct_in_row;
        ++carried.kept;
    }
    carried.removed = static_cast<long>(old_records.size()) - matched;
    return carried;
}

std::string carried_progress_line(const CarriedProgress& carried) {
    std::string line = "Kept progress of " + count_of(carried.kept, carried.kept == 1 ? "question" : "questions");
    std::vector<std::string> changes;
    if (carried.added > 0) changes.push_back(count_of(carried.added, "new"));
    if (carried.restarted > 0) changes.push_back(count_of(carried.restarted, "with a changed answer started again"));
    if (carried.removed > 0) changes.push_back(count_of(carried.removed, "removed"));
    for (std::size_t i = 0; i < changes.size(); ++i) line += (i == 0 ? "; " : ", ") + changes[i];
    return line + "\n";
}

std::string restarted_line(const CarriedProgress& carried) {
    if (carried.restarted == 0) return "";
    std::string line = "Started again with a changed answer: ";
    for (std::size_t i = 0; i < carried.restarted_ids.size(); ++i)
        line += (i == 0 ? "" : ", ") + quoted_name(carried.restarted_ids[i]);
    const long more = carried.restarted - static_cast<long>(carried.restarted_ids.size());
    if (more > 0) line += " and " + std::to_string(more) + " more";
    return line + "\n";
}

bool look_like_index_records(std::span<const IndexRecord> records) {
    return std::all_of(records.begin(), records.end(), is_indexer_record);
}
