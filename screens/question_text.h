// A question's text, read out of the pool file for its screen: the one part of the
// screens that reads a file.
#pragma once

#include <cstdio>
#include <string>

#include "index/record.h"

// Reads the text of `record` from `pool_stream` into `text` (which keeps its room, so that
// reading allocates nothing once it has held the longest text). False when it could not
// be read whole: `text` then holds what could be read. A length of 0 or below is an empty
// text, read whole. A position that cannot be sought counts as a text that cannot be read:
// reading on from wherever the stream stood would show another question's text.
bool read_question_text(const IndexRecord& record, std::FILE* pool_stream, std::string& text);
