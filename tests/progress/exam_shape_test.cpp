// The exam's shape: the topics of the draw, the keys they are grouped by, the pass rule.
#include "progress/exam_shape.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>

#include "pool/topic.h"
#include "progress/short_key.h"
#include "tests/support/records.h"

namespace {

IndexRecord question(const std::string& id, char letter) { return record_lettered(id, letter); }

TEST(ExamTopics, GradableQuestionsByTopicInTheOrderOfTheirFirstQuestion) {
    // TA is split by TB to TE and has a self-graded question; TD has only a self-graded
    // question and TF a letter no key gives: neither is a topic of the exam.
    const std::vector<IndexRecord> pool = {
        question("TA01", 'A'), question("TA02", 'B'), question("TA03", 'Y'), question("TA04", 'C'),
        question("TB01", 'D'), question("TB02", 'Y'), question("TC1", 'A'),  question("TD01", 'Y'),
        question("TE01", 'B'), question("TE02", 'C'), question("TE03", 'D'), question("TE04", 'A'),
        question("TE05", 'B'), question("TA05", 'A'), question("TF01", 'E'),
    };
    const std::vector<ExamTopic> topics = exam_topics(pool);
    const std::vector<std::pair<std::string, std::vector<std::size_t>>> want = {
        {"TA", {0, 1, 3, 13}}, {"TB", {4}}, {"TC", {6}}, {"TE", {8, 9, 10, 11, 12}}};
    ASSERT_EQ(topics.size(), want.size());
    for (std::size_t t = 0; t < want.size(); ++t) {
        EXPECT_EQ(topics[t].name, want[t].first);
        EXPECT_EQ(topics[t].questions, want[t].second) << want[t].first;
    }
    EXPECT_EQ(gradable_questions(topics), 11u);
    EXPECT_TRUE(exam_topics({}).empty());
    EXPECT_TRUE(exam_topics(std::vector<IndexRecord>{question("Q1", 'Y'), question("Q2", 'a')}).empty());
}

// The topics as plainly as they can be found: topic_of each record's ID, in a map.
std::vector<ExamTopic> topics_by_name(const std::vector<IndexRecord>& records) {
    std::vector<ExamTopic> topics;
    std::map<std::string, std::size_t> at;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!is_gradable(records[i])) continue;
        const std::string name = topic_of(record_id(records[i]));
        if (!at.contains(name)) {
            at[name] = topics.size();
            topics.push_back({name, {}});
        }
        topics[at[name]].questions.push_back(i);
    }
    return topics;
}

TEST(ExamTopics, TheSameTopicsAsTheirNamesGiveForIdsOfEveryShape) {
    std::vector<IndexRecord> records;
    // Topics one after the other, then interleaved, as generated pools have them.
    for (int t = 0; t < 3; ++t)
        for (int q = 1; q <= 4; ++q) {
            char id[16];
            std::snprintf(id, sizeof id, "SAFE%c%02d", 'A' + t, q);
            records.push_back(question(id, "ABCD"[q % 4]));
        }
    for (int i = 0; i < 300; ++i) {
        char id[16];
        std::snprintf(id, sizeof id, "E%c%c%03d", 'A' + i % 7, 'A' + i % 3, i);
        records.push_back(question(id, "ABCDY"[i % 5]));
    }
    // Names that differ only past the eighth byte, or only in their length; digits only
    // (the empty topic); a name of ten bytes with no digit; bytes above 127.
    for (const char* id : {"ELEC-0101", "ELEC-01X01", "ELEC-01Y01", "ELEC-0102", "OHM01", "OHM", "OHMOHMOHM1",
                           "OHMOHMOHMO", "ABCDEFGHIJ", "ABCDEFGHIK", "12345", "7", "E\xC3\xA9" "1", "SAFE04", "OHMOHMOHM2"})
        records.push_back(question(id, 'B'));
    // An ID field of eleven bytes and no NUL, one that ends in a digit, and one with bytes
    // after its NUL: each is read up to its NUL or its end.
    IndexRecord full = question("", 'C');
    for (char& c : full.question_id) c = 'Q';
    records.push_back(full);
    full.question_id[10] = '5';
    records.push_back(full);
    full.question_id[9] = '4';
    full.question_id[8] = '3';
    records.push_back(full);
    IndexRecord trailing = question("OHM7", 'D');
    trailing.question_id[6] = 'Z';
    records.push_back(trailing);

    for (const IndexRecord& record : records)
        EXPECT_EQ(topic_key(record), short_key(topic_of(record_id(record)))) << record_id(record);
    const std::vector<ExamTopic> want = topics_by_name(records);
    const std::vector<ExamTopic> got = exam_topics(records);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t t = 0; t < want.size(); ++t) {
        EXPECT_EQ(got[t].name, want[t].name) << t;
        EXPECT_EQ(got[t].questions, want[t].questions) << want[t].name;
    }
}

TEST(ShortKeyTable, NumbersKeysInTheOrderFirstAddedAndFindsThemAfterGrowing) {
    ShortKeyTable table;
    EXPECT_EQ(table.find(short_key("OHM")), ShortKeyTable::npos) << "an empty table";
    std::vector<std::string> names;
    for (int i = 0; i < 1000; ++i) names.push_back("T" + std::to_string(i * 7919 % 1000));
    for (std::size_t i = 0; i < names.size(); ++i) {
        bool added = false;
        EXPECT_EQ(table.add(short_key(names[i]), &added), i);
        EXPECT_TRUE(added) << names[i];
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        bool added = true;
        EXPECT_EQ(table.add(short_key(names[i]), &added), i) << names[i];
        EXPECT_FALSE(added) << names[i];
        EXPECT_EQ(table.find(short_key(names[i])), i) << names[i];
    }
    EXPECT_EQ(table.size(), 1000u);
    EXPECT_EQ(table.find(short_key("T1000")), ShortKeyTable::npos);
    // The empty text is a key like the others.
    EXPECT_EQ(table.find(short_key("")), ShortKeyTable::npos);
    EXPECT_EQ(table.add(short_key("")), 1000u);
    EXPECT_EQ(table.find(short_key("")), 1000u);
}

TEST(AnswersToPass, RightAnswersTimesAHundredReachThePassMarkTimesTheQuestions) {
    struct Case {
        std::size_t count;
        int pass;
        std::size_t needed;
    };
    const Case cases[] = {
        {35, 74, 26},  // 25.9
        {50, 74, 37},  // 37 exactly
        {5, 74, 4},    {3, 66, 2}, {3, 67, 3}, {100, 100, 100}, {1, 1, 1},
        {10, 1, 1},    {200, 50, 100}, {32767, 74, 24248}, {1, 100, 1},
        {35, 0, 0},    {0, 74, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(answers_to_pass(c.count, c.pass), c.needed) << c.pass << "% of " << c.count;
    // The fewest: one fewer would not pass.
    for (std::size_t count = 1; count <= 120; ++count)
        for (int pass = 1; pass <= 100; ++pass) {
            const std::size_t needed = answers_to_pass(count, pass);
            ASSERT_GE(needed * 100, static_cast<std::size_t>(pass) * count) << pass << "% of " << count;
            ASSERT_LT((needed - 1) * 100, static_cast<std::size_t>(pass) * count) << pass << "% of " << count;
        }
}

}  // namespace
