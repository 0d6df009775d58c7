// An open stdio stream that is closed when it goes out of scope.
#pragma once

#include <cstdio>
#include <memory>

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Closing through the deleter ignores the result; where a failed close matters, close
// with std::fclose(file.release()) and check it.
using File = std::unique_ptr<std::FILE, FileCloser>;
