// carry_progress in-process, against a plain model of what it must do, on old and new
// records of every kind at once: IDs that stand more than once, moved, removed, added,
// and answer letters that changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "index/record.h"
#include "indexer/keep_progress.h"
#include "tests/support/counters.h"
#include "tests/support/records.h"

namespace {

// The rule as the header says it, one new record at a time: the first old record with
// the same ID that no earlier new record took; its counters when the letter is the same.
CarriedProgress model_carry(const std::vector<IndexRecord>& old_records, std::vector<IndexRecord>& records) {
    std::vector<bool> taken(old_records.size(), false);
    CarriedProgress carried;
    for (IndexRecord& record : records) {
        record.times_answered = record.times_correct = record.correct_in_row = 0;
        std::size_t i = 0;
        while (i < old_records.size() && (taken[i] || record_id(old_records[i]) != record_id(record))) ++i;
        if (i == old_records.size()) {
            ++carried.added;
            continue;
        }
        taken[i] = true;
        if (old_records[i].answer_letter != record.answer_letter) {
            ++carried.restarted;
            continue;
        }
        record.times_answered = old_records[i].times_answered;
        record.times_correct = old_records[i].times_correct;
        record.correct_in_row = old_records[i].correct_in_row;
        ++carried.kept;
    }
    carried.removed = static_cast<long>(std::count(taken.begin(), taken.end(), false));
    return carried;
}

// Few IDs, so that most stand several times: some alike but for their last byte or
// their length, several of the longest length alike in all but their first or their
// last bytes; the last ones only ever come as additions.
const std::vector<std::string> kIds = {
    "CIRC04", "CIRC05", "CIRC4", "CIRC40", "UNIT01", "UNIT01X", "Q1", "Q10", "G", "1", "ZZZ99",
    "ABCDEFGHIJ", "ABCDEFGHIK", "ABCDEFGHJJ", "ABCDEFGH", "ABCDEFGHI", "BBCDEFGHIJ", "ACCDEFGHIJ", "BACDEFGHIJ", "2",
    "NEW1", "ABCDEFGHKK", "ABCDEFGHIL", "CBCDEFGHIJ",
};
constexpr std::size_t kOldIds = 20;  // the first ones: those an old index may hold

IndexRecord drawn_record(std::mt19937& random, std::size_t id_count) {
    IndexRecord r = record_with(kIds[random() % id_count], static_cast<int>(random() % 65536) - 32768,
                                static_cast<int>(random() % 200), static_cast<int>(random() % 6));
    r.answer_letter = static_cast<char>('A' + random() % 4);
    r.text_offset = static_cast<std::int32_t>(random() % 1000000);
    r.text_bytes = static_cast<std::int16_t>(1 + random() % 32767);
    return r;
}

// The new pool is the old one edited: some records gone, some with another letter, some
// added, then all in another order. The scan gives every new record counters of 0, but
// carry_progress must not count on it.
std::vector<IndexRecord> edited(const std::vector<IndexRecord>& old_records, std::mt19937& random) {
    std::vector<IndexRecord> records;
    for (IndexRecord r : old_records) {
        const unsigned fate = random() % 10;
        if (fate == 0) continue;  // removed
        if (fate == 1) r.answer_letter = static_cast<char>('A' + (r.answer_letter - 'A' + 1 + random() % 3) % 4);
        r.text_offset = static_cast<std::int32_t>(random() % 1000000);  // moved, re-wrapped
        r.times_answered = static_cast<std::int16_t>(random() % 100);
        records.push_back(r);
    }
    const std::size_t additions = random() % (records.size() / 5 + 3);
    for (std::size_t i = 0; i < additions; ++i) records.push_back(drawn_record(random, kIds.size()));
    std::shuffle(records.begin(), records.end(), random);
    return records;
}

TEST(CarryProgress, RandomPoolsGetWhatThePlainModelGives) {
    std::mt19937 random(20261220);
    CarriedProgress seen;  // every kind of outcome must come up, or the test proves little
    for (int round = 0; round < 1200; ++round) {
        // Larger indexes, and many small ones: in a small table IDs run into each other.
        std::vector<IndexRecord> old_records(random() % (round % 4 == 0 ? 400 : 12));
        for (IndexRecord& r : old_records) r = drawn_record(random, kOldIds);
        const std::vector<IndexRecord> new_records = edited(old_records, random);
        std::vector<IndexRecord> records = new_records, expected = new_records;
        const CarriedProgress carried = carry_progress(old_records, records);
        const CarriedProgress want = model_carry(old_records, expected);

        SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(old_records.size()) + " old records, " +
                     std::to_string(records.size()) + " new");
        EXPECT_EQ(carried.kept, want.kept);
        EXPECT_EQ(carried.added, want.added);
        EXPECT_EQ(carried.restarted, want.restarted);
        EXPECT_EQ(carried.removed, want.removed);
        ASSERT_EQ(records.size(), expected.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            // Nothing but the counters may change, and those as the model has them.
            ASSERT_EQ(encode_record(records[i]), encode_record(expected[i]))
                << "record " << i << " (" << record_id(records[i]) << "): " << counters_of(records[i])
                << ", the model " << counters_of(expected[i]);
        }
        seen.kept += want.kept;
        seen.added += want.added;
        seen.restarted += want.restarted;
        seen.removed += want.removed;
    }
    EXPECT_GT(seen.kept, 0);
    EXPECT_GT(seen.added, 0);
    EXPECT_GT(seen.restarted, 0);
    EXPECT_GT(seen.removed, 0);
}

// The largest index there is, with every ID once and reversed, and with one ID for all:
// the most the table ever holds, and the longest run of one ID, taken in its order.
TEST(CarryProgress, TheLargestIndexWithAllIdsApartOrAllTheSame) {
    for (const bool one_id : {false, true}) {
        SCOPED_TRACE(one_id ? "one ID" : "every ID once");
        std::vector<IndexRecord> old_records;
        for (long i = 0; i < kMaxRecords; ++i) {
            IndexRecord r = record_with(one_id ? "CIRC04" : "Q" + std::to_string(i), static_cast<int>(i),
                                        static_cast<int>(i % 1000), static_cast<int>(i % 7));
            r.answer_letter = i % 97 == 0 ? 'B' : 'A';
            old_records.push_back(r);
        }
        std::vector<IndexRecord> records = old_records;
        for (IndexRecord& r : records) r.answer_letter = 'A';
        if (!one_id) std::reverse(records.begin(), records.end());
        records.push_back(record_with(one_id ? "CIRC04" : "Q32767", 0, 0, 0));  // one too many, or a new ID
        records.back().answer_letter = 'A';

        const CarriedProgress carried = carry_progress(old_records, records);
        const long changed = (kMaxRecords + 96) / 97;
        EXPECT_EQ(carried.kept, kMaxRecords - changed);
        EXPECT_EQ(carried.restarted, changed);
        EXPECT_EQ(carried.added, 1);
        EXPECT_EQ(carried.removed, 0);
        for (long i = 0; i < kMaxRecords; ++i) {
            const IndexRecord& old = old_records[static_cast<std::size_t>(i)];
            const IndexRecord& r = records[static_cast<std::size_t>(one_id ? i : kMaxRecords - 1 - i)];
            ASSERT_EQ(counters_of(r), old.answer_letter == 'A' ? counters_of(old) : Counters{}) << "old record " << i;
        }
        EXPECT_EQ(counters_of(records.back()), Counters{});
    }
}

}  // namespace
