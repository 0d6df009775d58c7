#include "study/picker.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::vector<IndexRecord> with_rows(std::initializer_list<int> rows) {
    std::vector<IndexRecord> records;
    for (int row : rows) {
        IndexRecord record;
        record.correct_in_row = static_cast<std::int16_t>(row);
        records.push_back(record);
    }
    return records;
}

TEST(Generator, FollowsTheFixedSequenceFromItsInitialState) {
    seed_random(1);  // the state before any seeding
    for (int want : {41, 18467, 6334, 26500, 19169, 15724}) EXPECT_EQ(next_random(), want);
}

TEST(Generator, SameSeedSameSequence) {
    seed_random(0xBEEF);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(next_random());
    seed_random(0xBEEF);
    for (int want : first) EXPECT_EQ(next_random(), want);
    for (int value : first) EXPECT_TRUE(value >= 0 && value <= 32767);
}

TEST(PickQuestion, FirstDrawOfSevenOpenIsTheLastOpenRecord) {
    seed_random(1);
    const auto records = with_rows({0, 0, 9, 0, 0, 0, 0, 0});  // seven open, one closed
    EXPECT_EQ(pick_question(7, 5, records, records.size()), 7u);  // 41 % 7 == 6
}

TEST(PickQuestion, CountsOnlyOpenRecordsAndRedrawsThePrevious) {
    // Open records (row below 2) at positions 1, 3 and 4, a negative row included.
    const auto records = with_rows({2, 0, 7, -3, 1, 2});
    seed_random(1);
    // Draws 41, 18467, 6334, 26500, 19169, 15724 give k = 2, 2, 1, 1, 2, 1.
    std::size_t previous = records.size();
    previous = pick_question(3, 2, records, previous);
    EXPECT_EQ(previous, 4u);
    previous = pick_question(3, 2, records, previous);  // k = 2 is the previous: redraw, k = 1
    EXPECT_EQ(previous, 3u);
    previous = pick_question(3, 2, records, previous);  // k = 1 again: redraw, k = 2
    EXPECT_EQ(previous, 4u);
    EXPECT_EQ(pick_question(3, 2, records, previous), 3u);  // k = 1
}

TEST(PickQuestion, NeverThePreviousWhileAnotherIsOpen) {
    const auto records = with_rows({5, 0, 5, 5, 4, 5});
    seed_random(1234);
    std::size_t previous = records.size();
    std::set<std::size_t> seen;
    for (int i = 0; i < 500; ++i) {
        const std::size_t picked = pick_question(2, 5, records, previous);
        ASSERT_NE(picked, previous);
        seen.insert(picked);
        previous = picked;
    }
    EXPECT_EQ(seen, (std::set<std::size_t>{1, 4}));
}

TEST(PickQuestion, OneOpenQuestionComesBackWithoutExtraDraws) {
    const auto records = with_rows({3, 3, 0, 3});
    seed_random(1);
    EXPECT_EQ(pick_question(1, 3, records, records.size()), 2u);
    EXPECT_EQ(pick_question(1, 3, records, 2), 2u);
    EXPECT_EQ(pick_question(1, 3, records, 2), 2u);
    EXPECT_EQ(next_random(), 26500) << "each pick took exactly one draw";
}

}  // namespace
