// One practice exam from its introduction to its end: the state it keeps, the question
// screens and the end check on the console, the keys, and the clock of a time limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/clock.h"
#include "console/console.h"
#include "files/file.h"
#include "index/file.h"
#include "poolexam/exam_state.h"
#include "screens/question.h"

struct Exam {
    std::string pool_name;
    std::string index_name;
    File pool_stream;
    File index_stream;
    // The index as it was loaded; the exam's answers are counted into it when it ends.
    IndexRecords records;
    ExamState state;              // the questions in the order they are asked, and where the exam is
    std::size_t pool_topics = 0;  // the pool's topics with a gradable question
    int pass_percent = 0;
    int minutes = 0;      // the time limit; 0: none
    bool shuffle = true;  // the choices of each question in an order of its own
    std::uint32_t seed = 0;
    std::optional<double> chance;  // the chance to pass, from before the exam
    bool begun = false;            // a key began it: there was somebody to sit it
    // The time the screens show and the exam's clock; the system's unless a test sets
    // another.
    const Clock* clock = &system_clock();
};

// The introduction under the banner: the files, the exam's size, its pass mark, the
// chance to pass it, its time limit and seed, and how the keys work; then waits for a
// key. Returns whether a key came: without one (no terminal, no keyboard) nobody is there
// to sit the exam.
bool show_introduction(Console& console, const Exam& exam);

// The question screen's model for question `number` (from 0): the question's ID,
// "Question 3 of 35", its flag, the time left and the date on the header row, and the
// question's text as `pool_text` holds it (read from the pool), its choices in the
// question's order on the screen (into `shown_text`); an empty prompt part. False when
// the text could not be read whole: the screen then says so below what could be read.
bool prepare_exam_question(Exam& exam, std::size_t number, QuestionModel& question, std::string& pool_text,
                           std::string& shown_text);

// The order of question `number`'s choices on the screen, drawn when it is first shown
// (in the pool's order without shuffling) from its text as the pool holds it.
void arrange_choices(Exam& exam, std::size_t number, const std::string& pool_text);

// The letter on the screen of question `number` for the pool's letter `pool_letter`.
char letter_on_screen(const Exam& exam, std::size_t number, char pool_letter);

// Runs the exam from its first question to its end (exam.state.view is then over): the
// keys of exam_state.h, the end check, and with a time limit the time left on the
// screen, the exam ending by itself when it runs out. Nothing is counted or saved here.
void run_exam(Console& console, Exam& exam);
