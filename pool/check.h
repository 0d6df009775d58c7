// Whether an index still belongs to its pool: the index holds byte positions into the
// pool file, so a pool edited, re-wrapped or replaced after indexing would show pieces
// of other questions and grade them against the old letters. The check also keeps what
// each question's text was, so that a pool changed while a drill or an exam runs is
// caught before a question of it is shown.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "index/record.h"

// One hash per record of a checked index: the text its record points at, as the check
// read it.
using TextHashes = std::vector<std::uint64_t>;

// The 64-bit hash of a question's text (XXH3): the same bytes give the same hash.
std::uint64_t question_text_hash(std::string_view text);

// True when `records` are what indexer writes for the pool in `pool_stream` today: the
// same questions in the same order (same_question: the counters aside). When the pool
// fails to index (a fault at some question), an index holding the start of the records
// before the fault is accepted: it is what an indexing run that stopped there left. A
// read of the pool that fails ends it as such a fault does. Reads the pool once through
// one block; the stream's position afterwards is anywhere. With `text_hashes`, a match
// fills it with the hash of each record's text, in the records' order.
bool index_matches_pool(std::FILE* pool_stream, std::span<const IndexRecord> records,
                        TextHashes* text_hashes = nullptr);

// The refusal of an index that does not match its pool, naming the command that
// mends it; two lines.
std::string index_mismatch_message(const std::string& index_name, const std::string& pool_name);
