#include "poolexam/history.h"

#include <cerrno>
#include <unistd.h>

#include "files/file_error.h"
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

bool append_history_line(const std::string& name, const std::string& line, std::string* err) {
    // Never waits on a FIFO in the history's place, and appends to a regular file only.
    Descriptor file;
    if (!open_exam_history_to_append(name, file, err)) return false;
    const int fd = file.release();
    const ssize_t written = write(fd, line.data(), line.size());
    int error = written < 0 ? errno : 0;
    if (written >= 0 && static_cast<std::size_t>(written) != line.size()) error = ENOSPC;
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        *err = file_error_message(name, error);
        return false;
    }
    return true;
}
