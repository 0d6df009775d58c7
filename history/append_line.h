// A line added to the end of a file kept beside the index, on the disk before the
// program goes on.
#pragma once

#include <string>
#include <string_view>

// Writes `line` to `fd`, a file opened with O_APPEND, and syncs its data. A line that the
// system takes in one write (every line these files hold) is never mixed with another
// program's line appended at the same time. False, with the system's report for `name`
// in `*err`, when the write or the sync fails.
bool append_line_synced(int fd, std::string_view line, const std::string& name, std::string* err);
