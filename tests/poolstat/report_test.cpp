#include "poolstat/report.h"

#include <gtest/gtest.h>

#include "tests/support/records.h"

namespace {

// Questions, closed, open, never answered, answered, correct.
using Figures = std::vector<std::int64_t>;
Figures figures(const TopicRow& row) {
    return {row.questions, row.closed, row.open, row.never_answered, row.answered, row.correct};
}

TEST(TopicOf, IsTheIdWithoutItsTrailingDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"CAP03", "CAP"}, {"CAP", "CAP"}, {"MK2CAP1", "MK2CAP"}, {"AC2 03", "AC2 "},
        {" 7", " "}, {"123", ""}, {"", ""}, {"LAMP\xC3\xA9" "9", "LAMP\xC3\xA9"},
    };
    for (const auto& [id, topic] : cases) EXPECT_EQ(topic_of(id), topic) << id;
}

TEST(ScorePercent, RoundsTowardsZeroAndNeverDividesByZero) {
    EXPECT_EQ(score_percent(0, 0), 0);
    EXPECT_EQ(score_percent(5, 0), 0);
    EXPECT_EQ(score_percent(2, 3), 66);
    EXPECT_EQ(score_percent(5, 7), 71);
    EXPECT_EQ(score_percent(400, 400), 100);
    EXPECT_EQ(score_percent(3, -5), -60);
    EXPECT_EQ(score_percent(9, 6), 150);
}

TEST(MakeReport, TopicsInOrderOfTheirFirstQuestionWithTheirFigures) {
    const std::vector<IndexRecord> records = {
        record_with("B01", 4, 4, 4), record_with("A01", 0, 0, 0), record_with("B02", 3, 1, 0), record_with("A02", 2, 2, 2),
        record_with("C", 1, 0, 0),
    };
    const Report report = make_report(records, 2, 10);
    ASSERT_EQ(report.topics.size(), 3u);
    EXPECT_EQ(report.topics[0].topic, "B");
    EXPECT_EQ(figures(report.topics[0]), (Figures{2, 1, 1, 0, 7, 5}));
    EXPECT_EQ(report.topics[1].topic, "A");
    EXPECT_EQ(figures(report.topics[1]), (Figures{2, 1, 1, 1, 2, 2})) << "a row at the cutoff is closed";
    EXPECT_EQ(report.topics[2].topic, "C");
    EXPECT_EQ(figures(report.topics[2]), (Figures{1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(figures(report.whole_pool), (Figures{5, 2, 3, 1, 10, 7}));
}

TEST(MakeReport, CountersNoDrillProducesAreTakenAsTheyAre) {
    const std::vector<IndexRecord> records = {
        record_with("X1", -32768, -32768, -32768),  // negative everything
        record_with("X2", 3, 9, 9),                 // correct above answered
        record_with("X3", 32767, 32767, 32767),
    };
    const Report report = make_report(records, 32767, 10);
    ASSERT_EQ(report.topics.size(), 1u);
    EXPECT_EQ(figures(report.topics[0]), (Figures{3, 1, 2, 0, -32768 + 3 + 32767, -32768 + 9 + 32767}));
    EXPECT_TRUE(report.weakest.empty()) << "no record has a wrong answer that counts";
}

TEST(MakeReport, LargestPoolSumsBeyondSixteenBitsWithoutOverflow) {
    const std::vector<IndexRecord> records(32767, record_with("Q1", 32767, 32767, 0));
    const Report report = make_report(records, 5, 0);
    EXPECT_EQ(report.whole_pool.answered, 1073676289);
    EXPECT_EQ(report.whole_pool.correct, 1073676289);
    EXPECT_EQ(score_percent(report.whole_pool.correct, report.whole_pool.answered), 100);
}

TEST(MakeReport, WeakestAreAnsweredQuestionsWithWrongAnswersInOrder) {
    const std::vector<IndexRecord> records = {
        record_with("A1", 0, 0, 0),  // never answered: not listed
        record_with("A2", 5, 5, 5),  // no wrong answer: not listed
        record_with("A3", 4, 1, 1),  // 3 wrong, 25%
        record_with("A4", 9, 6, 0),  // 3 wrong, 66%
        record_with("A5", 2, 0, 0),  // 2 wrong, 0%
        record_with("A6", 8, 2, 0),  // 6 wrong, 25%
        record_with("A7", 4, 1, 0),  // 3 wrong, 25%: ties with A3, comes after it
    };
    const auto ids = [](const Report& report) {
        std::vector<std::string> out;
        for (const WeakQuestion& q : report.weakest) out.push_back(q.id);
        return out;
    };
    EXPECT_EQ(ids(make_report(records, 5, 10)), (std::vector<std::string>{"A6", "A3", "A7", "A4", "A5"}));
    EXPECT_EQ(ids(make_report(records, 5, 2)), (std::vector<std::string>{"A6", "A3"}));
    EXPECT_TRUE(make_report(records, 5, 0).weakest.empty());

    const Report one = make_report(records, 5, 1);
    ASSERT_EQ(one.weakest.size(), 1u);
    const WeakQuestion& first = one.weakest[0];
    EXPECT_EQ(first.index, 5u);
    EXPECT_EQ(first.times_answered, 8);
    EXPECT_EQ(first.times_correct, 2);
    EXPECT_EQ(first.wrong, 6);
    EXPECT_EQ(first.score, 25);
}

}  // namespace
