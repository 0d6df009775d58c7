// The command line of study: options first, then NAME and an optional CUTOFF.
#pragma once

#include <cstdint>
#include <string>

struct StudyArguments {
    bool help = false;
    bool version = false;
    std::string unknown;           // the first option that is not known, if any
    const char* topic = nullptr;   // --topic PREFIX: only the questions whose ID starts with it
    bool topic_without_prefix = false;  // --topic at the end of the line, or with an empty prefix
    bool missed = false;           // --missed: only the questions whose last answer was wrong
    const char* seed = nullptr;    // --seed S: the drill's order as typed, or none
    bool seed_without_value = false;  // --seed at the end of the line
    const char* name = nullptr;    // the pool's name as typed
    const char* cutoff = nullptr;  // as typed, or none
};

// Splits the arguments after the program name. Options end at the first word that does
// not start with '-' (or at "--"), so a negative cutoff after NAME reaches the cutoff
// check; --topic and --seed take the next word, or the rest of --topic=PREFIX and
// --seed=S. False when the words after the options are not one or two (unless --help or
// --version was given, an option is unknown, or --topic or --seed has no value).
bool parse_study_arguments(int argc, char** argv, StudyArguments& args);

// --seed: a whole number from 0 to 4294967295.
bool parse_drill_seed(const char* text, std::uint32_t& seed);
