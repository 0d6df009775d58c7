// The one reading of a command line, for all five programs: each gives a table of its
// options and the shape of its usage, and reads its words by them.
//
// Options may stand before or after the names, and "--" ends them. A value follows its
// option as the next word or after '=' ("--pass 80", "--pass=80"). "-" alone, and a word
// that starts with '-' and a digit (a negative number, such as a cutoff of -3), are
// names. --help and --version, where the table has them, end the reading at once with
// their text; so does the first thing found wrong, with the reason and the usage.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/failure.h"

struct Option {
    const char* long_name;   // "--pass"
    char short_name;         // 'h' for "-h"; 0 for none
    bool takes_value;        // the next word, or the rest after '='
    const char* help;        // the option's lines in the help text, line ends included
    bool help_only = false;  // shown by --help only, not in the usage a wrong call shows
    // What a missing value is called in the reason, "--topic needs the start of a
    // question ID"; when given, an empty value counts as a missing one too. Null: "a value".
    const char* value_needed = nullptr;
};

struct CommandLineRules {
    const char* program;  // the name --version shows, and the program's when argv[0] is missing
    std::span<const Option> options;
    // The usage text: `usage`, the lines of the options not help_only, `usage_end`. The
    // help text puts `help_gap` and the lines of the help_only options before
    // `usage_end`. Each "%s" in `usage` stands for the program as it was started.
    const char* usage;
    const char* help_gap = "";
    const char* usage_end = "";
    std::size_t least_names = 1, most_names = 1;
    // The reasons for too few and too many names; null where the usage alone answers a
    // wrong count of words (indexer, study).
    const char* missing_names = nullptr;
    const char* extra_names = nullptr;
    // indexer takes every word that is no option of its table for a name, whatever it
    // looks like; the others refuse an unknown option.
    bool unknown_words_are_names = false;
    // A wrong call's reason, then its usage: both on standard error (the companions), or
    // the usage on standard output (indexer and study).
    bool usage_on_standard_error = false;
    int wrong_call_status = cli_exit::kWrongCall;
};

// What a command line gave, by the places of the options in the table.
struct CommandLine {
    std::vector<const char*> names;   // the words that are no options, in order
    std::vector<char> given;          // per option: given at least once
    std::vector<const char*> values;  // per option: the value of its last use, or null

    bool has(std::size_t option) const { return given[option] != 0; }
    const char* value(std::size_t option) const { return values[option]; }
};

// Reads argv[1] to argv[argc - 1] into `line` by `rules`. True when the program is to
// run. False, with `*failure` filled, when --help or --version asks for its text
// (status 0, the text as output) or the call is wrong (wrong_call).
bool read_command_line(const CommandLineRules& rules, int argc, char** argv, CommandLine& line, Failure* failure);

// Fills `*failure` with a wrong call: "PROGRAM: reason" on a line of its own (none when
// `reason` is empty), then the usage, with rules.wrong_call_status; returns false. For
// the faults that a program finds in the words after reading them.
bool wrong_call(const CommandLineRules& rules, int argc, char** argv, const std::string& reason, Failure* failure);

// Fills `*failure` with a value that the program cannot take, on one line with `status`:
// "Invalid WHAT: `VALUE'" (the value as message_text shows it), then `why`; returns
// false.
bool invalid_value(int status, const char* what, const std::string& value, Failure* failure, const char* why = "");
// The `why` of a number of questions that no pool can hold.
inline constexpr char kMoreQuestionsThanAPool[] = ": out of range, a pool holds at most 32767 questions";

// The program as it was started, for its messages: argv[0], or rules.program when the
// program was started with an empty argument list.
const char* program_as_started(const CommandLineRules& rules, int argc, char** argv);

// The texts, with `program` (as started) in place of each "%s".
std::string usage_text(const CommandLineRules& rules, const char* program);
std::string help_text(const CommandLineRules& rules, const char* program);
// "name (pool-study) 1.1.0" and a line end.
std::string version_text(const CommandLineRules& rules);
