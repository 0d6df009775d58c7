// The drill's question screen for one turn: its model, from the question's record, the
// open count, the clock's date and the text read out of the pool.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "console/clock.h"
#include "index/record.h"
#include "screens/question.h"
#include "screens/question_text.h"

// Fills `question` for `record` with an empty prompt part; `text` holds the text read
// from `pool_stream` (and keeps its room from turn to turn), held to `checked_hash`. Not
// `whole` when the text could not be read whole (the screen then says so below what
// could be read) or is not the text the start-up check read (the screen must not be
// shown).
QuestionRead prepare_question(QuestionModel& question, std::int16_t open_count, const IndexRecord& record,
                              std::uint64_t checked_hash, std::FILE* pool_stream, std::string& text,
                              const Clock& clock);
