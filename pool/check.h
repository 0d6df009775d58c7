// Whether an index still belongs to its pool: the index holds byte positions into the
// pool file, so a pool edited, re-wrapped or replaced after indexing would show pieces
// of other questions and grade them against the old letters.
#pragma once

#include <cstdio>
#include <span>
#include <string>

#include "index/record.h"

// True when `records` are what indexer writes for the pool in `pool_stream` today: the
// same questions in the same order with the same ID, answer letter, text offset and
// length (the counters aside). When the pool fails to index (a fault at some
// question), an index holding the start of the records before the fault is accepted:
// it is what an indexing run that stopped there left. Reads the pool once through one
// block; the stream's position afterwards is anywhere.
bool index_matches_pool(std::FILE* pool_stream, std::span<const IndexRecord> records);

// The same, and whether the pool could be read to its end or to the fault that ends
// it: an answer given after a read error (which ends the scan as a fault would) may not
// be the pool's own, and is not noted.
struct PoolComparison {
    bool matches = false;
    bool read_failed = false;
};
PoolComparison compare_index_with_pool(std::FILE* pool_stream, std::span<const IndexRecord> records);

// The refusal of an index that does not match its pool, naming the command that
// mends it; two lines.
std::string index_mismatch_message(const std::string& index_name, const std::string& pool_name);
