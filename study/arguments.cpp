#include "study/arguments.h"

#include <cstring>

bool parse_study_arguments(int argc, char** argv, StudyArguments& args) {
    int i = 1;
    for (; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--") == 0) {
            ++i;
            break;
        }
        if (arg[0] != '-' || arg[1] == '\0') break;  // "-" alone is a name
        if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0) {
            args.help = true;
        } else if (std::strcmp(arg, "--version") == 0) {
            args.version = true;
        } else if (std::strcmp(arg, "--topic") == 0) {
            if (i + 1 < argc) args.topic = argv[++i];
            else args.topic_without_prefix = true;
        } else if (std::strncmp(arg, "--topic=", 8) == 0) {
            args.topic = arg + 8;
        } else if (std::strcmp(arg, "--missed") == 0) {
            args.missed = true;
        } else {
            if (args.unknown.empty()) args.unknown = arg;
        }
    }
    if (args.topic != nullptr && args.topic[0] == '\0') args.topic_without_prefix = true;
    if (args.help || args.version || !args.unknown.empty() || args.topic_without_prefix) return true;
    const int rest = argc - i;
    if (rest < 1 || rest > 2) return false;
    args.name = argv[i];
    if (rest == 2) args.cutoff = argv[i + 1];
    return true;
}
