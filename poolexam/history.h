// The exam history file: one line appended for each exam that ended (by its last
// answer, at the end check, by its time limit, or because the keyboard was gone).
#pragma once

#include <ctime>
#include <string>

#include "history/exam_history.h"
#include "poolexam/exam.h"
#include "poolexam/score.h"

// The history's line for `exam`, ended at the local time `ended`: its score, the time it
// took and the chance to pass it given before it.
ExamRecord exam_record(const Exam& exam, const ExamResult& result, const std::tm& ended);

// Appends `line` to the file `name` (created when missing) in one write with O_APPEND,
// so that two exams ending at once cannot mix their lines, and syncs it to the disk.
// False, with "name: reason" and a line end in `*err`, when any step failed.
bool append_history_line(const std::string& name, const std::string& line, std::string* err);
