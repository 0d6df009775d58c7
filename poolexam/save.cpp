#include "poolexam/save.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "history/exam_history.h"
#include "index/writer.h"
#include "poolexam/history.h"

namespace {

// The answered questions in the order their final answers were given.
std::vector<const ExamQuestion*> in_order_answered(const ExamState& state) {
    std::vector<const ExamQuestion*> answered;
    for (const ExamQuestion& q : state.questions)
        if (q.given != 0) answered.push_back(&q);
    std::stable_sort(answered.begin(), answered.end(),
                     [](const ExamQuestion* a, const ExamQuestion* b) { return a->answered_at < b->answered_at; });
    return answered;
}

// Counts each answered question's final answer in its record and saves it with its line
// in the log. A record that could not be written is written again by the rewrite after.
void count_answers(Exam& exam) {
    for (const ExamQuestion* q : in_order_answered(exam.state)) {
        IndexRecord& record = exam.records[q->record];
        const bool right = q->given == record.answer_letter;
        count_answer(record, right);
        LoggedAnswer answer;
        answer.time = q->answered_at;
        answer.kind = AnswerKind::exam;
        answer.id = record_id(record);
        answer.pool_letter = record.answer_letter;
        answer.key = q->given;
        answer.right = right;
        save_graded_answer(exam.index_stream.get(), q->record, record, exam.answer_log, answer);
    }
}

}  // namespace

bool save_exam(Exam& exam, const ExamResult& result, std::string* problems) {
    bool saved = true;
    count_answers(exam);
    *problems += answer_log_report(exam.answer_log);
    if (!rewrite_index_file(exam.index_stream, exam.records)) {
        *problems += index_write_error_message(exam.index_name);
        saved = false;
    }
    const std::time_t now = exam.state.ended;
    std::tm local{};
    localtime_r(&now, &local);
    std::string err;
    const std::string line = exam_history_line(exam_record(exam, result, local));
    if (!append_exam_history_line(exam_history_name(exam.index_name), line, &err)) {
        *problems += err;
        saved = false;
    }
    return saved;
}
