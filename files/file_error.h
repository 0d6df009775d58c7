// The system's report of a file that cannot be used, for every program's messages.
#pragma once

#include <string>

// "name: reason\n": the name as a message shows it (message_text), the system's text for
// the error number `error`, a line end.
std::string file_error_message(const std::string& name, int error);

// Puts file_error_message(name, error) in `*err` (when given) and returns false.
bool file_failure(const std::string& name, int error, std::string* err);
