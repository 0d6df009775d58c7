#include "study/picker.h"

namespace {

// The open record with k open records before it in array order. The walk stops at
// the end of the array too, so a count that does not match the records cannot run
// past it; it then settles for the last open record it saw.
std::size_t kth_open(std::span<const IndexRecord> records, std::int16_t cutoff, int k) {
    std::size_t last_open = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!is_open(records[i], cutoff)) continue;
        if (k-- == 0) return i;
        last_open = i;
    }
    return last_open;
}

// The same walk over the positions of a set; a position past the array is no record.
std::size_t kth_open_in_set(std::span<const IndexRecord> records, std::span<const std::size_t> set,
                            std::int16_t cutoff, int k) {
    std::size_t last_open = set.empty() ? 0 : set.front();
    for (const std::size_t i : set) {
        if (i >= records.size() || !is_open(records[i], cutoff)) continue;
        if (k-- == 0) return i;
        last_open = i;
    }
    return last_open;
}

// One draw for each pick, and another whenever the previous question comes up again.
template <typename KthOpen>
std::size_t pick(DrillRandom& random, std::int16_t open_count, std::size_t previous, KthOpen kth) {
    for (;;) {
        const int k = random.next() % open_count;
        const std::size_t candidate = kth(k);
        if (candidate != previous || open_count <= 1) return candidate;
    }
}

}  // namespace

int DrillRandom::next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
}

std::size_t pick_question(DrillRandom& random, std::int16_t open_count, std::int16_t cutoff,
                          std::span<const IndexRecord> records, std::size_t previous) {
    return pick(random, open_count, previous, [&](int k) { return kth_open(records, cutoff, k); });
}

std::size_t pick_question(DrillRandom& random, std::int16_t open_count, std::int16_t cutoff,
                          std::span<const IndexRecord> records, std::size_t previous, std::span<const std::size_t> set) {
    return pick(random, open_count, previous, [&](int k) { return kth_open_in_set(records, set, cutoff, k); });
}
