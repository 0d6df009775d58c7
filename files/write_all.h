// Every byte of a buffer written to a descriptor.
#pragma once

#include <string>
#include <string_view>

// Writes all of `bytes` to `fd`, again after a signal interrupted a write and on from
// where a short write stopped. False, with the system's report for `name` in `*err`
// (when given), when a write fails; a write that takes no byte is taken as a full disk.
bool write_all(int fd, std::string_view bytes, const std::string& name, std::string* err);
