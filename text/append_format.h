// printf into a std::string.
#pragma once

#include <cstdarg>
#include <string>

// Appends the text that std::printf would write for `format` and its arguments to
// `out`; appends nothing when the format cannot be written.
void append_format(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The same with the arguments of a variadic caller.
void append_format_list(std::string& out, const char* format, std::va_list args);
// The text that std::printf would write, as a string.
std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
