#include "progress/exam_shape.h"

#include "pool/topic.h"
#include "progress/short_key.h"

bool is_gradable(const IndexRecord& record) { return record.answer_letter >= 'A' && record.answer_letter <= 'D'; }

std::vector<ExamTopic> exam_topics(std::span<const IndexRecord> records) {
    std::vector<ExamTopic> topics;
    ShortKeyTable numbers;
    // A pool's questions mostly come topic by topic: a record of the last record's topic
    // needs no look-up.
    ShortKey last_key;
    std::size_t last = ShortKeyTable::npos;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!is_gradable(records[i])) continue;
        const std::string_view id = id_view(records[i]);
        const std::string_view topic = id.substr(0, topic_length(id));
        const ShortKey key = short_key(topic);
        if (last == ShortKeyTable::npos || !(key == last_key)) {
            bool added = false;
            last = numbers.add(key, &added);
            last_key = key;
            if (added) topics.push_back(ExamTopic{std::string(topic), {}});
        }
        topics[last].questions.push_back(i);
    }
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
