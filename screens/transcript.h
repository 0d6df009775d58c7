// What a screen shows below its fixed part as the learner goes on: a prompt, the key's
// echo, the feedback, a message, the next prompt. Kept as the pieces were written, so
// that the screen can be drawn again from them at any width.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/frame.h"

class Transcript {
public:
    void clear();
    bool empty() const { return pieces_.empty(); }
    // The program's text, to standard output.
    void print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // A message, to standard error.
    void error(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Bytes from the pool (an answer letter), shown the way pool text is shown.
    void pool_text(std::string_view bytes);

    void write_to(FrameWriter& out) const;
    // Everything written, as it was written: for tests.
    std::string text() const;

private:
    enum class Kind : unsigned char { program, error, pool };
    struct Piece {
        Kind kind;
        std::size_t begin, end;
    };
    void add(Kind kind, const char* format, std::va_list args);

    std::string bytes_;
    std::vector<Piece> pieces_;
};
