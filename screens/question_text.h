// A question's text, read out of the pool file for its screen: the one part of the
// screens that reads a file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "index/record.h"

// Reads the text of `record` from `pool_stream` into `text` (which keeps its room, so that
// reading allocates nothing once it has held the longest text). False when it could not
// be read whole: `text` then holds what could be read. A length of 0 or below is an empty
// text, read whole. A position that cannot be sought counts as a text that cannot be read:
// reading on from wherever the stream stood would show another question's text.
bool read_question_text(const IndexRecord& record, std::FILE* pool_stream, std::string& text);

// What reading a question's text for its screen found.
enum class QuestionRead {
    whole,       // read whole, and the bytes the start-up check read
    unreadable,  // not read whole (the pool cut short, a read error): `text` holds what was
    changed,     // read whole, but not the bytes the check read: the pool has changed
};

// Reads as read_question_text does and holds what it read to `checked_hash`, the hash
// the start-up check kept for this record (pool/check.h). A text that is `changed` must
// be neither shown nor graded: the program ends as the learner's X ends it, then with
// index_mismatch_message and the status of an index that does not match its pool.
QuestionRead read_checked_question_text(const IndexRecord& record, std::uint64_t checked_hash,
                                        std::FILE* pool_stream, std::string& text);
