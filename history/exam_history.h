// The history of practice exams: a plain text file beside the index, one line per exam,
// that poolexam appends to and poolstat reads. A person can read it too:
//
//     2026-12-20 14:03:27  32 of 35 right  pass mark 74%  PASSED  time 23:41  chance 83%
//     2026-12-21 09:12:05  12 of 35 right  pass mark 74%  FAILED  ended early  time 4:05  chance 20%
//
// The time the exam took and the chance to pass it that the exam's introduction gave
// may be missing from a line: such a line is read all the same, as an exam with neither
// figure.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "files/file.h"

// A line of the history longer than this (its line end not counted) is skipped unread:
// an exam's line is about a hundred bytes.
inline constexpr std::size_t kMaxExamLineBytes = 512;

// The history's file name: the index's name with its extension replaced by "exams"
// (pool.idx gives pool.exams, pool.dat too; a name without an extension gets one).
std::string exam_history_name(const std::string& index_name);

// The history opened to append one line to (poolexam), made when it is missing. It never
// waits, so that a FIFO in its place cannot hold the program up, and takes a regular
// file only (open_regular_file: "Is a directory", "Operation not supported" for a FIFO,
// a device or a socket). False, with the system's report for the name in `*err`, when
// it cannot be used. It is read (poolstat) as every history file is, through
// history/history_lines.h.
bool open_exam_history_to_append(const std::string& name, Descriptor& file, std::string* err);

struct ExamRecord {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;  // local time
    int questions = 0;
    int correct = 0;
    int pass_percent = 0;
    bool passed = false;
    bool ended_early = false;  // ended with a question not answered
    int seconds = -1;          // the time taken, in seconds; -1: not kept
    int chance_percent = -1;   // the chance to pass given before it, 0 to 100; -1: not kept
};

// A time of `seconds` (0 and up) as a clock shows it: "4:05", "23:41", "1:02:03" from an
// hour on.
std::string duration_text(long seconds);

// One line of the history, its line end included.
std::string exam_history_line(const ExamRecord& exam);

// Reads a line as exam_history_line writes it (without its line end, or with one), with
// or without the time and the chance. False for any other line, or for figures no exam
// can have (no question, more right answers than questions, a pass mark outside 1 to
// 100, a chance above 100%), which a reader skips.
bool parse_exam_history_line(const std::string& line, ExamRecord& exam);

struct ExamHistory {
    std::vector<ExamRecord> exams;  // every exam of the file, in the file's order
    long too_long = 0;              // lines skipped for their length
    long impossible = 0;            // lines of an exam's shape with figures no exam can have
};

// Reads the history file `name` into `history`; a missing file is an empty history. It
// is opened without waiting and must be a regular file (open_history_to_read). Lines
// that are no exam (a person's notes, a line cut short) are skipped; so are, and
// counted, lines over kMaxExamLineBytes and lines that begin as an exam's line but hold
// figures no exam can have (more right answers than questions, a month 13, or an exam
// that `possible` refuses). False, with the system's report for the name in `*err`,
// when the file is there but cannot be read.
bool read_exam_history(const std::string& name, bool (*possible)(const ExamRecord&), ExamHistory& history,
                       std::string* err);

// Appends `line` to the history `name` (made when it is missing), so that two exams
// ending at once cannot mix their lines, and syncs it to the disk. False, with the
// system's report for the name in `*err`, when any step fails.
bool append_exam_history_line(const std::string& name, const std::string& line, std::string* err);
