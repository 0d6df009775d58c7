#include "text/message_text.h"

#include <cstdio>

#include "text/width.h"

namespace {

void append_escaped(std::string& out, unsigned char byte) {
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    out += escaped;
}

bool is_c0_control(unsigned char byte) { return (byte < 0x20 && byte != '\t') || byte == 0x7F; }

}  // namespace

std::string quoted_name(const std::string& name) { return "`" + message_text(name) + "'"; }

std::string message_text(const std::string& text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char byte = bytes[i];
        if (byte < 0x80) {
            if (is_c0_control(byte)) append_escaped(out, byte);
            else out += static_cast<char>(byte);
            ++i;
            continue;
        }
        char32_t c = 0;
        const int length = utf8_sequence(bytes + i, text.size() - i, &c);
        if (length <= 0) {
            // A byte of no valid sequence: a code page's letter, or a raw C1 control.
            if (byte <= 0x9F) append_escaped(out, byte);
            else out += static_cast<char>(byte);
            ++i;
            continue;
        }
        for (int k = 0; k < length; ++k) {
            if (is_c1_control(c)) append_escaped(out, bytes[i + k]);
            else out += static_cast<char>(bytes[i + k]);
        }
        i += static_cast<std::size_t>(length);
    }
    return out;
}
