// The command line of poolexam: options first, then NAME.
#pragma once

#include <cstdint>
#include <string>

struct ExamArguments {
    bool help = false;
    bool version = false;
    std::string unknown;              // the first option that is not known, if any
    std::string without_value;        // the first option given without its value, if any
    const char* questions = nullptr;  // the values as typed, or none
    const char* pass = nullptr;
    const char* seed = nullptr;
    const char* name = nullptr;
};

// Splits the arguments after the program name. Options end at the first word that does
// not start with '-' (or at "--"); --questions, --pass and --seed take the next word or
// the rest of --option=VALUE. False when the words after the options are not exactly
// one (unless --help or --version was given, or an option is unknown or lacks its value).
bool parse_exam_arguments(int argc, char** argv, ExamArguments& args);

// The settings the values give, each checked as it is read.
inline constexpr int kDefaultPassPercent = 74;
// --questions: a whole number from 1 up (any number past a pool's size stays past it).
bool parse_question_count(const char* text, std::size_t& count);
// --pass: a whole number from 1 to 100.
bool parse_pass_percent(const char* text, int& percent);
// --seed: a whole number from 0 to 4294967295.
bool parse_seed(const char* text, std::uint32_t& seed);
