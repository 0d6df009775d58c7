// Each question's chance from the answer log by the memory model, or from its counters,
// at a moment handed in; the figures worked out from FSRS-6's forgetting curve by hand.
#include "progress/question_chances.h"

#include <gtest/gtest.h>

#include <cmath>

#include "progress/chance.h"
#include "tests/support/records.h"

namespace {

constexpr std::int64_t kStart = 1797842467;  // any moment: only differences count
constexpr std::int64_t kDay = 86400;
// The stability after a first right answer, w2 = 2.3065 days, to the second: recall
// has fallen to 90% then.
constexpr std::int64_t kRightStability = 199282;

LoggedAnswer logged(const std::string& id, std::int64_t time, bool right, AnswerKind kind = AnswerKind::drill) {
    LoggedAnswer answer;
    answer.time = time;
    answer.kind = kind;
    answer.id = id;
    answer.pool_letter = 'B';
    answer.key = right ? 'B' : 'C';
    answer.right = right;
    return answer;
}

TEST(ChanceFromRecall, KnownIsRightForgottenIsAGuessOfFour) {
    const std::pair<double, double> cases[] = {
        {1.0, 1.0}, {0.0, 0.25}, {0.5, 0.625}, {0.9, 0.925}, {-0.5, 0.25}, {1.5, 1.0}, {std::nan(""), 0.25},
    };
    for (const auto& [recall, chance] : cases) EXPECT_DOUBLE_EQ(chance_from_recall(recall), chance) << recall;
}

const std::vector<IndexRecord> kRecords = {
    record_with("OHM01", 1, 1, 1),      // logged: right
    record_with("OHM02", 0, 0, 0),      // never answered
    record_with("SAFE04", 5, 5, 5),     // answered before the log began
    record_with("ELEC-0101", 1, 0, 0),  // logged: wrong, in an exam; the ID stands twice
    record_with("ELEC-0101", 1, 0, 0),
};

TEST(QuestionChances, WithoutALogEachQuestionHasItsCountersChance) {
    EXPECT_EQ(question_chances(kRecords, {}, kStart), answer_chances(kRecords));
    EXPECT_TRUE(question_chances({}, {}, kStart).empty());
}

TEST(QuestionChances, ALoggedQuestionByItsRecallNowTheOthersByTheirCounters) {
    const std::vector<LoggedAnswer> log = {
        logged("OHM01", kStart, true),
        logged("GONE01", kStart, false),  // no longer in the index
        logged("ELEC-0101", kStart, false, AnswerKind::exam),
        logged("OHM0", kStart, false),    // a prefix of an ID is no ID of the index
    };
    const std::vector<double> chances = question_chances(kRecords, log, kStart + kRightStability);
    ASSERT_EQ(chances.size(), kRecords.size());
    // R = 0.9 at the stability: 0.9 + 0.1 / 4.
    EXPECT_NEAR(chances[0], 0.925, 1e-6);
    EXPECT_DOUBLE_EQ(chances[1], 0.25);
    EXPECT_DOUBLE_EQ(chances[2], answer_chance(kRecords[2]));
    // After a first wrong answer S = w0 = 0.212 days; 2.3065 days on,
    // R = (1 + 0.98034649 x 2.3065 / 0.212)^-0.1542 = 0.68467, and 0.68467 + 0.31533 / 4.
    EXPECT_NEAR(chances[3], 0.76350, 1e-5);
    EXPECT_DOUBLE_EQ(chances[4], chances[3]) << "every record of the ID";
    // At the moment of the answer, or before it (a clock set back), it is recalled.
    EXPECT_DOUBLE_EQ(question_chances(kRecords, log, kStart)[0], 1.0);
    EXPECT_DOUBLE_EQ(question_chances(kRecords, log, kStart - kDay)[3], 1.0);
}

TEST(QuestionChances, TheLogsOrderCountsAndTheChanceFadesTowardAGuess) {
    const std::vector<IndexRecord> one = {record_with("OHM01", 2, 1, 1)};
    const std::vector<LoggedAnswer> wrong_then_right = {logged("OHM01", kStart, false),
                                                        logged("OHM01", kStart + kDay, true)};
    const std::vector<LoggedAnswer> right_then_wrong = {logged("OHM01", kStart, true),
                                                        logged("OHM01", kStart + kDay, false)};
    const std::int64_t later = kStart + 3 * kDay;
    EXPECT_GT(question_chances(one, wrong_then_right, later)[0], question_chances(one, right_then_wrong, later)[0]);
    double before = 1.0;
    for (int days = 1; days <= 3650; days *= 3) {
        const double now = question_chances(one, wrong_then_right, kStart + kDay + days * kDay)[0];
        EXPECT_LT(now, before) << days << " days on";
        EXPECT_GT(now, 0.25) << days << " days on";
        before = now;
    }
}

}  // namespace
