#include "common/shell_word.h"

#include <cstring>

std::string shell_word(const std::string& name) {
    bool plain = !name.empty();
    for (char c : name) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          std::strchr("/._-+,:@%", c) != nullptr;
        if (!safe) plain = false;
    }
    if (plain) return name;
    std::string word = "'";
    for (char c : name) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}
