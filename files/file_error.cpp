#include "files/file_error.h"

#include <cstring>

#include "text/fail.h"
#include "text/message_text.h"

std::string file_error_message(const std::string& name, int error) {
    return message_text(name) + ": " + std::strerror(error) + "\n";
}

bool file_failure(const std::string& name, int error, std::string* err) {
    return fail(err, file_error_message(name, error));
}
