// The spaced drill's picks: wrong answers back within three to six questions, new ones
// at their share, the most faded one otherwise, never the previous one twice, the same
// questions for the same seed and times.
#include "study/spaced_picker.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>

#include "tests/support/records.h"

namespace {

constexpr std::int64_t kStart = 1797842467;  // a fixed clock: the drill's first pick
constexpr std::int64_t kTurn = 30;           // seconds from one pick to the next
constexpr std::int64_t kDay = 86400;
constexpr std::int16_t kCutoff = 5;

std::vector<IndexRecord> fresh(int count) {
    std::vector<IndexRecord> records;
    for (int i = 0; i < count; ++i) {
        char id[16];
        std::snprintf(id, sizeof id, "ELEC-%04d", i);
        records.push_back(record_with(id, 0, 0, 0));
    }
    return records;
}

struct Pick {
    std::size_t question;
    bool was_new;   // never answered before this pick
    bool right;
};

// A drill of `picks` turns: `right` says how each is answered, given the turn (from 0)
// and the question; the counters are kept as the drill keeps them.
std::vector<Pick> drill(SpacedPicker& picker, std::vector<IndexRecord>& records, int picks,
                        const std::function<bool(int, std::size_t)>& right) {
    std::vector<Pick> order;
    std::size_t previous = records.size();
    for (int turn = 0; turn < picks; ++turn) {
        const std::int64_t now = kStart + turn * kTurn;
        const std::size_t q = pick_spaced(picker, kCutoff, records, previous, now);
        EXPECT_LT(q, records.size());
        EXPECT_LT(records[q].correct_in_row, kCutoff) << "a closed question at turn " << turn;
        const bool answer = right(turn, q);
        order.push_back({q, picker.memory[q].answers == 0, answer});
        count_answer(records[q], answer);
        note_spaced_answer(picker, q, TimedAnswer{now + kTurn / 2, 0, answer});
        previous = q;
    }
    return order;
}

// The numbers of other questions between each wrong answer and its question's next pick.
std::vector<int> gaps_after_wrong(const std::vector<Pick>& order) {
    std::vector<int> gaps;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i].right) continue;
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            if (order[j].question == order[i].question) {
                gaps.push_back(static_cast<int>(j - i - 1));
                break;
            }
        }
    }
    return gaps;
}

TEST(SpacedPicker, AWrongAnswerComesBackAfterThreeToSixOtherQuestions) {
    struct Case {
        const char* what;
        int questions;
        std::function<bool(int, std::size_t)> right;
    };
    const Case cases[] = {
        // Enough questions that more than six stay open all along.
        {"one wrong answer in seven", 150, [](int turn, std::size_t) { return turn % 7 != 3; }},
        {"every answer wrong", 150, [](int, std::size_t) { return false; }},
        {"wrong twice in a row now and then", 150, [](int turn, std::size_t) { return turn % 9 > 1; }},
        {"the hard tenth always wrong", 150, [](int, std::size_t q) { return q % 10 != 0; }},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            auto records = fresh(c.questions);
            SpacedPicker picker;
            start_spaced_picker(picker, records, {}, kStart, seed);
            const auto order = drill(picker, records, 300, c.right);
            const auto gaps = gaps_after_wrong(order);
            ASSERT_FALSE(gaps.empty()) << c.what;
            for (const int gap : gaps) {
                ASSERT_GE(gap, 3) << c.what << ", seed " << seed;
                ASSERT_LE(gap, 6) << c.what << ", seed " << seed;
                seen.insert(gap);
            }
        }
        EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6})) << c.what << ": the return's turn is drawn";
    }
}

TEST(SpacedPicker, NewQuestionsComeAtTheirShareOfPicks) {
    auto records = fresh(500);
    SpacedPicker picker;
    start_spaced_picker(picker, records, {}, kStart, 7);
    const auto order = drill(picker, records, 401, [](int, std::size_t) { return true; });
    // The first two have nothing before them to review; from the second on, one in two.
    ASSERT_EQ(kNewQuestionEvery, 2);
    ASSERT_TRUE(order[0].was_new && order[1].was_new);
    for (std::size_t i = 2; i < order.size(); ++i) EXPECT_EQ(order[i].was_new, (i - 1) % 2 == 0) << "pick " << i;

    // Returns of wrong answers move a new question's turn on by one pick, no more.
    records = fresh(500);
    start_spaced_picker(picker, records, {}, kStart, 7);
    const auto mixed = drill(picker, records, 401, [](int turn, std::size_t) { return turn % 5 != 0; });
    long fresh_picks = 0, returns = 0;
    for (std::size_t i = 2; i < mixed.size(); ++i) {
        fresh_picks += mixed[i].was_new;
        returns += !mixed[i - 1].right;
    }
    EXPECT_GE(fresh_picks, (399 - returns) / 2 - 1);
    EXPECT_LE(fresh_picks, 399 / 2 + 1);
    EXPECT_GT(returns, 50);
}

TEST(SpacedPicker, NeverThePreviousQuestionWhileAnotherIsOpen) {
    for (const int open : {2, 3, 8}) {
        auto records = fresh(12);
        for (std::size_t i = static_cast<std::size_t>(open); i < records.size(); ++i) records[i].correct_in_row = kCutoff;
        SpacedPicker picker;
        start_spaced_picker(picker, records, {}, kStart, 3);
        // Wrong answers keep every question open and put returns in the way.
        const auto order = drill(picker, records, 300, [](int turn, std::size_t) { return turn % 3 == 0; });
        std::set<std::size_t> picked;
        for (std::size_t i = 0; i < order.size(); ++i) {
            picked.insert(order[i].question);
            if (i > 0) {
                ASSERT_NE(order[i].question, order[i - 1].question) << open << " open, pick " << i;
            }
        }
        EXPECT_EQ(picked.size(), static_cast<std::size_t>(open)) << "only the open ones, each of them";
    }
    // The last open question comes again and again.
    auto records = fresh(3);
    records[0].correct_in_row = records[2].correct_in_row = kCutoff;
    SpacedPicker picker;
    start_spaced_picker(picker, records, {}, kStart, 3);
    for (const Pick& pick : drill(picker, records, 4, [](int, std::size_t) { return false; })) EXPECT_EQ(pick.question, 1u);
}

TEST(SpacedPicker, TheMostFadedQuestionByItsLoggedAnswers) {
    auto records = fresh(6);
    records[4].correct_in_row = kCutoff;  // closed: never picked, however faded
    records[5] = record_with("OHM01", 4, 3, 2);  // answered, not logged: from its counters
    auto logged = [](const char* id, std::int64_t ago, bool right) {
        LoggedAnswer a;
        a.id = id, a.time = kStart - ago, a.right = right, a.pool_letter = 'A', a.key = right ? 'A' : 'B';
        return a;
    };
    const LoggedAnswer log[] = {
        logged("ELEC-0000", 3 * kDay, true),  // S 2.3 days, three days on
        logged("ELEC-0001", 2 * kDay, false),  // S 0.2 days, two days on: the most faded
        logged("ELEC-0002", 20 * kDay, true), logged("ELEC-0002", 10 * kDay, true),  // long remembered
        logged("ELEC-0004", 90 * kDay, false),
        logged("SAFE04", kDay, false),  // no such question
    };
    SpacedPicker picker;
    start_spaced_picker(picker, records, log, kStart, 1);
    EXPECT_EQ(picker.memory[3].answers, 0) << "ELEC-0003 is new";
    EXPECT_EQ(picker.memory[5].answers, 4);
    std::vector<std::size_t> picks;
    std::size_t previous = records.size();
    for (int turn = 0; turn < 3; ++turn) {
        previous = pick_spaced(picker, kCutoff, records, previous, kStart + turn * kTurn);
        picks.push_back(previous);
        note_spaced_answer(picker, previous, TimedAnswer{kStart + turn * kTurn + 10, 0, true});
    }
    // Recall now: ELEC-0001 0.70, ELEC-0000 0.88, ELEC-0002 0.95, OHM01 0.97 (right, wrong, right,
    // right a day apart, the last a day ago); every second pick is the new one's.
    EXPECT_EQ(picks, (std::vector<std::size_t>{1, 3, 0}));
    EXPECT_EQ(pick_spaced(picker, kCutoff, records, previous, kStart + 3 * kTurn), 2u);
}

TEST(SpacedPicker, TheSameSeedAndTimesGiveTheSameQuestions) {
    auto run = [](std::uint64_t seed) {
        auto records = fresh(80);
        SpacedPicker picker;
        start_spaced_picker(picker, records, {}, kStart, seed);
        std::vector<std::size_t> questions;
        for (const Pick& pick : drill(picker, records, 300, [](int turn, std::size_t q) { return (turn + q) % 4 != 0; }))
            questions.push_back(pick.question);
        return questions;
    };
    const auto first = run(42);
    EXPECT_EQ(run(42), first);
    EXPECT_NE(run(43), first) << "the seed draws the new questions and the returns' turns";
}

}  // namespace
