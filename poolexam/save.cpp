#include "poolexam/save.h"

#include <ctime>

#include "history/exam_history.h"
#include "index/writer.h"
#include "poolexam/history.h"

namespace {

// Counts each answered question's final answer in its record and writes the record
// back. False when a record could not be written (the rewrite after it tries again).
bool count_answers(Exam& exam) {
    bool written = true;
    for (const ExamQuestion& q : exam.state.questions) {
        if (q.given == 0) continue;
        IndexRecord& record = exam.records[q.record];
        count_answer(record, q.given == record.answer_letter);
        if (!write_record_at(exam.index_stream.get(), q.record, record)) written = false;
    }
    return written;
}

}  // namespace

bool save_exam(Exam& exam, const ExamResult& result, std::string* problems) {
    bool saved = true;
    count_answers(exam);
    if (!rewrite_index_file(exam.index_stream, exam.records)) {
        *problems += index_write_error_message(exam.index_name);
        saved = false;
    }
    const std::time_t now = exam.state.ended;
    std::tm local{};
    localtime_r(&now, &local);
    std::string err;
    if (!append_history_line(exam_history_name(exam.index_name), exam_history_line(exam_record(exam, result, local)),
                             &err)) {
        *problems += err;
        saved = false;
    }
    return saved;
}
