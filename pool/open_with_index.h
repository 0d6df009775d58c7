// The files of a program that grades answers (the drill and the practice exam): the
// pool opened for reading its texts, the index loaded for update under its lock, and
// the check that the one still belongs to the other. Failures come back as the exit
// status and the message; the caller prints the message.
#pragma once

#include <cstdio>
#include <string>

#include "files/file.h"
#include "index/file.h"

// The exit status of a pool that cannot be used. An index that does not match its pool
// ends with kIndexUnusable, as any other index that cannot be used.
inline constexpr int kPoolUnusable = 2;

// Opens the pool `name` for reading. It must be a file that can be positioned: a folder
// opens for reading like a file and fails only at the first read, and a FIFO could not
// show a question's text. It is opened without waiting, so that a FIFO with no writer
// cannot hold start-up up. Null, with errno's value in `error`, when it cannot be used.
std::FILE* open_pool_file(const std::string& name, int& error);

// Opens the pool, loads the index for update (taking its lock) and checks that the
// index matches the pool, in that order. Returns 0, or the status of the first fault
// (kPoolUnusable, kIndexUnusable, kIndexNoMemory) with its message, line end included,
// in `*err`.
int open_pool_and_index(const std::string& pool_name, const std::string& index_name, File& pool_stream,
                        File& index_stream, IndexRecords& records, std::string* err);

// Its two steps: the pool opened and the index loaded; then the check.
int open_pool_and_load_index(const std::string& pool_name, const std::string& index_name, File& pool_stream,
                             File& index_stream, IndexRecords& records, std::string* err);
int check_loaded_index(std::FILE* pool_stream, const std::string& pool_name, const std::string& index_name,
                       const IndexRecords& records, std::string* err);
