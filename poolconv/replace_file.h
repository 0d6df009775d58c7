// Puts a whole new file in place of an old one, or leaves the old one as it was.
#pragma once

#include <string>
#include <string_view>

// Writes `bytes` to a temporary file in the folder of `path`, flushes it to the disk and
// renames it to `path`, which so holds either all of its old bytes or all of the new ones.
// A file that is replaced keeps its permissions; a new one gets 0666 less the umask.
// False, with "path: reason" in `error`, when any step fails; the temporary file is then
// removed again.
bool replace_file(const std::string& path, std::string_view bytes, std::string& error);
