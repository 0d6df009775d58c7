// One run of study: everything that lives from start-up to the summary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/decimal.h"
#include "cli/failure.h"
#include "console/clock.h"
#include "console/console.h"
#include "files/file.h"
#include "index/file.h"
#include "history/saved_answer.h"
#include "index/writer.h"
#include "pool/check.h"
#include "screens/question.h"
#include "screens/shown_choices.h"
#include "study/picker.h"
#include "study/spaced_picker.h"

struct Session {
    std::string pool_name;
    std::string index_name;
    std::int16_t cutoff = kDefaultCutoff;
    File pool_stream;
    File index_stream;
    IndexRecords records;  // the master copy from start-up on
    // The hash of each record's text as the start-up check read it: a question is shown
    // only when the text read for it is the same.
    TextHashes text_hashes;
    // The pool changed under the drill: a question's text was not what the check read.
    // The drill then ended as at X, and the program ends with the stale index's message.
    bool pool_changed = false;
    std::int16_t record_count = 0;
    std::int16_t open_count = 0;  // of the set, in a narrowed drill
    // A drill narrowed at start-up (--topic, --missed) takes only the records at these
    // positions, in index order; the set stays as it was chosen for the whole run.
    bool narrowed = false;
    std::vector<std::size_t> set;
    // Every graded answer's line, beside the index (answer_log_name).
    RunAnswerLog answer_log;
    // The last graded answer, as its line in the log tells it: the key as the pool's
    // letter it stands for, and whether it was right.
    char answer_key = 0;
    bool answer_right = false;
    std::int16_t session_answered = 0;
    std::int16_t session_correct = 0;
    // The time the header shows and the wait after an answer; the system's unless a test
    // or a benchmark sets another.
    const Clock* clock = &system_clock();
    // The order of the questions: seeded once the learner begins, from --seed or else
    // from the low 16 bits of the clock's seconds.
    DrillRandom random;
    // The question screen's model and the text it shows, kept for the run so that a turn
    // allocates nothing.
    QuestionModel question;
    std::string question_text;
    // --shuffle: each showing of a multiple-choice question puts its choices in a new
    // order, drawn from a generator of its own (so the questions' order for a seed stays
    // the plain drill's). Without it the arrangement is empty and every letter its own.
    bool shuffle = false;
    DrillRandom shuffle_random;
    ShownChoices shown_choices;
    // --spaced: the picker of study/spaced_picker.h, started from the answer log (or the
    // counters). It sees the records through `spaced_view`, where a record outside a
    // narrowed drill's set stands closed.
    bool spaced = false;
    SpacedPicker spaced_picker;
    std::vector<IndexRecord> spaced_view;
};

// Opens session.index_name for update and reads its whole records into
// session.records with one block read, without the check against the pool that
// start_session makes (for the benchmarks and the fuzz target, whose indexes are made
// up). False, with study's exit status and the message in `*failure`, when the index
// cannot be used.
bool load_index(Session& session, Failure* failure);

// The hash of each record's text as the pool holds it now, in place of the start-up
// check's: for the benchmarks and the fuzz target, which load their made-up indexes
// without the check.
void hash_texts_as_they_are(Session& session);

// Starts the spaced picker from the answer log beside the index, or from the counters.
void start_spaced_drill(Session& session, std::uint64_t seed);

// The number of records whose correct_in_row is below session.cutoff.
std::int16_t count_open(const Session& session);
// The same among the records of session.set.
std::int16_t count_open_in_set(const Session& session);

// Checks the command line, opens both files, loads the index, takes the terminal, shows
// the introduction on `console` and waits for the learner, then seeds the drill's order.
// Returns true when the drill is to run; otherwise the program ends with what
// `*failure` holds: status 0 and nothing more to say when nothing is left to study (the
// screen has said so), the text of --help or --version, or study's exit status and its
// message.
bool start_session(int argc, char** argv, Console& console, Session& session, Failure* failure);
