// The drill loop: question after question until none is open or the learner ends it.
#pragma once

#include <cstddef>

#include "console/console.h"
#include "screens/transcript.h"
#include "study/session.h"

// Asks open questions on `console` until none is left or the learner presses X.
void run_drill(Console& console, Session& session);

// What a graded answer did.
struct Grade {
    bool right = false;
    bool closed = false;  // the answer closed the question
    bool pause = false;   // the feedback waits for a key: a wrong multiple-choice answer
};

// Grades `key` ('A' to 'D', or 'Y'/'N' when `self_graded`) for `current`: changes its
// counters and the session's, and writes the feedback into `below`. The key pause of a
// wrong answer is the caller's.
Grade grade_answer(Session& session, IndexRecord& current, int key, bool self_graded, Transcript& below);

// Writes the record at `current` to its place in the index file and makes sure it
// reached the disk. Returns false when it did not.
bool write_back_record(Session& session, std::size_t current);
