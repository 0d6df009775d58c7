// The drill loop: question after question until none is open or the learner ends it.
#pragma once

#include <cstddef>

#include "console/console.h"
#include "screens/question.h"
#include "screens/shown_choices.h"
#include "screens/transcript.h"
#include "study/session.h"

// Asks open questions on `console` until none is left or the learner presses X.
void run_drill(Console& console, Session& session);

// The turn of the drill: the question asked, the one asked before it, and the screen
// that shows it (the session's question model), which the console draws again whenever
// the window changes.
struct DrillTurn {
    explicit DrillTurn(Session& session)
        : previous(session.records.size()), screen(session.question, draw_question) {}
    std::size_t previous;  // before the first turn the records' count: no record
    std::size_t current = 0;
    bool self_graded = false;
    // The figure the question names, if any: V shows it.
    bool has_figure = false;
    std::string figure;
    ScreenOf<QuestionModel> screen;
};

// Picks the next open question and shows it with its prompt. A question whose text
// cannot be read is said so and passed over (any key goes on, X ends). False when the
// drill ends: nothing is open, or X was pressed there.
bool ask_next_question(Console& console, Session& session, DrillTurn& turn);

// What the key at the prompt does: Enter skips, X ends (false), an answer is graded,
// saved and shown with its feedback, then the wait before the next question (the
// clock's second, or a key after a wrong answer or a failed save).
bool take_answer(Console& console, Session& session, const DrillTurn& turn, Key key);

// What a graded answer did.
struct Grade {
    bool right = false;
    bool closed = false;  // the answer closed the question
    bool pause = false;   // the feedback waits for a key: a wrong multiple-choice answer
};

// Grades `key` ('A' to 'D' as the pool's letter, or 'Y'/'N' when `self_graded`) for
// `current`: changes its counters and the session's, and writes the feedback into
// `below`, naming the right answer by its letter on the screen (`shown`, when its
// choices were arranged, and then with the right choice's text under it). The key pause
// of a wrong answer is the caller's.
Grade grade_answer(Session& session, IndexRecord& current, int key, bool self_graded, Transcript& below,
                   const ShownChoices* shown = nullptr);

// Saves the graded answer to the question at `current`, whose record holds it already:
// the record written to its place in the index file and synced, then the line of the
// session's last answer (`answer_key`, `answer_right`) in the log, with the clock's
// time. Returns whether the record reached the disk; a log line that did not is kept in
// the session's answer log for the report after the drill.
bool write_back_record(Session& session, std::size_t current);
