// The command line of study: NAME, an optional CUTOFF, and the options in any place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/arguments.h"
#include "cli/decimal.h"
#include "cli/failure.h"
#include "study/question_set.h"

struct StudyArguments {
    std::string name;                    // the pool's name as typed
    std::int16_t cutoff = kDefaultCutoff;
    SetChoice set;                       // --topic PREFIX, --missed
    std::optional<std::uint32_t> seed;   // --seed S: the seed of the drill's order
    bool shuffle = false;                // --shuffle: the choices in a new order at each showing
    bool spaced = false;                 // --spaced: the next question by a model of memory
};

// study's options and usage.
extern const CommandLineRules kStudyRules;

// Reads argv[1] to argv[argc - 1] into `args` and checks the cutoff and the seed, before
// any file is opened. False, with `*failure` filled: --help and --version (status 0,
// their text as output); a wrong call (status 1: the usage as output, after a line on
// standard error for an unknown option or --topic without a prefix); a cutoff that is
// not from 1 to 32767 or a seed that is no whole number from 0 to 4294967295 (status 1).
bool read_study_arguments(int argc, char** argv, StudyArguments& args, Failure* failure);
