// Pool bytes inside indexer's messages.
#pragma once

#include <string>

// `text` as a message shows it: a control character other than tab (ESC above all,
// which would start a terminal's escape sequence) and DEL become \xHH, so that a pool
// file cannot send sequences to the terminal that shows the message. Every other
// byte stands as it is.
std::string message_text(const std::string& text);
