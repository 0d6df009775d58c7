// Loading the index file for the report: read-only, whole records only.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "common/index_record.h"

// Reads every whole record of `index_name` (trailing bytes after the last whole record
// are ignored). Returns 0, or the exit status with `message` set to the complete text
// for standard error.
int load_index(const std::string& index_name, std::vector<IndexRecord>& records, std::string& message);

// Reads `count` records from the current position of `file` with one block read.
// False when fewer arrive; `records` is then left empty.
bool read_records(std::FILE* file, std::size_t count, std::vector<IndexRecord>& records);
