#include "console/console.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "common/decimal.h"
#include "console/banner.h"
#include "console/key_decoder.h"
#include "console/screen_text.h"
#include "console/terminal.h"

namespace {

constexpr unsigned kDefaultColumns = 80;
// How long to wait for the rest of a key: after ESC alone (so that the Esc key is
// told from the start of a sequence), and inside a sequence that has begun (a longer
// wait only ever joins bytes into one key that is never an answer).
constexpr int kEscapeWaitMs = 40;
constexpr int kSequenceWaitMs = 300;

// The layer's state for the run.
struct Console {
    bool captured = false;
    unsigned short cols = 0;        // the screen's width
    unsigned char pending_code = 0; // the second code of an extended key, not yet handed out
    // The screen is cleared in the terminal's own default colours: a terminal cannot
    // report a cell's colour, and no colour is ever set.
    KeyDecoder decoder;
    PoolText pool_text;
    ScreenColumn screen_column;     // where the output stands on the terminal
    bool stdout_on_screen = false;
    bool stderr_on_screen = false;
    bool keyboard_loss_reported = false;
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

void write_out(std::FILE* stream, bool on_screen, std::string_view bytes) {
    if (on_screen) {
        console.placed.clear();
        place_text(console.screen_column, bytes, console.placed);
        bytes = console.placed;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    std::fflush(stream);
}

// A UTF-8 sequence held back at the end of pool text is settled before any other
// output, so everything reaches the screen in program order.
void settle_pool_text() {
    if (!console.pool_text.holding()) return;
    std::string rest;
    console.pool_text.finish(rest);
    write_out(stdout, console.stdout_on_screen, rest);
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
    settle_pool_text();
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
    unsigned cols = terminal_window_columns();
    if (cols == 0) cols = columns_from_environment();
    console.stdout_on_screen = terminal_shows(1);
    console.stderr_on_screen = terminal_shows(2);
    set_screen_cols(static_cast<unsigned short>(cols));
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
    settle_pool_text();
    std::fflush(stdout);
    std::fflush(stderr);
    // A terminal without a clear still starts the next screen on a row of its own.
    if (!terminal_clear() && console.stdout_on_screen && console.screen_column.column != 0)
        write_out(stdout, true, "\r\n");
    console.screen_column.column = 0;
}

void draw_banner() {
    clear_screen();
    write_out(stdout, console.stdout_on_screen, banner_text(console.cols));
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
    settle_pool_text();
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

int console_glyphs(unsigned char cp437, unsigned count) {
    settle_pool_text();
    const std::string glyph = cp437_glyph(cp437);
    std::string& converted = console.converted;
    converted.clear();
    for (unsigned i = 0; i < count; ++i) converted += glyph;
    write_out(stdout, console.stdout_on_screen, converted);
    return text_columns(converted);
}

int console_pool_text(const char* bytes, std::size_t count) {
    std::string& converted = console.converted;
    converted.clear();
    console.pool_text.convert(bytes, count, converted);
    write_out(stdout, console.stdout_on_screen, converted);
    return text_columns(converted);
}

void console_ignore_interrupt() {
    // The drill goes on: Ctrl+C then ends it as a deadly signal does, the mode given
    // back and every graded answer already saved.
    if (!terminal_ignore_interrupt()) console_error("Ctrl+C cannot be ignored: %s\n", std::strerror(errno));
}
