// Rows to draw for the window's size: what a screen writes (program text, pool text, box
// lines) laid out on rows of the window's width the way a PC text console lays it out,
// with text wider than a row wrapped between words; and the part of those rows that a
// window of a given height shows, paged when they do not fit. Pure: no I/O.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen_text.h"

// The window in character cells. rows 0: output that is no window (a file, a pipe, a
// terminal that cannot clear), where every row is written as a line of text.
struct Size {
    int cols = 80;
    int rows = 25;
};

// Below this the console shows only a line saying that the window is too small.
inline constexpr int kSmallestCols = 20;
inline constexpr int kSmallestRows = 6;
bool too_small(Size size);
// That line, cut to the width.
std::string too_small_text(int cols);

// Where a row's text goes: the program's text to standard output, a message to standard
// error.
enum class Stream : unsigned char { out, err };

struct Row {
    std::string text;  // screen bytes; no line end, no escape; a bell (7) takes no column
    int columns = 0;
    Stream stream = Stream::out;
    bool started = false;  // something was written into it (a character or its line end)
    // A blank row between parts of the program's text, or an edge of the title box: left
    // out before a window that is too short pages.
    bool spare = false;

    bool operator==(const Row& other) const { return text == other.text && stream == other.stream; }
};

// The rows of a screen. Its rows keep their room when it is cleared, so that a screen
// drawn again and again allocates nothing once the rows have grown to it.
class Frame {
public:
    static constexpr std::size_t kNoBottom = static_cast<std::size_t>(-1);

    void clear();
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const Row& operator[](std::size_t i) const { return rows_[i]; }
    Row& operator[](std::size_t i) { return rows_[i]; }
    const Row& back() const { return rows_[count_ - 1]; }
    Row& back() { return rows_[count_ - 1]; }
    // A new empty row at the end.
    Row& add();
    // A copy of `row` at the end.
    void add_copy(const Row& row);

    // The first row of the part that stays on the last rows of a window that pages (a
    // prompt and what follows it); kNoBottom when there is none.
    std::size_t bottom = kNoBottom;
    // The cursor stands in the last row, after `cursor_bytes` bytes of its text (npos:
    // at its end).
    std::size_t cursor_bytes = std::string::npos;

    // Room for formatting text while the frame is written, kept with the rows.
    std::string scratch;
    std::string converted;
    std::string carry;

private:
    std::vector<Row> rows_;
    std::size_t count_ = 0;
};

// Writes a screen's text into a frame for a window `cols` wide. A character in the last
// column ends its row, as on a PC text console (so a row filled exactly and then a line
// end leave an empty row); a word that does not fit on its row moves to the next one,
// and a word longer than a row is cut at the row's end. Text whose lines fit is laid out
// exactly as it stands.
class FrameWriter {
public:
    FrameWriter(Frame& frame, int cols, Charset charset);

    int cols() const { return cols_; }
    Charset charset() const { return charset_; }
    // The cursor's column in the current row.
    int column() const { return column_; }
    // Rows written so far, counting the one the cursor stands in.
    std::size_t rows() const { return frame_.size(); }

    // The program's own text (UTF-8): "\n" ends a row, "\t" moves to the next multiple of
    // eight, a bell takes no column.
    void text(std::string_view utf8, Stream stream = Stream::out);
    void print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void error(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Bytes from the pool: UTF-8 when they are valid UTF-8, else code page 437, never a
    // control sequence.
    void pool_text(std::string_view bytes);
    // A character of code page 437, `count` times over.
    void glyphs(unsigned char cp437, int count);
    // The columns `bytes` from the pool would take.
    int pool_columns(std::string_view bytes);
    // Ends the current row unless the cursor stands at the start of one.
    void finish_row();
    // Starts the frame again, empty: for a screen that tries a layout and takes another.
    void restart();
    // The rows written so far that are not spare.
    std::size_t kept_rows() const;
    // The rows from `first` up to `end` (not counting it) are spare ones (see Row::spare).
    void mark_spare(std::size_t first, std::size_t end);
    // The rows from the current one on stay on the last rows of a window that pages.
    void begin_bottom();

private:
    void put(std::string_view screen_bytes, Stream stream, bool program_text);
    void put_char(const char* bytes, std::size_t length, int width, Stream stream);
    void put_run(const char* bytes, std::size_t length, Stream stream);
    void control(char c, char next, Stream stream, bool program_text);
    void end_row(bool by_wrap);
    void start(Stream stream);
    void carry_word();

    Frame& frame_;
    int cols_;
    Charset charset_;
    int column_ = 0;
    // After a row ended by wrapping: blanks that follow are the break, not shown.
    bool skip_blanks_ = false;
    bool seen_word_ = false;     // the row holds a character other than a blank
    bool after_blank_ = false;   // the last character was a blank that follows a word
    std::size_t word_bytes_ = std::string::npos;  // where the word now being written began
    int word_column_ = 0;
    // The row before was filled up inside a word that began at carry_bytes_ of it: should
    // the word go on, that part of it moves down.
    bool carry_ = false;
    std::size_t carry_bytes_ = 0;
    int carry_column_ = 0;
};

// What a window shows of a screen's rows.
struct Page {
    bool pages = false;    // the rows do not fit and are paged
    int top = 0;           // the first row of the paged part that is shown
    int last_top = 0;      // the largest top
    int height = 0;        // how many rows of the paged part are shown at once
};

// The rows of `content` that a window of `size` shows, into `shown`, with the paged part
// starting at its row `top` (clamped). Everything fits: the rows as they are. Too many:
// first the spare rows are left out; still too many: the rows before content.bottom page
// above the rest, which stays on the last rows, and a mark says how many rows are above
// and below. A window below the smallest size shows only the line that says so.
Page lay_out(const Frame& content, Size size, int top, Charset charset, Frame& shown);
