// The drill loop: question after question until none is open or the learner ends it.
#pragma once

#include <cstddef>

#include "study/session.h"

// Asks open questions until none is left or the learner presses X.
void run_drill(Session& session);

// Reads keys until one is accepted and returns it, a letter raised to upper case:
// 13 or 10 (skip), 'X' (end), and 'Y'/'N' when `self_graded`, else 'A' to 'D'.
// Refused keys ring the bell. When the keyboard is gone for good it returns 'X'.
int read_answer_key(bool self_graded);
// The same over another source of key codes than the keyboard.
int read_answer_key(bool self_graded, int (*next_code)());

// What a graded answer did.
struct Grade {
    bool right = false;
    bool closed = false;  // the answer closed the question
    bool pause = false;   // the feedback waits for a key: a wrong multiple-choice answer
};

// Grades `key` (A to D, or Y/N when `self_graded`) for `current`: changes its counters
// and the session's, prints the feedback. The key pause of a wrong answer is the
// caller's.
Grade grade_answer(Session& session, IndexRecord& current, int key, bool self_graded);

// Writes the record at `current` to its place in the index file and makes sure it
// reached the disk. Returns false when it did not.
bool write_back_record(Session& session, std::size_t current);
