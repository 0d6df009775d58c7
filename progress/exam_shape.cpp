#include "progress/exam_shape.h"

#include <cstdint>

#include "pool/topic.h"
#include "progress/short_key.h"

bool is_gradable(const IndexRecord& record) { return record.answer_letter >= 'A' && record.answer_letter <= 'D'; }

std::vector<ExamTopic> exam_topics(std::span<const IndexRecord> records) {
    // First each gradable record's topic number, then each topic's questions in a vector
    // of its final size.
    constexpr std::uint32_t kNoTopic = UINT32_MAX;
    std::vector<std::uint32_t> topic_at(records.size(), kNoTopic);
    std::vector<std::size_t> sizes, first;
    ShortKeyTable numbers;
    // A pool's questions mostly come topic by topic: a record of the last record's topic
    // needs no look-up.
    ShortKey last_key;
    std::size_t last = ShortKeyTable::npos;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!is_gradable(records[i])) continue;
        const ShortKey key = topic_key(records[i]);
        if (last == ShortKeyTable::npos || !(key == last_key)) {
            last = numbers.find(key);
            last_key = key;
            if (last == ShortKeyTable::npos) {
                last = numbers.add(key);
                sizes.push_back(0);
                first.push_back(i);
            }
        }
        topic_at[i] = static_cast<std::uint32_t>(last);
        ++sizes[last];
    }
    std::vector<ExamTopic> topics(sizes.size());
    for (std::size_t t = 0; t < topics.size(); ++t) {
        topics[t].name = topic_of(record_id(records[first[t]]));
        topics[t].questions.reserve(sizes[t]);
    }
    for (std::size_t i = 0; i < records.size(); ++i)
        if (topic_at[i] != kNoTopic) topics[topic_at[i]].questions.push_back(i);
    return topics;
}

std::size_t gradable_questions(const std::vector<ExamTopic>& topics) {
    std::size_t total = 0;
    for (const ExamTopic& topic : topics) total += topic.questions.size();
    return total;
}

std::size_t answers_to_pass(std::size_t count, int pass_percent) {
    if (pass_percent <= 0) return 0;
    const std::size_t needed = static_cast<std::size_t>(pass_percent) * count;
    return (needed + 99) / 100;
}
