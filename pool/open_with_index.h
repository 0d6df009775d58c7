// The files of a program that grades answers (the drill and the practice exam): the
// pool opened for reading its texts, the index loaded for update under its lock, and
// the check that the one still belongs to the other. Both programs end with the same
// exit statuses for these faults (study's, which poolexam shares).
#pragma once

#include <cstdio>
#include <string>

#include "cli/failure.h"
#include "files/file.h"
#include "index/file.h"
#include "pool/check.h"

// Opens the pool, loads the index for update (taking its lock) and checks that the
// index matches the pool, in that order. False at the first fault, with its status and
// message (line end included) in `*failure`: the pool cannot be used (2), the index
// cannot be used or does not match the pool (3), no memory for its records (4). With
// `text_hashes`, the hash of each question's text as the check read it, for
// read_checked_question_text (screens/question_text.h) to hold the text shown to.
bool open_pool_and_index(const std::string& pool_name, const std::string& index_name, File& pool_stream,
                         File& index_stream, IndexRecords& records, Failure* failure,
                         TextHashes* text_hashes = nullptr);

// Its two steps: the pool opened and the index loaded; then the check.
bool open_pool_and_load_index(const std::string& pool_name, const std::string& index_name, File& pool_stream,
                              File& index_stream, IndexRecords& records, Failure* failure);
bool check_loaded_index(std::FILE* pool_stream, const std::string& pool_name, const std::string& index_name,
                        const IndexRecords& records, Failure* failure, TextHashes* text_hashes = nullptr);
