// The practice exam's draw as a pure function of the records, the count and the seed.
#include "progress/exam_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "pool/topic.h"
#include "tests/support/records.h"

namespace {

IndexRecord question(const std::string& id, char letter) { return record_lettered(id, letter); }

// Four topics that can be examined: TA (split by TE, a self-graded question among
// them), TB and TC with one gradable question each, TE with five. TD has only a
// self-graded question and TF a letter that no key gives: neither is a topic of the
// exam.
const std::vector<IndexRecord> kPool = {
    question("TA01", 'A'), question("TA02", 'B'), question("TA03", 'Y'), question("TA04", 'C'),  // 0-3
    question("TB01", 'D'), question("TB02", 'Y'), question("TC1", 'A'),  question("TD01", 'Y'),  // 4-7
    question("TE01", 'B'), question("TE02", 'C'), question("TE03", 'D'), question("TE04", 'A'),  // 8-11
    question("TE05", 'B'), question("TA05", 'A'), question("TF01", 'E'),                         // 12-14
};
const std::vector<std::string> kTopics = {"TA", "TB", "TC", "TE"};
const std::map<std::string, std::set<std::size_t>> kGradable = {
    {"TA", {0, 1, 3, 13}}, {"TB", {4}}, {"TC", {6}}, {"TE", {8, 9, 10, 11, 12}}};

std::string topic_at(std::size_t position) { return topic_of(record_id(kPool[position])); }

// What every exam must be: gradable questions, none twice, grouped by topic in topic
// order and in index order within a topic.
void expect_well_formed(const std::vector<std::size_t>& exam, std::uint32_t seed) {
    std::set<std::size_t> seen;
    std::size_t last_topic = 0;
    for (std::size_t i = 0; i < exam.size(); ++i) {
        const std::size_t q = exam[i];
        ASSERT_LT(q, kPool.size()) << seed;
        EXPECT_TRUE(is_gradable(kPool[q])) << record_id(kPool[q]) << ", seed " << seed;
        EXPECT_TRUE(seen.insert(q).second) << record_id(kPool[q]) << " twice, seed " << seed;
        const auto topic = static_cast<std::size_t>(
            std::find(kTopics.begin(), kTopics.end(), topic_at(q)) - kTopics.begin());
        ASSERT_LT(topic, kTopics.size()) << record_id(kPool[q]);
        EXPECT_GE(topic, last_topic) << "topic order, seed " << seed;
        if (i > 0 && topic == last_topic) {
            EXPECT_LT(exam[i - 1], q) << "index order within " << kTopics[topic];
        }
        last_topic = topic;
    }
}

std::map<std::string, std::size_t> per_topic(const std::vector<std::size_t>& exam) {
    std::map<std::string, std::size_t> count;
    for (std::size_t q : exam) ++count[topic_at(q)];
    return count;
}

TEST(DrawExam, ASeedGivesTheSameExamAsItAlwaysHas) {
    // Exams drawn once and kept: a class that shares a seed must get the same questions
    // from every build, so the draw's use of its random numbers must not change.
    struct Case {
        std::uint32_t seed;
        std::size_t count;
        std::vector<std::size_t> exam;
    };
    const Case cases[] = {
        {0u, 2, {1, 4}},
        {0u, 4, {13, 4, 6, 11}},
        {0u, 6, {0, 1, 4, 6, 11, 12}},
        {0u, 9, {0, 1, 3, 13, 4, 6, 9, 10, 11}},
        {1u, 4, {13, 4, 6, 9}},
        {1u, 6, {1, 13, 4, 6, 10, 11}},
        {74u, 2, {1, 6}},
        {74u, 9, {0, 1, 3, 13, 4, 6, 8, 10, 11}},
        {2026u, 4, {1, 4, 6, 8}},
        {2026u, 6, {0, 1, 4, 6, 9, 10}},
        {4294967295u, 2, {4, 12}},
        {4294967295u, 9, {1, 3, 13, 4, 6, 8, 9, 10, 11}},
    };
    const std::vector<ExamTopic> topics = exam_topics(kPool);
    for (const Case& c : cases) EXPECT_EQ(draw_exam(topics, c.count, c.seed), c.exam) << c.seed << ", " << c.count;
}

TEST(DrawExam, ByDefaultOneQuestionOfEachTopicAtRandomWithinIt) {
    const std::vector<ExamTopic> topics = exam_topics(kPool);
    std::set<std::size_t> drawn;
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        const std::vector<std::size_t> exam = draw_exam(topics, topics.size(), seed);
        ASSERT_EQ(exam.size(), 4u) << seed;
        expect_well_formed(exam, seed);
        for (std::size_t t = 0; t < kTopics.size(); ++t) EXPECT_EQ(topic_at(exam[t]), kTopics[t]) << seed;
        drawn.insert(exam.begin(), exam.end());
    }
    EXPECT_EQ(drawn.size(), 11u) << "every gradable question comes up with some seed";
}

TEST(DrawExam, FewerQuestionsThanTopicsTakeThatManyTopicsAtRandom) {
    const std::vector<ExamTopic> topics = exam_topics(kPool);
    std::map<std::string, int> chosen;
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        const std::vector<std::size_t> exam = draw_exam(topics, 2, seed);
        ASSERT_EQ(exam.size(), 2u) << seed;
        expect_well_formed(exam, seed);
        EXPECT_NE(topic_at(exam[0]), topic_at(exam[1])) << "one question per topic, seed " << seed;
        for (std::size_t q : exam) ++chosen[topic_at(q)];
    }
    for (const std::string& topic : kTopics) EXPECT_GT(chosen[topic], 20) << topic;
}

TEST(DrawExam, MoreQuestionsThanTopicsTakeEveryTopicThenSpreadTheRestEvenly) {
    const std::vector<ExamTopic> topics = exam_topics(kPool);
    for (std::size_t count : {5u, 6u, 9u, 10u}) {
        std::set<std::vector<std::size_t>> different;
        for (std::uint32_t seed = 0; seed < 100; ++seed) {
            const std::vector<std::size_t> exam = draw_exam(topics, count, seed);
            ASSERT_EQ(exam.size(), count) << seed;
            expect_well_formed(exam, seed);
            const auto share = per_topic(exam);
            // Every topic once; a topic has more than another only by one, unless the
            // other has given all its questions.
            for (const std::string& a : kTopics) {
                ASSERT_GE(share.count(a), 1u) << a << ", " << count << " questions, seed " << seed;
                for (const std::string& b : kTopics) {
                    if (share.at(b) == kGradable.at(b).size()) continue;
                    EXPECT_LE(share.at(a), share.at(b) + 1) << a << " and " << b << ", " << count << ", seed " << seed;
                }
            }
            different.insert(exam);
        }
        EXPECT_GT(different.size(), 1u) << count;
    }
    // Every gradable question, once each.
    std::vector<std::size_t> all;
    for (const auto& [topic, questions] : kGradable) all.insert(all.end(), questions.begin(), questions.end());
    std::sort(all.begin(), all.end());
    std::vector<std::size_t> exam = draw_exam(topics, 11, 7);
    expect_well_formed(exam, 7);
    std::sort(exam.begin(), exam.end());
    EXPECT_EQ(exam, all);
}

TEST(DrawExam, TheSameSeedGivesTheSameExamAndACountOutOfRangeNone) {
    const std::vector<ExamTopic> topics = exam_topics(kPool);
    std::set<std::vector<std::size_t>> exams;
    for (std::uint32_t seed : {0u, 1u, 74u, 4294967295u}) {
        for (std::size_t count : {2u, 4u, 9u}) {
            const std::vector<std::size_t> exam = draw_exam(topics, count, seed);
            EXPECT_EQ(draw_exam(topics, count, seed), exam) << seed << ", " << count;
            // The same draw from a copy of the topics: nothing but its input counts.
            const std::vector<ExamTopic> copy = topics;
            EXPECT_EQ(draw_exam(copy, count, seed), exam);
            if (count == 4) exams.insert(exam);
        }
    }
    EXPECT_GT(exams.size(), 1u) << "other seeds, other exams";
    EXPECT_TRUE(draw_exam(topics, 0, 1).empty());
    EXPECT_TRUE(draw_exam(topics, 12, 1).empty());
    EXPECT_TRUE(draw_exam({}, 1, 1).empty());
}

}  // namespace
