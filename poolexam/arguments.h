// The command line of poolexam: NAME and the options, in any order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "cli/arguments.h"
#include "cli/decimal.h"
#include "cli/failure.h"
#include "progress/exam_shape.h"

// The longest time limit --minutes takes.
inline constexpr int kMaxMinutes = 999;

struct ExamArguments {
    std::string name;                    // the pool's name as typed
    std::size_t questions = 0;           // --questions N; 0: one from each topic
    int pass_percent = kDefaultPassPercent;  // --pass PERCENT
    std::optional<std::uint32_t> seed;   // --seed S; none: the clock's
    int minutes = 0;                     // --minutes M; 0: no time limit
    bool shuffle = true;                 // --no-shuffle: the choices in the pool's order
};

// poolexam's options and usage.
extern const CommandLineRules kExamRules;

// Reads argv[1] to argv[argc - 1] into `args` and checks each value, before any file is
// opened. False, with `*failure` filled: --help and --version (status 0, their text as
// output); a wrong call (status 1, the reason and the usage on standard error), an
// empty --pass or --minutes among them; a value out of its range (status 1, "Invalid
// pass mark: `101'" and the like).
bool read_exam_arguments(int argc, char** argv, ExamArguments& args, Failure* failure);

// The values, each checked as it is read (--questions and --pass by cli/decimal.h).
// --minutes: a whole number from 1 to kMaxMinutes.
bool parse_minutes(const char* text, int& minutes);
