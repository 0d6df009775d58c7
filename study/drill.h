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

// Writes the record at `current` to its place in the index file and makes sure it
// reached the disk. Returns false when it did not.
bool write_back_record(Session& session, std::size_t current);
