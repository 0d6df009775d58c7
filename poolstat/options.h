// The command line: poolstat [--csv] [--weakest N] NAME [CUTOFF]
#pragma once

#include <cstddef>

struct Options {
    bool csv = false;
    bool help = false;
    bool version = false;
    const char* weakest_text = nullptr;  // the value of --weakest as typed, or none
    const char* name = nullptr;
    const char* cutoff_text = nullptr;   // as typed, or none
};

// Splits the arguments after the program name. Options come first and end at the first
// other argument or at "--", so a cutoff such as -1 reaches the cutoff check. False when
// the line doesn't fit the usage: an unknown option, --weakest without a value, or other
// than one or two arguments after the options (unless --help or --version was given).
bool split_command_line(int argc, char** argv, Options& options);

// The value of --weakest: decimal digits only; a number beyond any index's size counts
// as "all of them". False for anything else (signs, blanks, letters, an empty text).
bool parse_weakest(const char* text, std::size_t& count);

// The usage text, a printf format taking the program name as invoked.
extern const char* const kUsage;
