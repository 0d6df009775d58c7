// What an exam leaves when it is over. Its answers are counted only now, when none can
// be replaced any more: each final answer once, one question after the other in the
// order the answers were given, saved as a drill's answer is (save_graded_answer: its
// record written to the index and synced, then its line in the answer log, synced); then
// the whole index once more, and the history's line. Until then the exam has changed no
// file, so an exam killed or closed before its end leaves the index, the log and the
// history as they were before it, and no answer is ever counted twice. A kill while the
// answers are saved keeps those saved before it, each in the index and the log alike
// (the one being saved perhaps in the index alone), and loses the rest with the exam.
#pragma once

#include <string>

#include "poolexam/exam.h"
#include "poolexam/score.h"

// Counts and saves the answers and appends the history's line. False with the messages
// of what could not be saved in `*problems`; the rest is saved all the same. A log that
// cannot be written is said in `*problems` too, but leaves the answers saved: the index
// counts them.
bool save_exam(Exam& exam, const ExamResult& result, std::string* problems);
