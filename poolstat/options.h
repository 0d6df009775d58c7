// The command line: poolstat [--csv] [--weakest N] [--pass PERCENT] [--questions N]
// [--history] NAME [CUTOFF], the options in any place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "cli/arguments.h"
#include "cli/decimal.h"
#include "cli/failure.h"
#include "poolstat/report.h"
#include "progress/exam_shape.h"

struct Options {
    bool csv = false;
    bool history = false;                    // --history: the days with answers instead of the report
    std::size_t weakest = kDefaultWeakest;   // --weakest N
    int pass_percent = kDefaultPassPercent;  // --pass PERCENT, of the exam the chance is for
    std::size_t questions = 0;               // --questions N; 0: one question of each topic
    std::string name;
    std::int16_t cutoff = kDefaultCutoff;
};

// poolstat's options and usage.
extern const CommandLineRules kPoolstatRules;

// Reads argv[1] to argv[argc - 1] into `options` and checks the values, before the index
// is opened. False, with `*failure` filled: --help and --version (status 0, their text
// as output); a wrong call (status 1, the reason and the usage on standard error); a
// --weakest that is no plain decimal number, a --pass that is not from 1 to 100, a
// --questions that is not from 1 to 32767 (one above that is said to be out of range),
// a cutoff that is not from 1 to 32767 (status 1).
bool read_poolstat_options(int argc, char** argv, Options& options, Failure* failure);

// The value of --weakest: decimal digits only; a number beyond any index's size counts
// as "all of them". False for anything else (signs, blanks, letters, an empty text).
bool parse_weakest(const char* text, std::size_t& count);
