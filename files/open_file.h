// Opening the files that the programs position themselves in: the pool whose texts the
// drill reads at their places, the index updated record by record.
#pragma once

#include <string>

#include "files/file.h"

// Opens `name` into `file` for reading, or for reading and writing with `update`; never
// creates it. It must be a file that can be positioned: a folder opens for reading like
// a file and fails only at its first read, and a FIFO could not be read at a place. It
// is opened without waiting, so that a FIFO with no writer cannot hold the program up.
// False, with the system's report for the name (file_error_message) in `*err` (when
// given), when it cannot be used; errno is then the system's error number of it.
bool open_positionable_file(const std::string& name, bool update, File& file, std::string* err);
