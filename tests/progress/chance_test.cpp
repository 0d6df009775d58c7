// Each question's chance from its counters, the chance to pass from a pool's records,
// and the chance as the learner reads it.
#include "progress/chance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "progress/exam_shape.h"
#include "tests/support/records.h"

namespace {

IndexRecord answered(const std::string& id, int times, int right, int in_row) {
    IndexRecord r = record_with(id, times, right, in_row);
    r.answer_letter = "ABCD"[id.size() % 4];
    return r;
}

double chance_of(int times, int right, int in_row) { return answer_chance(answered("OHM01", times, right, in_row)); }

TEST(AnswerChance, WeighsTheLatestAnswersMost) {
    struct Case {
        int times, right, in_row;
        double chance;
        const char* what;
    };
    // Weights 1, 0.8, 0.64, ... from the latest answer back, and the imagined first
    // answer (a quarter right) with the weight after the oldest.
    const Case cases[] = {
        {0, 0, 0, 0.25, "never answered: a guess among four"},
        {1, 1, 1, 1.2 / 1.8, "one right answer"},
        {1, 0, 0, 0.2 / 1.8, "one wrong answer"},
        {2, 1, 0, 0.96 / 2.44, "right, then wrong"},
        {2, 1, 1, 1.16 / 2.44, "wrong, then right"},
        {5, 5, 5, 10761.0 / 11529, "five right in a row"},
        {101, 100, 0, 0.8, "a hundred right, then wrong: the wrong one weighs 1, the rest 4"},
    };
    for (const Case& c : cases) EXPECT_NEAR(chance_of(c.times, c.right, c.in_row), c.chance, 1e-9) << c.what;
}

TEST(AnswerChance, ARightAnswerNeverLowersItAndAWrongOneNeverRaisesIt) {
    // Every state the drill's counting can reach within 60 answers: the answer before a
    // run of right ones was wrong.
    for (int times = 0; times <= 60; ++times) {
        for (int right = 0; right <= times; ++right) {
            for (int in_row = 0; in_row <= right; ++in_row) {
                if (in_row < times && right - in_row > times - in_row - 1) continue;
                const double now = chance_of(times, right, in_row);
                ASSERT_GT(now, 0.0);
                ASSERT_LT(now, 1.0);
                EXPECT_GE(chance_of(times + 1, right + 1, in_row + 1), now) << times << " " << right << " " << in_row;
                EXPECT_LE(chance_of(times + 1, right, 0), now) << times << " " << right << " " << in_row;
            }
        }
    }
}

TEST(AnswerChance, CountersNoDrillWritesStayWithinZeroToOne) {
    const int values[] = {-32768, -5, -1, 0, 1, 3, 5, 100, 4000, 32767};
    for (const int times : values)
        for (const int right : values)
            for (const int in_row : values) {
                const double chance = chance_of(times, right, in_row);
                EXPECT_TRUE(chance >= 0 && chance <= 1) << times << " " << right << " " << in_row << ": " << chance;
            }
    EXPECT_EQ(chance_of(-3, -3, -3), 0.25) << "no answers at all";
    EXPECT_GT(chance_of(32767, 32767, 32767), 0.999);
    EXPECT_LT(chance_of(32767, 0, 0), 0.001);
}

TEST(AnswerChances, OnePerRecordInIndexOrder) {
    const std::vector<IndexRecord> records = {answered("OHM01", 1, 1, 1), answered("OHM02", 0, 0, 0),
                                              answered("SAFE04", 1, 0, 0)};
    const std::vector<double> chances = answer_chances(records);
    ASSERT_EQ(chances.size(), 3u);
    for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(chances[i], answer_chance(records[i])) << i;
    EXPECT_TRUE(answer_chances({}).empty());
}

TEST(TopicChance, IsTheMeanOfTheChancesAtItsPositions) {
    const std::vector<double> chances = {0.9, 0.1, 0.5, 0.2, 1.0};
    const std::vector<std::size_t> positions = {4, 0, 2};
    EXPECT_EQ(chances_at(chances, positions), (TopicChances{1.0, 0.9, 0.5}));
    EXPECT_NEAR(topic_chance(chances_at(chances, positions)), 0.8, 1e-15);
    EXPECT_EQ(topic_chance({}), 0.0);
    EXPECT_NEAR(topic_chance(std::vector<double>{1.5, -1.0, 0.5}), 0.5, 1e-15) << "each chance within 0 to 1";
}

// A pool of 35 topics (ELA to ELZ, OHA to OHI) of three questions each, the first
// `mastered` topics with their questions answered right five times in a row, the
// others never answered.
std::vector<IndexRecord> pool_with_mastered(int mastered) {
    std::vector<IndexRecord> records;
    for (int t = 0; t < 35; ++t) {
        for (int q = 1; q <= 3; ++q) {
            char id[16];
            std::snprintf(id, sizeof id, "%s%c%02d", t < 26 ? "EL" : "OH", 'A' + t % 26, q);
            const int times = t < mastered ? 5 : 0;
            records.push_back(answered(id, times, times, times));
        }
    }
    return records;
}

// The chance to pass poolexam's default exam (one question of each topic, pass mark 74%).
double default_exam_chance(const std::vector<IndexRecord>& records) {
    const std::vector<ExamTopic> topics = exam_topics(records);
    const std::vector<double> chances = answer_chances(records);
    std::vector<TopicChances> by_topic;
    for (const ExamTopic& topic : topics) by_topic.push_back(chances_at(chances, topic.questions));
    return pass_chance(by_topic, topics.size(), 74).value();
}

TEST(PassChance, NearNothingFreshNearCertainMasteredGrowingWithEveryTopicMastered) {
    const double fresh = default_exam_chance(pool_with_mastered(0));
    EXPECT_LT(fresh, 1e-6);
    EXPECT_EQ(pass_chance_text(fresh), "Chance to pass: <1%");
    double before = fresh;
    for (int mastered = 1; mastered <= 35; ++mastered) {
        const double now = default_exam_chance(pool_with_mastered(mastered));
        if (before < 0.999) EXPECT_GT(now, before) << mastered << " topics mastered";
        else EXPECT_GE(now, before) << mastered << " topics mastered";
        before = now;
    }
    EXPECT_GT(before, 0.99);
    EXPECT_EQ(pass_chance_text(before), "Chance to pass: >99%");
    // Mastering 26 topics of 35 (the pass mark's 26 questions) and guessing the rest
    // passes about as often as not.
    const double at_the_mark = default_exam_chance(pool_with_mastered(26));
    EXPECT_GT(at_the_mark, 0.3);
    EXPECT_LT(at_the_mark, 0.9);
}

TEST(PassChance, NothingWhenNoExamCanBeDrawn) {
    const std::vector<TopicChances> none;
    EXPECT_FALSE(pass_chance(none, 1, 74).has_value()) << "no gradable question";
    EXPECT_FALSE(pass_chance(none, 0, 74).has_value());
    const std::vector<TopicChances> empty_topics(3);
    EXPECT_FALSE(pass_chance(empty_topics, 1, 74).has_value());
    const std::vector<TopicChances> two = {{0.9, 0.5}, {0.6}};
    EXPECT_FALSE(pass_chance(two, 0, 74).has_value()) << "no questions";
    EXPECT_FALSE(pass_chance(two, 4, 74).has_value()) << "more questions than the pool holds";
    EXPECT_FALSE(exam_score_chances(two, 4).has_value());
    EXPECT_TRUE(pass_chance(two, 3, 74).has_value());
}

TEST(PassChance, SmallExamsByHand) {
    struct Case {
        std::vector<TopicChances> topics;
        std::size_t count;
        int pass;
        double chance;
        const char* what;
    };
    const Case cases[] = {
        {{{0.9, 0.5, 0.2}}, 1, 74, 1.6 / 3, "one topic, one question: its mean"},
        {{{0.9, 0.5, 0.2}}, 2, 74, (0.45 + 0.18 + 0.10) / 3, "one topic, two questions both right: each pair alike"},
        {{{0.9, 0.5, 0.2}}, 3, 74, 0.09, "one topic, all its questions"},
        {{{0.9, 0.5, 0.2}}, 3, 1, 1 - 0.1 * 0.5 * 0.8, "one right answer passes"},
        {{{0.9, 0.5}, {0.6}, {1.0, 0.0, 0.5}}, 3, 100, 0.7 * 0.6 * 0.5, "pass mark 100: every topic's mean"},
        {{{0.9, 0.5}, {0.6}, {1.0, 0.0, 0.5}}, 2, 100, (0.42 + 0.35 + 0.30) / 3, "two topics of three, alike"},
        {{{0.9, 0.5}, {0.6}}, 3, 74, 0.9 * 0.5 * 0.6, "more questions than topics: here all of them"},
        {{{0.9, 0.5}, {0.6}}, 3, 0, 1.0, "no right answer needed"},
        {{{0.9, 0.5}, {0.6}}, 3, 101, 0.0, "more right answers needed than questions"},
        {{{}, {0.9, 0.5}, {}, {0.6}}, 2, 100, 0.7 * 0.6, "empty topics take no part"},
    };
    for (const Case& c : cases) EXPECT_NEAR(pass_chance(c.topics, c.count, c.pass).value(), c.chance, 1e-12) << c.what;
}

TEST(PercentText, RoundsToTheNearestAndNeverSaysNoneOrAll) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "<1%"},    {0.0099, "<1%"}, {0.0101, "1%"}, {0.0149, "1%"},   {0.125, "13%"},
        {0.8349, "83%"}, {0.8351, "84%"}, {0.989, "99%"}, {0.9901, ">99%"}, {1.0, ">99%"},
        {-0.5, "<1%"},   {1.5, ">99%"},   {std::nan(""), "<1%"},
    };
    for (const auto& [chance, text] : cases) EXPECT_EQ(percent_text(chance), text) << chance;
    EXPECT_EQ(pass_chance_text(0.83), "Chance to pass: 83%");
}

TEST(WholePercent, TheNearestWholePerCentHalvesUp) {
    const std::pair<double, int> cases[] = {
        {0.0, 0}, {0.0049, 0}, {0.0051, 1}, {0.125, 13}, {0.834, 83}, {0.994, 99}, {0.996, 100}, {1.0, 100},
        {-1.0, 0}, {3.0, 100}, {std::nan(""), 0},
    };
    for (const auto& [chance, percent] : cases) EXPECT_EQ(whole_percent(chance), percent) << chance;
}

}  // namespace
