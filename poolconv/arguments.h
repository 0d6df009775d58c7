// The command line of poolconv.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "poolconv/convert.h"
#include "poolconv/pool_writer.h"

inline constexpr std::size_t kMinWidth = 10;
inline constexpr std::size_t kMaxWidth = kMaxLineBytes;

struct Options {
    Layout layout = Layout::Text;
    std::size_t width = kDefaultWidth;
    std::string input, output;
};

enum class Call { Run, Help, Version, Wrong };

// Reads the arguments after the program's name. Wrong comes with the reason in `error`.
Call parse_arguments(const std::vector<std::string>& args, Options& options, std::string& error);

// The usage text; %s is the program's name.
extern const char* const kUsage;
