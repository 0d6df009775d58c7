#include "files/file_error.h"

#include <cstring>

#include "text/message_text.h"

std::string file_error_message(const std::string& name, int error) {
    return message_text(name) + ": " + std::strerror(error) + "\n";
}
