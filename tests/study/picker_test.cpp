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
    DrillRandom random;  // the state before any seeding
    for (int want : {41, 18467, 6334, 26500, 19169, 15724}) EXPECT_EQ(random.next(), want);
}

TEST(Generator, SameSeedSameSequence) {
    DrillRandom random(0xBEEF);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(random.next());
    random.seed(0xBEEF);
    for (int want : first) EXPECT_EQ(random.next(), want);
    for (int value : first) EXPECT_TRUE(value >= 0 && value <= 32767);
}

TEST(PickQuestion, FirstDrawOfSevenOpenIsTheLastOpenRecord) {
    DrillRandom random(1);
    const auto records = with_rows({0, 0, 9, 0, 0, 0, 0, 0});  // seven open, one closed
    EXPECT_EQ(pick_question(random, 7, 5, records, records.size()), 7u);  // 41 % 7 == 6
}

TEST(PickQuestion, CountsOnlyOpenRecordsAndRedrawsThePrevious) {
    // Open records (row below 2) at positions 1, 3 and 4, a negative row included.
    const auto records = with_rows({2, 0, 7, -3, 1, 2});
    DrillRandom random(1);
    // Draws 41, 18467, 6334, 26500, 19169, 15724 give k = 2, 2, 1, 1, 2, 1.
    std::size_t previous = records.size();
    previous = pick_question(random, 3, 2, records, previous);
    EXPECT_EQ(previous, 4u);
    previous = pick_question(random, 3, 2, records, previous);  // k = 2 is the previous: redraw, k = 1
    EXPECT_EQ(previous, 3u);
    previous = pick_question(random, 3, 2, records, previous);  // k = 1 again: redraw, k = 2
    EXPECT_EQ(previous, 4u);
    EXPECT_EQ(pick_question(random, 3, 2, records, previous), 3u);  // k = 1
}

TEST(PickQuestion, NeverThePreviousWhileAnotherIsOpen) {
    const auto records = with_rows({5, 0, 5, 5, 4, 5});
    DrillRandom random(1234);
    std::size_t previous = records.size();
    std::set<std::size_t> seen;
    for (int i = 0; i < 500; ++i) {
        const std::size_t picked = pick_question(random, 2, 5, records, previous);
        ASSERT_NE(picked, previous);
        seen.insert(picked);
        previous = picked;
    }
    EXPECT_EQ(seen, (std::set<std::size_t>{1, 4}));
}

TEST(PickQuestion, OneOpenQuestionComesBackWithoutExtraDraws) {
    const auto records = with_rows({3, 3, 0, 3});
    DrillRandom random(1);
    EXPECT_EQ(pick_question(random, 1, 3, records, records.size()), 2u);
    EXPECT_EQ(pick_question(random, 1, 3, records, 2), 2u);
    EXPECT_EQ(pick_question(random, 1, 3, records, 2), 2u);
    EXPECT_EQ(random.next(), 26500) << "each pick took exactly one draw";
}

}  // namespace

namespace {

// A narrowed drill picks among its set alone, the same way.
TEST(PickQuestionInASet, TheWholeIndexAsASetGivesTheSameSequence) {
    const auto records = with_rows({2, 0, 7, -3, 1, 2, 0, 0});
    const std::vector<std::size_t> all = {0, 1, 2, 3, 4, 5, 6, 7};
    std::vector<std::size_t> plain, in_set;
    DrillRandom random(0x1234);
    for (std::size_t i = 0, previous = records.size(); i < 200; ++i)
        plain.push_back(previous = pick_question(random, 5, 2, records, previous));
    random.seed(0x1234);
    for (std::size_t i = 0, previous = records.size(); i < 200; ++i)
        in_set.push_back(previous = pick_question(random, 5, 2, records, previous, all));
    EXPECT_EQ(in_set, plain);
}

TEST(PickQuestionInASet, PicksOnlyOpenMembersAndNeverThePreviousWhileAnotherIsOpen) {
    // Open records (row below 3) at 0, 2, 3, 5 and 6; the set holds 2, 4 (closed) and 6.
    const auto records = with_rows({0, 5, 1, 0, 4, 2, 0});
    const std::vector<std::size_t> set = {2, 4, 6};
    DrillRandom random(1);
    // Draws 41, 18467, 6334 give k = 1, 1, 0 of the two open members.
    EXPECT_EQ(pick_question(random, 2, 3, records, records.size(), set), 6u);
    EXPECT_EQ(pick_question(random, 2, 3, records, 6, set), 2u) << "k = 1 is the previous: redrawn as k = 0";
    std::set<std::size_t> seen;
    std::size_t previous = 2;
    for (int i = 0; i < 300; ++i) {
        const std::size_t picked = pick_question(random, 2, 3, records, previous, set);
        ASSERT_NE(picked, previous);
        seen.insert(picked);
        previous = picked;
    }
    EXPECT_EQ(seen, (std::set<std::size_t>{2, 6}));
    // The last open member comes back without another draw.
    const std::vector<std::size_t> one = {1, 3};
    random.seed(1);
    EXPECT_EQ(pick_question(random, 1, 3, records, 3, one), 3u);
    EXPECT_EQ(random.next(), 18467) << "one draw for the pick";
}

}  // namespace
