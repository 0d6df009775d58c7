// Reading a history file kept beside the index (the answer log, the exams' history) line
// by line, with a bound on a line's length, so that no file, however large or damaged,
// can hold a reader up or take its memory.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "files/file.h"

// Opens a history file to read it: never waits, so that a FIFO in its place cannot hold
// the program up, and takes a regular file only (open_regular_stream: "Is a directory",
// "Operation not supported" for a FIFO, a device or a socket). False, with the system's
// report for the name in `*err` (when given), when it cannot be used. A file that is not
// there yet is none to read: true, with `file` closed.
bool open_history_to_read(const std::string& name, File& file, std::string* err);

// What to do with the bytes after the file's last line feed.
enum class LastLine {
    skipped,  // a line torn by a kill or a full disk: not read
    taken,    // read as a line like the others
};

struct HistoryLines {
    long too_long = 0;  // lines skipped for being longer than the bound
    bool torn = false;  // LastLine::skipped: bytes after the last line feed were skipped
};

// Reads the history file `name` and hands each line, without its line feed, to `take`;
// a missing file has no lines. Lines longer than `max_line_bytes` are counted in
// `counts`, never handed on. False, with the system's report for the name in `*err`, when
// the file is there but cannot be opened or read.
bool read_history_lines(const std::string& name, std::size_t max_line_bytes, LastLine last,
                        const std::function<void(std::string_view)>& take, HistoryLines& counts, std::string* err);
