// Before the exam: the files opened as the drill opens them, the exam drawn, the order of
// each question's choices seeded, and the chance to pass it.
#pragma once

#include <cstddef>

#include "cli/failure.h"
#include "poolexam/exam.h"

// Opens exam.pool_name and exam.index_name, draws an exam of `count` questions (0: one
// from each topic) with exam.seed, and estimates the chance to pass it. False with the
// status and message in `*failure`: the files' faults as the drill has them, and no
// question to grade or fewer than asked for (6).
bool prepare_exam(Exam& exam, std::size_t count, Failure* failure);

// The exam of `count` questions (1 up to the gradable questions) at these positions of
// the index, each with the seed of its choices' order: the draw's questions in the draw's
// order, the seeds from a generator of their own, so that the draw for a seed stays the
// same whether the choices are shuffled or not.
void set_exam_questions(Exam& exam, const std::vector<std::size_t>& positions);
