// One practice exam from its introduction to its last answer: the state it keeps, the
// question screen, the keys and the answers saved as they are given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/clock.h"
#include "console/console.h"
#include "files/file.h"
#include "index/file.h"
#include "screens/question.h"

struct ExamQuestion {
    std::size_t record = 0;  // its position in the index
    char given = 0;          // the letter answered, 0 while it is not answered
};

struct Exam {
    std::string pool_name;
    std::string index_name;
    File pool_stream;
    File index_stream;
    IndexRecords records;                 // the index, updated answer by answer
    std::vector<ExamQuestion> questions;  // in the order they are asked
    std::size_t pool_topics = 0;          // the pool's topics with a gradable question
    int pass_percent = 0;
    std::uint32_t seed = 0;
    bool ended_early = false;  // X (or a keyboard that is gone) before the last answer
    // The time the question screens show; the system's unless a test sets another.
    const Clock* clock = &system_clock();
};

// The introduction under the banner: the files, the exam's size and pass mark, the
// seed, and how the keys work; then waits for a key.
void show_introduction(Console& console, const Exam& exam);

// The question screen's model for question `number` (from 0): the question's ID,
// "Question 3 of 35" and the date on the header row, and the question's text, read into
// `text`; an empty prompt part. False when the text could not be read whole: the screen
// then says so below what could be read.
bool prepare_exam_question(const Exam& exam, std::size_t number, QuestionModel& question, std::string& text);

// Asks the questions in order, each until it is answered: Enter (or Ctrl+J) leaves a
// question for later (those come back after the last one, in their order), X ends the
// exam. Each answer is counted in the index's record as a drill counts it and written to
// the file at once, before the next question is shown.
void run_exam(Console& console, Exam& exam);
