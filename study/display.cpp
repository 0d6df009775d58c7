#include "study/display.h"

#include "screens/question_text.h"

bool prepare_question(QuestionModel& question, std::int16_t open_count, const IndexRecord& record,
                      std::FILE* pool_stream, std::string& text, const Clock& clock) {
    question.id = record_id(record);
    question.exam = false;
    question.answered = record.times_answered;
    question.correct = record.times_correct;
    question.in_row = record.correct_in_row;
    question.open = open_count;
    local_date_text(clock.now(), question.date);
    const bool whole = read_question_text(record, pool_stream, text);
    question.text = text;
    question.unreadable = !whole;
    question.below.clear();
    return whole;
}
