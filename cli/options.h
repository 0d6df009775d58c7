// The options of the programs that take them before their names: study, poolexam and
// poolstat read their command lines alike.
#pragma once

#include <cstring>

// Walks the options at the start of argv: they end at the first word that does not start
// with '-' ("-" alone is a name) or after "--", so that a negative cutoff after the name
// is taken for no option. Calls `take(i)` for each option word argv[i]; `take` may move i
// past the option's value. Returns the index of the first word after the options.
template <typename Take>
int scan_options(int argc, char** argv, Take take) {
    int i = 1;
    for (; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--") == 0) return i + 1;
        if (arg[0] != '-' || arg[1] == '\0') return i;
        take(i);
    }
    return i;
}

// Whether argv[i] is the option `name` with a value, "--name VALUE" or "--name=VALUE".
// Then `value` is the value, or null when the option is the last word; i moves past a
// value given as the next word.
inline bool option_value(int argc, char** argv, int& i, const char* name, const char*& value) {
    const char* arg = argv[i];
    const std::size_t length = std::strlen(name);
    if (std::strncmp(arg, name, length) != 0) return false;
    if (arg[length] == '=') {
        value = arg + length + 1;
        return true;
    }
    if (arg[length] != '\0') return false;
    value = i + 1 < argc ? argv[++i] : nullptr;
    return true;
}

inline bool is_help_option(const char* arg) { return std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0; }
inline bool is_version_option(const char* arg) { return std::strcmp(arg, "--version") == 0; }
