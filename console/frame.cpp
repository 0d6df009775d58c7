/*
 * Breaks text into rows no wider than the window, then picks the rows that fit its height. The
 * writing calls of FrameWriter end in put, which splits the bytes into runs, blanks, control
 * characters and UTF-8 sequences and hands them to put_char, where rows wrap. The frame's last row
 * is the open one, and column_ and the row's columns move together. Once the content is written,
 * lay_out copies what the window can show into a second frame and reports how far it can be paged.
 * The strings kept in the frame are work space used again from call to call, so each has one job
 * at a time.
 */
#include "console/frame.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "text/append_format.h"
#include "text/width.h"

namespace {

constexpr unsigned char kArrowUp = 24, kArrowDown = 25;  // code page 437
// Plain ASCII, so its bytes can be counted as columns. The size is typed into the text: a change
// to kSmallestCols or kSmallestRows does not reach it.
constexpr char kTooSmall[] = "The window is too small (20x6 at least).";

// Formats into `out`, which keeps its room from call to call.
void format_into(std::string& out, const char* format, std::va_list args) {
    out.clear();
    append_format_list(out, format, args);
}

}  // namespace

// Rows 0 means lines of text, which are never too small, however few the columns.
bool too_small(Size size) { return size.rows > 0 && (size.cols < kSmallestCols || size.rows < kSmallestRows); }

// Cuts the message to the window: 10 columns give "The window", and 0 or fewer give an empty text.
std::string too_small_text(int cols) {
    std::string text = kTooSmall;
    if (cols < static_cast<int>(text.size())) text.resize(static_cast<std::size_t>(std::max(cols, 0)));
    return text;
}

// Only the count goes back to 0. The Row objects stay in rows_ with the room their strings have,
// and add hands them out again. Until then the frame has no last row to write into.
void Frame::clear() {
    count_ = 0;
    bottom = kNoBottom;
    cursor_bytes = std::string::npos;
}

// A row handed out again still holds an earlier drawing, so every field is reset here. A field
// added to Row needs a line here and in add_copy.
Row& Frame::add() {
    if (count_ == rows_.size()) rows_.emplace_back();
    Row& row = rows_[count_++];
    row.text.clear();
    row.columns = 0;
    row.stream = Stream::out;
    row.started = false;
    row.spare = false;
    return row;
}

void Frame::add_copy(const Row& row) {
    Row& copy = add();
    copy.text = row.text;
    copy.columns = row.columns;
    copy.stream = row.stream;
    copy.started = row.started;
    copy.spare = row.spare;
}

// Goes on in the frame's last row, at the column where that row ends, so a writer can add to
// content that already stands. A width below 1 counts as 1.
FrameWriter::FrameWriter(Frame& frame, int cols, Charset charset)
    : frame_(frame), cols_(std::max(cols, 1)), charset_(charset) {
    if (frame_.empty()) frame_.add();
    column_ = frame_.back().columns;
}

void FrameWriter::text(std::string_view utf8, Stream stream) { put(utf8, stream, true); }

void FrameWriter::print(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    // The format's arguments must not point into scratch, which is cleared before they are read.
    format_into(frame_.scratch, format, args);
    va_end(args);
    put(frame_.scratch, Stream::out, true);
}

void FrameWriter::error(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    format_into(frame_.scratch, format, args);
    va_end(args);
    put(frame_.scratch, Stream::err, true);
}

// Passes false for program_text, so an empty line in these bytes is content and is not marked
// spare.
void FrameWriter::pool_text(std::string_view bytes) {
    std::string& converted = frame_.converted;
    converted.clear();
    pool_text_to_screen(bytes, charset_, converted);
    put(converted, Stream::out, false);
}

void FrameWriter::glyphs(unsigned char cp437, int count) {
    std::string& converted = frame_.converted;
    converted.clear();
    // A negative count becomes 0 first; the cast to unsigned would turn it into a huge one.
    append_glyphs(converted, cp437, static_cast<unsigned>(std::max(count, 0)), charset_);
    put(converted, Stream::out, true);
}

// The wrapping state goes with the rows: word_bytes_ and carry_ refer to text that is no longer
// there.
void FrameWriter::restart() {
    frame_.clear();
    frame_.add();
    column_ = 0;
    skip_blanks_ = false;
    seen_word_ = false;
    after_blank_ = false;
    word_bytes_ = std::string::npos;
    carry_ = false;
}

// Counts the open last row too, even when it is empty, which kept_row leaves out.
std::size_t FrameWriter::kept_rows() const {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < frame_.size(); ++i) kept += frame_[i].spare ? 0 : 1;
    return kept;
}

// Converts as pool_text does but writes no row, so a caller can measure before it writes. It
// overwrites frame_.converted.
int FrameWriter::pool_columns(std::string_view bytes) {
    std::string& converted = frame_.converted;
    converted.clear();
    pool_text_to_screen(bytes, charset_, converted);
    return text_columns(converted);
}

// Does nothing at column 0, so a second call adds no empty row. Neither does a call after text
// that just filled a row, since the wrap has already opened the next.
void FrameWriter::finish_row() {
    if (column_ > 0) end_row(false);
}

void FrameWriter::mark_spare(std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end && i < frame_.size(); ++i) frame_[i].spare = true;
}

// The open row becomes the first of the bottom, with whatever is already written in it.
void FrameWriter::begin_bottom() { frame_.bottom = frame_.size() - 1; }

// The first write to a row settles its stream; later text on that row goes along with it, whatever
// stream it names.
void FrameWriter::start(Stream stream) {
    Row& row = frame_.back();
    if (row.started) return;
    row.started = true;
    row.stream = stream;
}

// After a wrap the blanks that follow are dropped; after a line end they are indentation and stay.
// word_bytes_ is an offset into the row just ended, so it cannot outlive it.
void FrameWriter::end_row(bool by_wrap) {
    carry_ = false;
    frame_.add();
    column_ = 0;
    skip_blanks_ = by_wrap;
    seen_word_ = false;
    after_blank_ = false;
    word_bytes_ = std::string::npos;
}

// The word state is kept between calls, so a word written in two pieces can still move to the next
// row whole. Only a break that falls exactly between two calls stays where it is.
void FrameWriter::put(std::string_view bytes, Stream stream, bool program_text) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    // Only the text that a wrap broke goes on wrapped: a text written after a full row
    // starts as it stands.
    skip_blanks_ = false;
    carry_ = false;
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (is_plain_ascii(b) && b != ' ') {
            std::size_t end = i + 1;
            while (end < n && is_plain_ascii(p[end]) && p[end] != ' ') ++end;
            put_run(bytes.data() + i, end - i, stream);
            i = end;
            continue;
        }
        if (b == ' ') {
            put_char(bytes.data() + i, 1, 1, stream);
            ++i;
            continue;
        }
        if (b < 0x80) {
            control(static_cast<char>(b), i + 1 < n ? bytes[i + 1] : '\0', stream, program_text);
            ++i;
            continue;
        }
        char32_t c = 0;
        const int length = utf8_sequence(p + i, n - i, &c);
        // A byte that starts no valid sequence goes through alone as one column, so the loop moves
        // on whatever the input.
        if (length <= 0) {
            put_char(bytes.data() + i, 1, 1, stream);
            ++i;
            continue;
        }
        put_char(bytes.data() + i, static_cast<std::size_t>(length), char_columns(c), stream);
        i += static_cast<std::size_t>(length);
    }
}

// Wraps by words. With 10 columns, "hello world" fills the row at "hello worl" with the word's
// start noted at byte 6 and column 6. The row ends and carry_ is set; the "d" then makes
// carry_word move "worl" down, leaving "hello" above and "world" below. Had the text ended at
// "worl", nothing would have moved.
void FrameWriter::put_char(const char* bytes, std::size_t length, int width, Stream stream) {
    if (length == 1 && bytes[0] == ' ') {
        carry_ = false;  // the word before the edge ended there
        if (skip_blanks_) return;
        start(stream);
        Row& row = frame_.back();
        row.text += ' ';
        ++row.columns;
        ++column_;
        // Blanks before the row's first word are indentation and give no place to break: moving
        // that word down would leave an empty row behind.
        if (seen_word_) after_blank_ = true;
        if (column_ >= cols_) {
            // A blank that fills the row is the break: the row shows the same without it.
            while (!row.text.empty() && row.text.back() == ' ' && seen_word_) {
                row.text.pop_back();
                --row.columns;
            }
            end_row(true);
        }
        return;
    }
    if (carry_) carry_word();
    skip_blanks_ = false;
    // Noted before the character is appended, so that the offset is that of the word's first byte.
    if (after_blank_) {
        word_bytes_ = frame_.back().text.size();
        word_column_ = column_;
        after_blank_ = false;
    }
    // At column 0 the character is written even if it is wider than the row, since another row
    // would have no more room.
    if (column_ > 0 && column_ + width > cols_) {
        // A character wider than the room left: the word goes on to the next row.
        const bool can_carry = word_bytes_ != std::string::npos && word_column_ > 0;
        // Copied before end_row, which forgets word_bytes_.
        const std::size_t bytes_before = word_bytes_;
        const int column_before = word_column_;
        end_row(true);
        if (can_carry) {
            carry_bytes_ = bytes_before;
            carry_column_ = column_before;
            carry_word();
        }
        skip_blanks_ = false;
    }
    start(stream);
    Row& row = frame_.back();
    row.text.append(bytes, length);
    row.columns += width;
    column_ += width;
    seen_word_ = true;
    // A full row is ended at once, so column_ is below cols_ when this returns; put_run counts on
    // that for its room.
    if (column_ >= cols_) {
        // The row is full inside a word that began after a blank: should the word go on,
        // it moves to the next row whole.
        const bool can_carry = word_bytes_ != std::string::npos && word_column_ > 0;
        const std::size_t bytes_before = word_bytes_;
        const int column_before = word_column_;
        end_row(true);
        carry_ = can_carry;
        carry_bytes_ = bytes_before;
        carry_column_ = column_before;
    }
}

// A run of printing ASCII characters without a blank: what stays inside the row goes
// in at once, the characters at the row's end one at a time.
void FrameWriter::put_run(const char* bytes, std::size_t length, Stream stream) {
    std::size_t i = 0;
    while (i < length) {
        // The first character, and the first after a row ends, goes through put_char, which
        // carries a pending word and notes where a new one starts.
        put_char(bytes + i, 1, 1, stream);
        ++i;
        if (carry_ || column_ == 0) continue;
        const std::size_t room = static_cast<std::size_t>(cols_ - column_);
        // Leaves the last column to put_char, which ends the row. At column 7 of 10 the room is 3,
        // so at most 2 characters are added here.
        const std::size_t take = std::min(length - i, room - 1);
        if (take == 0) continue;
        Row& row = frame_.back();
        row.text.append(bytes + i, take);
        row.columns += static_cast<int>(take);
        column_ += static_cast<int>(take);
        i += take;
    }
}

// Moves the start of the word that ended the row before, from carry_bytes_ on, to the
// start of the current (empty) row, and leaves the blanks before it behind.
void FrameWriter::carry_word() {
    carry_ = false;
    if (frame_.size() < 2 || column_ != 0) return;
    Row& before = frame_[frame_.size() - 2];
    Row& row = frame_.back();
    // The word has a buffer of its own because scratch or converted may hold the text that put is
    // still reading.
    frame_.carry.assign(before.text, carry_bytes_, std::string::npos);
    // The word's width is what the row gained since the word began: 10 - 6 = 4 for "worl".
    const int carried = before.columns - carry_column_;
    before.text.resize(carry_bytes_);
    before.columns = carry_column_;
    // The blanks at the break are not shown.
    while (!before.text.empty() && before.text.back() == ' ') {
        before.text.pop_back();
        --before.columns;
    }
    row.started = true;
    row.stream = before.stream;
    row.text = frame_.carry;
    row.columns = carried;
    column_ = carried;
    seen_word_ = true;
    word_bytes_ = std::string::npos;  // the word has the whole row: past it, it is cut
}

void FrameWriter::control(char c, char next, Stream stream, bool program_text) {
    if (c != '\a') carry_ = false;
    switch (c) {
        case '\r':
            // Before a line end, at the end of the text or at the start of a row it moves
            // nothing; elsewhere the rest goes on a row of its own.
            if (next == '\n' || next == '\0' || column_ == 0) return;
            [[fallthrough]];
        case '\n': {
            start(stream);
            Row& row = frame_.back();
            // An empty line of the program's own text is only spacing, which lay_out may drop when
            // the window is short. A row with a blank in it is not empty and stays.
            if (program_text && row.text.empty()) row.spare = true;
            end_row(false);
            return;
        }
        case '\t': {
            start(stream);
            if (skip_blanks_) return;
            Row& row = frame_.back();
            // Stops are 8 columns apart but end at the last column, so a tab never ends a row.
            // With 10 columns, column 3 goes to 8 and column 8 to 9.
            const int stop = std::min((column_ / 8 + 1) * 8, cols_ - 1);
            row.text += '\t';
            if (stop > column_) {
                row.columns += stop - column_;
                column_ = stop;
            }
            if (seen_word_) after_blank_ = true;
            return;
        }
        case '\b': {
            start(stream);
            Row& row = frame_.back();
            // The byte stays in the text for the terminal to act on; only the counts step back,
            // and not below 0.
            row.text += '\b';
            if (column_ > 0) {
                --column_;
                --row.columns;
            }
            return;
        }
        case '\a':
            start(stream);
            frame_.back().text += '\a';
            return;
        default:
            return;  // no other control character reaches the screen
    }
}

namespace {

// Tells which rows stay once a screen is too tall for the window. The empty last row is dropped
// only when there is a row before it.
bool kept_row(const Frame& content, std::size_t i) {
    if (content[i].spare) return false;
    // The empty row the cursor stands in after a closing line end.
    return !(i + 1 == content.size() && i > 0 && content[i].text.empty());
}

void copy_rows(const Frame& content, Frame& shown) {
    for (std::size_t i = 0; i < content.size(); ++i) shown.add_copy(content[i]);
    shown.cursor_bytes = content.cursor_bytes;
}

// A side with nothing hidden is left out. With 3 above and 12 below it appends an up arrow, 3, a
// blank, a down arrow and 12.
void append_mark(std::string& out, int above, int below, Charset charset) {
    char number[16];
    if (above > 0) {
        append_glyphs(out, kArrowUp, 1, charset);
        std::snprintf(number, sizeof number, "%d", above);
        out += number;
    }
    if (below > 0) {
        if (above > 0) out += ' ';
        append_glyphs(out, kArrowDown, 1, charset);
        std::snprintf(number, sizeof number, "%d", below);
        out += number;
    }
}

int digits(int n) {
    int count = 1;
    while (n >= 10) {
        n /= 10;
        ++count;
    }
    return count;
}

}  // namespace

// Tries the cheapest way first: all rows, then the rows without the spare ones, then the end of an
// overlong bottom, and only then a paged body above a fixed bottom. `shown` must be another frame
// than `content`, since it is cleared first. The page returned holds the top actually used.
Page lay_out(const Frame& content, Size size, int top, Charset charset, Frame& shown) {
    shown.clear();
    Page page;
    if (size.rows <= 0) {
        copy_rows(content, shown);
        return page;
    }
    if (too_small(size)) {
        Row& row = shown.add();
        row.text = too_small_text(size.cols);
        row.columns = static_cast<int>(row.text.size());
        return page;
    }
    const int rows = size.rows;
    // Spare rows count here, so the spacing is given up only when the window needs the room.
    if (content.size() <= static_cast<std::size_t>(rows)) {
        copy_rows(content, shown);
        return page;
    }

    // A bottom past the end becomes the last row alone. The content has at least two rows here, so
    // size() - 1 is a valid index.
    std::size_t bottom = std::min(content.bottom, content.size() - 1);
    int body = 0, kept_bottom = 0;
    for (std::size_t i = 0; i < content.size(); ++i) {
        if (!kept_row(content, i)) continue;
        if (i < bottom) ++body;
        else ++kept_bottom;
    }
    // A bottom of spare rows alone keeps its last row, where the cursor stands.
    const bool keep_last = kept_bottom == 0;
    if (keep_last) {
        // The count in body stays right: none of the rows passed over here is a kept one.
        bottom = content.size() - 1;
        kept_bottom = 1;
    }
    auto kept = [&](std::size_t i) { return kept_row(content, i) || (keep_last && i + 1 == content.size()); };

    if (body + kept_bottom <= rows) {
        for (std::size_t i = 0; i < content.size(); ++i)
            if (kept(i)) shown.add_copy(content[i]);
        return page;
    }
    if (kept_bottom >= rows) {  // no room for the paged part: the end of the bottom
        // With 12 kept rows in the bottom and a window of 10, the first 2 are left out.
        int skip = kept_bottom - rows;
        for (std::size_t i = bottom; i < content.size(); ++i) {
            if (!kept(i)) continue;
            if (skip > 0) {
                --skip;
                continue;
            }
            shown.add_copy(content[i]);
        }
        return page;
    }

    // The last kept row of the bottom, where the cursor stands and the mark may go.
    std::size_t last = content.size() - 1;
    while (last > bottom && !kept(last)) --last;
    // The widest the mark can get, with both counts as long as body's: 30 rows give 2 * (1 + 2) +
    // 1 = 7. Taking body instead of the real counts keeps the page height the same while the user
    // scrolls.
    const int mark_columns = 2 * (1 + digits(body)) + 1;
    const bool mark_inline = content[last].columns + 2 + mark_columns <= size.cols;
    page.pages = true;
    // In a window of 25 with a bottom of 3, the body gets 22 rows, or 21 when the mark needs a row
    // of its own.
    page.height = rows - kept_bottom - (mark_inline ? 0 : 1);
    // When the mark's row would take the last body row, the body gets it and no mark is drawn. The
    // return above left at least one row.
    if (page.height < 1) page.height = rows - kept_bottom;
    page.last_top = std::max(0, body - page.height);
    // A top kept from a larger or smaller window is brought back into range. With a body of 30 and
    // a height of 21 the last top is 9.
    page.top = std::clamp(top, 0, page.last_top);

    // Counts kept rows only, as page.top does; i also counts the rows left out.
    int index = 0;
    for (std::size_t i = 0; i < bottom; ++i) {
        if (!kept(i)) continue;
        if (index >= page.top && index < page.top + page.height) shown.add_copy(content[i]);
        ++index;
    }
    std::string& mark = shown.scratch;
    mark.clear();
    append_mark(mark, page.top, body - page.top - page.height, charset);
    const int mark_width = text_columns(mark);
    const bool room_for_mark_row = rows - kept_bottom - page.height >= 1;
    if (!mark_inline && room_for_mark_row) {
        Row& row = shown.add();
        // Blanks in front push the mark to the right edge.
        row.text.assign(static_cast<std::size_t>(std::max(0, size.cols - mark_width)), ' ');
        row.text += mark;
        row.columns = std::max(size.cols, mark_width);
        row.started = true;
    }
    for (std::size_t i = bottom; i < content.size(); ++i)
        if (kept(i)) shown.add_copy(content[i]);
    if (mark_inline) {
        Row& row = shown.back();
        // Taken before the padding and the mark are added, so it marks the end of the row's own
        // text and not of the mark.
        shown.cursor_bytes = row.text.size();
        // With 80 columns, 20 of text and a mark of 5, the pad is 55 and the row comes to exactly
        // 80.
        const int pad = size.cols - row.columns - mark_width;
        row.text.append(static_cast<std::size_t>(std::max(pad, 1)), ' ');
        row.text += mark;
        row.columns += std::max(pad, 1) + mark_width;
    }
    return page;
}
