// What an exam leaves when it is over. Its answers are counted only now, when none can
// be replaced any more: each final answer once in its question's record, written to the
// index and through to the disk, one question after the other; then the whole index once
// more, and the history's line. Until then the exam has changed no file, so an exam
// killed or closed before its end leaves the index and the history as they were before
// it, and no answer is ever counted twice.
#pragma once

#include <string>

#include "poolexam/exam.h"
#include "poolexam/score.h"

// Counts and saves the answers and appends the history's line. False with the messages
// of what could not be saved in `*problems`; the rest is saved all the same.
bool save_exam(Exam& exam, const ExamResult& result, std::string* problems);
