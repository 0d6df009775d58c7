// The drill's introduction: the title box, the files, the count of questions, which
// questions a narrowed drill takes, and either the notes and "Press any key to begin" or
// the reason there is nothing to drill.
#pragma once

#include <cstddef>
#include <string>

#include "cli/decimal.h"
#include "console/frame.h"

// How the introduction ends: the notes and the way into the drill, or the texts that end
// the program because nothing is open (the whole pool, the set, or a set of no question).
enum class IntroductionEnd { begin_drill, all_closed, set_closed, set_empty };

struct IntroductionModel {
    std::string pool_name;   // as shown: control characters as \xHH
    std::string index_name;
    int record_count = 0;
    bool narrowed = false;        // --topic or --missed
    std::string set_description;  // "whose ID starts with ...", for a narrowed drill
    std::size_t set_size = 0;
    int open_count = 0;           // of the set, in a narrowed drill
    int cutoff = kDefaultCutoff;
    IntroductionEnd end = IntroductionEnd::begin_drill;
};

// The rows from the prompt on stay at the bottom of a window that pages.
void draw_introduction(const IntroductionModel& model, Size size, FrameWriter& out);
