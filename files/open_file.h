// Opening the files the programs keep and read: never waiting at the open, whatever
// stands under the name.
#pragma once

#include <string>

#include "files/file.h"

// What an open came to: false unless the file was opened. A file that is not there is
// told apart from one that is there and refused, for the callers that take a missing
// file as an empty one; `error` is the system's error number of either.
struct Opened {
    enum Outcome { opened, missing, refused };
    Outcome outcome = refused;
    int error = 0;
    explicit operator bool() const { return outcome == opened; }
};

// Opens `name` into `file` for reading, or for reading and writing with `update`; never
// creates it. It must be a file that can be positioned: a folder opens for reading like
// a file and fails only at its first read, and a FIFO could not be read at a place. It
// is opened without waiting, so that a FIFO with no writer cannot hold the program up.
// When it cannot be used, the system's report for the name (file_error_message) is in
// `*err` (when given).
Opened open_positionable_file(const std::string& name, bool update, File& file, std::string* err);

// Opens `name` with the open flags `flags` (O_RDONLY, O_RDWR, O_WRONLY | O_APPEND, with
// O_CREAT to make it when it is missing: 0666 less the umask), for the files kept beside
// an index and the index itself. It is opened without waiting, so that a FIFO with no
// reader or writer cannot hold the program up, and it must be a regular file: a folder
// is refused as "Is a directory", a FIFO, a device or a socket as "Operation not
// supported". When it cannot be used, the system's report for the name is in `*err`
// (when given).
Opened open_regular_file(const std::string& name, int flags, Descriptor& file, std::string* err);

// The same as a stdio stream, in the mode that `flags` asks for.
Opened open_regular_stream(const std::string& name, int flags, File& file, std::string* err);
