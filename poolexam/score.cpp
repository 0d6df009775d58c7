#include "poolexam/score.h"

#include <algorithm>

#include "pool/topic.h"
#include "progress/exam_shape.h"
#include "progress/score_percent.h"

int pass_count(std::size_t questions, int pass_percent) {
    return static_cast<int>(answers_to_pass(questions, pass_percent));
}

ExamResult score_exam(const std::vector<ExamQuestion>& questions, std::span<const IndexRecord> records,
                      int pass_percent) {
    ExamResult result;
    result.questions = static_cast<int>(questions.size());
    for (std::size_t n = 0; n < questions.size(); ++n) {
        const ExamQuestion& q = questions[n];
        const IndexRecord& record = records[q.record];
        const std::string topic = topic_of(record_id(record));
        auto it = std::find_if(result.topics.begin(), result.topics.end(),
                               [&](const TopicMisses& t) { return t.topic == topic; });
        if (it == result.topics.end()) it = result.topics.insert(result.topics.end(), TopicMisses{topic, 0, 0});
        ++it->asked;
        if (q.given != 0 && q.given == record.answer_letter) {
            ++result.correct;
            continue;
        }
        if (q.given == 0) ++result.not_answered;
        ++it->missed;
        result.missed.push_back(n);
    }
    std::erase_if(result.topics, [](const TopicMisses& t) { return t.missed == 0; });
    result.percent = static_cast<int>(score_percent(result.correct, result.questions));
    result.pass_count = pass_count(questions.size(), pass_percent);
    result.passed = result.correct >= result.pass_count;
    return result;
}
