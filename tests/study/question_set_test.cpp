// The questions of a narrowed drill, chosen from the index's records at start-up.
#include "study/question_set.h"

#include <gtest/gtest.h>

#include "tests/support/records.h"

namespace {

// A topic split in two places of the index, questions never answered, right lately,
// wrong last time, and a counter no drill writes.
const std::vector<IndexRecord> kRecords = {
    record_with("CIRC01", 0, 0, 0),  // 0: never answered
    record_with("CIRC02", 3, 1, 0),  // 1: wrong last time
    record_with("COMP01", 2, 0, 0),  // 2: wrong last time
    record_with("CIRC03", 4, 3, 2),  // 3: right last time
    record_with("CIRC1", 1, 0, 0),   // 4: wrong last time, another topic that shares the start
    record_with("COMP02", 5, 5, -1), // 5: a negative run is no run of zero
};

SetChoice choice(const char* prefix, bool missed) {
    SetChoice c;
    c.by_topic = prefix != nullptr;
    if (prefix != nullptr) c.prefix = prefix;
    c.missed = missed;
    return c;
}

TEST(QuestionSet, TopicMissedAndBothTakeTheirRecordsInIndexOrder) {
    struct Case {
        const char* prefix;
        bool missed;
        std::vector<std::size_t> set;
        std::string description;
    };
    const Case cases[] = {
        {"CIRC", false, {0, 1, 3, 4}, "whose ID starts with CIRC"},
        {"CIRC0", false, {0, 1, 3}, "whose ID starts with CIRC0"},
        {nullptr, true, {1, 2, 4}, "whose last answer was wrong"},
        {"CIRC", true, {1, 4}, "whose ID starts with CIRC\nand whose last answer was wrong"},
        // Letters of either case are the same letter.
        {"circ", false, {0, 1, 3, 4}, "whose ID starts with circ"},
        {"coMP0", true, {2}, "whose ID starts with coMP0\nand whose last answer was wrong"},
        {"CIRC010", false, {}, "whose ID starts with CIRC010"},
        {"CI\x1b", false, {}, "whose ID starts with CI\\x1B"},
    };
    for (const Case& c : cases) {
        const SetChoice ch = choice(c.prefix, c.missed);
        EXPECT_TRUE(ch.narrows());
        EXPECT_EQ(choose_set(kRecords, ch), c.set) << c.description;
        EXPECT_EQ(set_description(ch), c.description);
    }
    EXPECT_FALSE(SetChoice{}.narrows());
}

}  // namespace
