#include "screens/transcript.h"

#include "text/append_format.h"

void Transcript::clear() {
    bytes_.clear();
    pieces_.clear();
}

void Transcript::add(Kind kind, const char* format, std::va_list args) {
    if (bytes_.capacity() < 256) bytes_.reserve(256);
    const std::size_t begin = bytes_.size();
    append_format_list(bytes_, format, args);
    if (pieces_.capacity() == 0) pieces_.reserve(16);
    pieces_.push_back(Piece{kind, begin, bytes_.size()});
}

void Transcript::print(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    add(Kind::program, format, args);
    va_end(args);
}

void Transcript::error(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    add(Kind::error, format, args);
    va_end(args);
}

void Transcript::pool_text(std::string_view bytes) {
    const std::size_t begin = bytes_.size();
    bytes_.append(bytes);
    if (pieces_.capacity() == 0) pieces_.reserve(16);
    pieces_.push_back(Piece{Kind::pool, begin, bytes_.size()});
}

void Transcript::write_to(FrameWriter& out) const {
    const std::string_view all = bytes_;
    for (const Piece& piece : pieces_) {
        const std::string_view text = all.substr(piece.begin, piece.end - piece.begin);
        switch (piece.kind) {
            case Kind::program: out.text(text); break;
            case Kind::error: out.text(text, Stream::err); break;
            case Kind::pool: out.pool_text(text); break;
        }
    }
}

std::string Transcript::text() const { return bytes_; }
