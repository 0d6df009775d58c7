#include "text/shell_word.h"

#include <cstring>

#include "text/message_text.h"

std::string shell_word(const std::string& name) {
    bool plain = !name.empty();
    for (char c : name) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          std::strchr("/._-+,:@%", c) != nullptr;
        if (!safe) plain = false;
    }
    if (plain) return name;
    if (message_text(name) != name) {
        // Control characters as $'\xHH', so that the word is safe to show and still names
        // the file. Backslashes and quotes first: message_text leaves both, and its \xHH
        // must not be taken for a backslash of the name.
        std::string escaped;
        for (char c : name) escaped += c == '\\' || c == '\'' ? std::string("\\") + c : std::string(1, c);
        return "$'" + message_text(escaped) + "'";
    }
    std::string word = "'";
    for (char c : name) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}
