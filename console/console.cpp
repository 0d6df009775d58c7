#include "console/console.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "cli/decimal.h"
#include "console/banner.h"
#include "console/keys.h"
#include "console/screen_text.h"
#include "console/terminal.h"

namespace {

constexpr unsigned kDefaultColumns = 80;
// How long to wait for the rest of a key: after ESC alone (so that the Esc key is
// told from the start of a sequence), and inside a sequence that has begun (a longer
// wait only ever joins bytes into one key that is never an answer).
constexpr int kEscapeWaitMs = 40;
constexpr int kSequenceWaitMs = 300;

// A piece of the screen made for the width of the moment.
struct Mark {
    enum Kind { banner, rule, flush_right } kind = banner;
    std::size_t at = 0;        // where it stands in the kept text
    unsigned char glyph = 0;   // rule: its code page 437 character
    int used_columns = 0;      // flush_right: the row's columns before it
    char text[32] = {};        // flush_right: the text, at most 24 characters shown
};
// A screen has at most a banner, or a header's date and a rule; room to spare.
constexpr std::size_t kMarks = 8;

// The layer's state for the run.
struct Console {
    bool captured = false;
    unsigned short cols = 0;        // the screen's width
    unsigned char pending_code = 0; // the second code of an extended key, not yet handed out
    // The screen is cleared in the terminal's own default colours: a terminal cannot
    // report a cell's colour, and no colour is ever set.
    KeyDecoder decoder;
    Charset charset = Charset::utf8;  // the terminal's, from its locale
    ScreenColumn screen_column;     // where the output stands on the terminal
    bool stdout_on_screen = false;
    bool stderr_on_screen = false;
    bool keyboard_loss_reported = false;
    // What has been written to the screen since the last clear, before it was placed on
    // the rows, so that it can be drawn again after a stop or at a new width. The pieces
    // that depend on the width (the banner, a rule, a text flush right) are kept as marks
    // and made again for the width of the moment.
    std::string kept;
    std::array<Mark, kMarks> marks;
    std::size_t mark_count = 0;
    // Working buffers, kept from call to call, so that once they have grown to the
    // longest text the drill shows, writing allocates nothing.
    std::string formatted;  // a printf format's text
    std::string converted;  // pool bytes or glyphs as screen bytes
    std::string placed;     // the bytes that put them where a PC console would
};

Console console;

unsigned columns_from_environment() {
    const char* text = std::getenv("COLUMNS");
    unsigned long value = 0;
    if (text == nullptr || !parse_whole_number(text, 0x10000, value)) return kDefaultColumns;
    return value > 0 && value <= 0xFFFF ? static_cast<unsigned>(value) : kDefaultColumns;
}

// One question's screen is at most about 100 KB (32767 bytes of code page 437, three
// bytes each in UTF-8); beyond this, nothing more is kept and a redraw shows the start.
constexpr std::size_t kKeptBytes = 128 * 1024;

// Bells are not kept: drawing the screen again must not ring them again.
void keep(std::string_view bytes) {
    std::string& kept = console.kept;
    for (const char c : bytes) {
        if (kept.size() >= kKeptBytes) return;
        if (c != '\a') kept += c;
    }
}

// Puts bytes on the rows where a PC console would, and writes them out.
void emit(std::FILE* stream, bool on_screen, std::string_view bytes) {
    if (on_screen) {
        console.placed.clear();
        place_text(console.screen_column, bytes, console.placed);
        bytes = console.placed;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    std::fflush(stream);
}

void write_out(std::FILE* stream, bool on_screen, std::string_view bytes) {
    if (on_screen) keep(bytes);
    emit(stream, on_screen, bytes);
}

// The bytes of a mark for the screen's width now, into console.converted.
std::string_view make_mark(const Mark& mark) {
    std::string& out = console.converted;
    out.clear();
    switch (mark.kind) {
        case Mark::banner:
            out = banner_text(console.cols, console.charset);
            break;
        case Mark::rule:
            append_glyphs(out, mark.glyph, console.cols, console.charset);
            break;
        case Mark::flush_right: {
            // "%*.24s" with the room left on the row: a negative room pads on the right.
            const int width = static_cast<std::int16_t>(console.cols - mark.used_columns);
            const int shown = static_cast<int>(std::min<std::size_t>(std::strlen(mark.text), 24));
            if (width >= 0) out.append(static_cast<std::size_t>(std::max(0, width - shown)), ' ');
            out.append(mark.text, static_cast<std::size_t>(shown));
            if (width < 0) out.append(static_cast<std::size_t>(std::max(0, -width - shown)), ' ');
            break;
        }
    }
    return out;
}

// Writes a mark's bytes to standard output, and keeps the mark for a redraw.
int write_mark(const Mark& mark) {
    const std::string_view bytes = make_mark(mark);
    if (console.stdout_on_screen && console.mark_count < kMarks) {
        Mark& kept = console.marks[console.mark_count++];
        kept = mark;
        kept.at = console.kept.size();
    }
    emit(stdout, console.stdout_on_screen, bytes);
    return text_columns(bytes);
}

// The width of the window now: read at start-up, at each clear and when the screen is
// drawn again, never in the middle of a screen.
unsigned short current_columns() {
    unsigned cols = terminal_window_columns();
    if (cols == 0) cols = columns_from_environment();
    return static_cast<unsigned short>(cols);
}

// After a stop (the shell's `fg` line is on the screen) or a change of the window's
// width: the screen as it was, at the width the window has now, the cursor where the
// output ended.
void draw_again(unsigned changes) {
    if ((changes & kTerminalResized) != 0 || (changes & kTerminalResumed) != 0) {
        const unsigned short cols = current_columns();
        console.cols = cols;
        console.screen_column.cols = cols;
    }
    if (!terminal_clear()) return;  // a terminal without a clear keeps what it shows
    console.screen_column.column = 0;
    std::FILE* stream = console.stdout_on_screen ? stdout : stderr;
    const std::string_view kept = console.kept;
    std::size_t from = 0;
    for (std::size_t m = 0; m < console.mark_count; ++m) {
        const Mark& mark = console.marks[m];
        emit(stream, true, kept.substr(from, mark.at - from));
        emit(stream, true, make_mark(mark));
        from = mark.at;
    }
    emit(stream, true, kept.substr(from));
}

std::string_view format_text(const char* format, std::va_list args) {
    std::string& formatted = console.formatted;
    if (formatted.empty()) formatted.resize(1024);
    std::va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(formatted.data(), formatted.size(), format, copy);
    va_end(copy);
    if (length <= 0) return {};
    if (static_cast<std::size_t>(length) >= formatted.size()) {
        formatted.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(formatted.data(), formatted.size(), format, args);
    }
    return std::string_view(formatted.data(), static_cast<std::size_t>(length));
}

int print_formatted(std::FILE* stream, bool on_screen, const char* format, std::va_list args) {
    const std::string_view text = format_text(format, args);
    write_out(stream, on_screen, text);
    return text_columns(text);
}

int hand_out(const DecodedKey& key) {
    if (key.count == 2) console.pending_code = key.codes[1];
    return key.codes[0];
}

// Said once, when the keyboard is given up because keys would echo from then on.
void report_keyboard_loss() {
    if (console.keyboard_loss_reported) return;
    const std::string why = terminal_keyboard_lost();
    if (why.empty()) return;
    console.keyboard_loss_reported = true;
    console_error("%s", why.c_str());
}

}  // namespace

bool capture_console() {
    if (console.captured) return true;
    console.captured = true;
    std::string err;
    if (terminal_take_keyboard(&err) == KeyboardResult::failed) {
        console_error("%s", err.c_str());
        return false;
    }
    console.charset = terminal_charset_is_utf8() ? Charset::utf8 : Charset::ascii;
    console.stdout_on_screen = terminal_shows(1);
    console.stderr_on_screen = terminal_shows(2);
    console.kept.reserve(4096);
    set_screen_cols(current_columns());
    return true;
}

unsigned short screen_cols() { return console.cols; }

void set_screen_cols(unsigned short cols) {
    console.cols = cols;
    console.screen_column.cols = cols;
    console.screen_column.column = 0;
}

unsigned char pending_code() { return console.pending_code; }

void clear_screen() {
    std::fflush(stdout);
    std::fflush(stderr);
    // A new screen takes the window's width as it is now.
    if ((terminal_take_screen_changes() & kTerminalResized) != 0) set_screen_cols(current_columns());
    // A terminal without a clear still starts the next screen on a row of its own.
    if (!terminal_clear() && console.stdout_on_screen && console.screen_column.column != 0)
        write_out(stdout, true, "\r\n");
    console.screen_column.column = 0;
    console.kept.clear();
    console.mark_count = 0;
}

void draw_banner() {
    clear_screen();
    Mark banner;
    banner.kind = Mark::banner;
    write_mark(banner);
}

void drain_keyboard() {
    while (key_waiting() != 0)
        if (read_key() == 0) read_key();
}

void pause_for_key(const char* prompt) {
    drain_keyboard();
    if (prompt != nullptr) console_print("%s", prompt);
    if (read_key() == 0) read_key();
}

int key_waiting() {
    if (console.pending_code != 0) return 255;
    if (!console.decoder.empty()) return 255;
    return terminal_keys_waiting() ? 255 : 0;
}

int read_key() {
    if (console.pending_code != 0) {
        const int code = console.pending_code;
        console.pending_code = 0;
        return code;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    KeyDecoder& decoder = console.decoder;
    for (;;) {
        const DecodedKey key = decoder.next(false);
        if (key.wait == KeyWait::ready) return hand_out(key);
        const int wait = key.wait == KeyWait::empty   ? -1
                         : key.wait == KeyWait::brief ? kEscapeWaitMs
                                                      : kSequenceWaitMs;
        unsigned char bytes[KeyDecoder::kCapacity];
        const long got = terminal_read_keys(bytes, decoder.space(), wait);
        if (got == kTerminalScreenChanged) {
            // In the background (Ctrl+Z, then bg) the screen is the shell's; the next fg
            // brings the program back with a SIGCONT, and the screen is drawn then.
            const unsigned changes = terminal_take_screen_changes();
            if (terminal_in_foreground()) draw_again(changes);
            continue;
        }
        if (got > 0) {
            decoder.feed(bytes, static_cast<std::size_t>(got));
            continue;
        }
        // The wait ran out, or the input has ended: settle what is there.
        const DecodedKey settled = decoder.next(true);
        if (settled.wait == KeyWait::ready) return hand_out(settled);
        if (got < 0) {
            report_keyboard_loss();
            return -1;
        }
    }
}

int console_print(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const int columns = print_formatted(stdout, console.stdout_on_screen, format, args);
    va_end(args);
    return columns;
}

int console_error(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const int columns = print_formatted(stderr, console.stderr_on_screen, format, args);
    va_end(args);
    return columns;
}

int console_glyph(unsigned char cp437) { return console_glyphs(cp437, 1); }

int console_rule(unsigned char cp437) {
    Mark rule;
    rule.kind = Mark::rule;
    rule.glyph = cp437;
    return write_mark(rule);
}

int console_flush_right(const char* text, int used_columns) {
    Mark right;
    right.kind = Mark::flush_right;
    right.used_columns = used_columns;
    std::snprintf(right.text, sizeof right.text, "%s", text);
    return write_mark(right);
}

int console_glyphs(unsigned char cp437, unsigned count) {
    std::string& converted = console.converted;
    converted.clear();
    append_glyphs(converted, cp437, count, console.charset);
    write_out(stdout, console.stdout_on_screen, converted);
    return text_columns(converted);
}

int console_pool_text(const char* bytes, std::size_t count) {
    std::string& converted = console.converted;
    converted.clear();
    pool_text_to_screen(std::string_view(bytes, count), console.charset, converted);
    write_out(stdout, console.stdout_on_screen, converted);
    return text_columns(converted);
}

void console_ignore_interrupt() {
    // The drill goes on: Ctrl+C then ends it as a deadly signal does, the mode given
    // back and every graded answer already saved.
    if (!terminal_ignore_interrupt()) console_error("Ctrl+C cannot be ignored: %s\n", std::strerror(errno));
}
