#include "poolexam/history.h"

#include "history/exam_history.h"
#include "progress/chance.h"

ExamRecord exam_record(const Exam& exam, const ExamResult& result, const std::tm& ended) {
    ExamRecord record;
    record.year = ended.tm_year + 1900;
    record.month = ended.tm_mon + 1;
    record.day = ended.tm_mday;
    record.hour = ended.tm_hour;
    record.minute = ended.tm_min;
    record.second = ended.tm_sec;
    record.questions = result.questions;
    record.correct = result.correct;
    record.pass_percent = exam.pass_percent;
    record.passed = result.passed;
    record.ended_early = result.not_answered > 0;
    record.seconds = static_cast<int>(time_taken(exam.state));
    if (exam.chance) record.chance_percent = whole_percent(*exam.chance);
    return record;
}
