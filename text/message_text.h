// Bytes of pools and file names inside the programs' messages.
#pragma once

#include <string>

// `text` as a message shows it: a control character other than tab (ESC above all,
// which would start a terminal's escape sequence) and DEL become \xHH, so that a pool
// file or a file name cannot send sequences to the terminal that shows the message.
// The C1 controls go the same way, since some terminals act on them too: a byte from
// 0x80 to 0x9F that is no part of a valid UTF-8 sequence, and U+0080 to U+009F written
// in UTF-8 (each of its two bytes). Every other byte stands as it is.
std::string message_text(const std::string& text);

// A file name, ID or other name inside a message: message_text(name) between a
// back-quote and an apostrophe ("`name'").
std::string quoted_name(const std::string& name);
