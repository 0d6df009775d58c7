// The drill's summary: the title box, this run's and all runs' statistics, and how many
// questions are still open, or the congratulations.
#pragma once

#include "cli/decimal.h"
#include "console/frame.h"

struct SummaryModel {
    int session_answered = 0, session_correct = 0, session_score = 0;
    long overall_answered = 0, overall_correct = 0;
    int overall_score = 0;
    bool narrowed = false;  // a drill of a set counts the set's open questions first
    int set_open = 0;
    int pool_open = 0;
    int cutoff = kDefaultCutoff;
};

// The rows from the prompt on stay at the bottom of a window that pages.
void draw_summary(const SummaryModel& model, Size size, FrameWriter& out);
