// The command line of study: options first, then NAME and an optional CUTOFF.
#pragma once

#include <string>

struct StudyArguments {
    bool help = false;
    bool version = false;
    std::string unknown;           // the first option that is not known, if any
    const char* name = nullptr;    // the pool's name as typed
    const char* cutoff = nullptr;  // as typed, or none
};

// Splits the arguments after the program name. Options end at the first word that does
// not start with '-' (or at "--"), so a negative cutoff after NAME reaches the cutoff
// check. False when the words after the options are not one or two (unless --help or
// --version was given, or an option is unknown).
bool parse_study_arguments(int argc, char** argv, StudyArguments& args);
