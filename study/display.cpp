#include "study/display.h"


QuestionRead prepare_question(QuestionModel& question, std::int16_t open_count, const IndexRecord& record,
                              std::uint64_t checked_hash, std::FILE* pool_stream, std::string& text,
                              const Clock& clock) {
    question.id = record_id(record);
    question.exam = false;
    question.answered = record.times_answered;
    question.correct = record.times_correct;
    question.in_row = record.correct_in_row;
    question.open = open_count;
    local_date_text(clock.now(), question.date);
    const QuestionRead read = read_checked_question_text(record, checked_hash, pool_stream, text);
    question.text = text;
    question.unreadable = read == QuestionRead::unreadable;
    question.below.clear();
    return read;
}
