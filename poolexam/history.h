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
