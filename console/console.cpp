#include "console/console.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cli/decimal.h"
#include "console/terminal.h"
#include "text/fail.h"

namespace {

constexpr int kDefaultColumns = 80;
constexpr int kDefaultRows = 25;
// How long to wait for the rest of a key: after ESC alone (so that the Esc key is told
// from the start of a sequence), and inside a sequence that has begun (a longer wait
// only ever joins bytes into one key that is never an answer).
constexpr int kEscapeWaitMs = 40;
constexpr int kSequenceWaitMs = 300;
// A read without a deadline.
constexpr long long kNoDeadline = -1;

// Milliseconds of a clock that only goes forward: the wait of a timed read does not
// follow changes of the time of day.
long long monotonic_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
// A page's top past any screen's end: the last page.
constexpr int kLastTop = 1 << 30;

int from_environment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    unsigned long value = 0;
    if (text == nullptr || !parse_whole_number(text, 0x10000, value)) return fallback;
    return value > 0 && value <= 0xFFFF ? static_cast<int>(value) : fallback;
}

std::size_t bells_in(const Frame& frame) {
    std::size_t bells = 0;
    for (std::size_t i = 0; i < frame.size(); ++i)
        bells += static_cast<std::size_t>(std::count(frame[i].text.begin(), frame[i].text.end(), '\a'));
    return bells;
}

// Appends `text` without its bells: a row drawn again must not ring again.
void append_silent(std::string& out, std::string_view text) {
    for (const char c : text)
        if (c != '\a') out += c;
}

// Whether `now` is `before` with more written behind it: the same rows, the last one
// perhaps longer, more rows after it, and the cursor at the end of what was drawn.
bool grows(const Frame& before, const Frame& now) {
    if (before.empty() || now.size() < before.size() || before.cursor_bytes != std::string::npos) return false;
    const std::size_t last = before.size() - 1;
    for (std::size_t i = 0; i < last; ++i)
        if (!(before[i] == now[i])) return false;
    const Row& was = before[last];
    const Row& is = now[last];
    return is.stream == was.stream && is.text.compare(0, was.text.size(), was.text) == 0;
}

}  // namespace

bool Console::capture(std::string* err) {
    if (captured_) return true;
    captured_ = true;
    if (terminal_take_keyboard(err) == KeyboardResult::failed) return false;
    charset_ = terminal_charset_is_utf8() ? Charset::utf8 : Charset::ascii;
    stdout_on_screen_ = terminal_shows(1);
    stderr_on_screen_ = terminal_shows(2);
    clears_ = terminal_can_clear();
    read_window_size();
    return true;
}

void Console::set_size(Size size) {
    fixed_size_ = true;
    window_ = size;
}

void Console::draw_as_terminal(Size size) {
    set_size(size);
    stdout_on_screen_ = true;
    stderr_on_screen_ = true;
    clears_ = true;
}

bool Console::screen_mode() const { return stdout_on_screen_ && clears_ && window_.rows > 0; }

Size Console::size() const { return screen_mode() ? window_ : Size{window_.cols, 0}; }

void Console::read_window_size() {
    if (fixed_size_) return;
    unsigned cols = 0, rows = 0;
    if (terminal_window_size(&cols, &rows) && cols > 0) {
        window_.cols = static_cast<int>(cols);
        window_.rows = rows > 0 ? static_cast<int>(rows) : from_environment("LINES", kDefaultRows);
        return;
    }
    window_.cols = from_environment("COLUMNS", kDefaultColumns);
    window_.rows = from_environment("LINES", kDefaultRows);
}

void Console::show(const Screen& screen) {
    // A new screen takes the window's size as it is now.
    if ((terminal_take_screen_changes() & kTerminalResized) != 0) read_window_size();
    current_ = &screen;
    picture_ = nullptr;
    top_ = 0;
    bells_rung_ = 0;
    errors_written_ = 0;
    draw(true);
}

void Console::show_picture(const PictureScreen& picture) {
    if ((terminal_take_screen_changes() & kTerminalResized) != 0) read_window_size();
    current_ = nullptr;
    picture_ = &picture;
    draw_picture();
}

void Console::draw_picture() {
    std::vector<std::string> rows;
    std::string last_row;
    const Size window = size();
    picture_->draw(window, rows, last_row);
    // The last row's text laid out as a screen's text is, cut at the width.
    content_.clear();
    FrameWriter out(content_, window.cols, charset_);
    out.text(last_row);
    const std::string last = content_.empty() ? std::string() : content_[0].text;
    std::fflush(stdout);
    std::fflush(stderr);
    drawn_.clear();
    if (!screen_mode()) {
        write(Stream::out, last + "\n");
        return;
    }
    terminal_clear();
    bytes_.clear();
    for (std::size_t i = 0; i < rows.size() && static_cast<int>(i) + 1 < window.rows; ++i) {
        if (i > 0) bytes_ += "\r\n";
        bytes_ += rows[i];
    }
    write(Stream::out, bytes_);
    // An image leaves the cursor where its protocol puts it: the last row is sought.
    terminal_cursor_to_row(window.rows - 1);
    write(Stream::out, last);
}

void Console::update() { draw(false); }

void Console::redraw() {
    read_window_size();
    if (picture_ != nullptr && screen_mode()) {
        draw_picture();
        return;
    }
    if (!screen_mode() || current_ == nullptr) return;
    drawn_.clear();
    draw(false);
}

void Console::clear() {
    current_ = nullptr;
    picture_ = nullptr;
    std::fflush(stdout);
    std::fflush(stderr);
    if (!screen_mode() && line_bytes_ > 0) write(line_stream_, "\n");
    terminal_clear();
    drawn_.clear();
    lines_written_ = 0;
    line_bytes_ = 0;
}

void Console::bell() { write(Stream::out, "\a"); }

const Frame& Console::compose() {
    content_.clear();
    FrameWriter out(content_, size().cols, charset_);
    current_->draw(size(), out);
    if (screen_mode() && !stderr_on_screen_) {
        move_errors_off_screen();
        return on_screen_;
    }
    return content_;
}

// Standard error goes elsewhere than the screen: its rows are written there, once each,
// as lines, and the screen shows the rest.
void Console::move_errors_off_screen() {
    on_screen_.clear();
    std::size_t errors = 0;
    for (std::size_t i = 0; i < content_.size(); ++i) {
        const Row& row = content_[i];
        const bool complete = i + 1 < content_.size();
        if (row.stream != Stream::err) {
            on_screen_.add_copy(row);
            continue;
        }
        if (!complete) continue;
        if (++errors > errors_written_) {
            bytes_.assign(row.text);
            bytes_ += '\n';
            std::fwrite(bytes_.data(), 1, bytes_.size(), stderr);
            std::fflush(stderr);
            errors_written_ = errors;
        }
    }
    if (on_screen_.empty()) on_screen_.add();
    on_screen_.bottom = content_.bottom;
    on_screen_.cursor_bytes = content_.cursor_bytes;
}

void Console::draw(bool fresh) {
    if (current_ == nullptr) return;
    const Frame& source = compose();
    if (screen_mode())
        draw_on_screen(fresh, source);
    else
        draw_lines(fresh);
}

void Console::draw_on_screen(bool fresh, const Frame& source) {
    // A screen read down to its last page stays there as it grows: the feedback below an
    // answer given from the last page leaves the text's end in view.
    const bool at_end = !fresh && page_.pages && top_ == page_.last_top;
    page_ = lay_out(source, window_, at_end ? kLastTop : top_, charset_, shown_);
    top_ = page_.top;
    std::fflush(stdout);
    std::fflush(stderr);
    if (!fresh && grows(drawn_, shown_))
        write_growth();
    else
        write_whole();
    ring_new_bells(source);
    std::swap(drawn_, shown_);
}

void Console::write_whole() {
    bytes_.clear();
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        if (i > 0) bytes_ += "\r\n";
        append_silent(bytes_, shown_[i].text);
    }
    terminal_clear();
    write(Stream::out, bytes_);
    write_cursor();
}

void Console::write_growth() {
    const std::size_t last = drawn_.size() - 1;
    bytes_.clear();
    pending_stream_ = shown_[last].stream;
    put_silent(shown_[last].stream, std::string_view(shown_[last].text).substr(drawn_[last].text.size()));
    for (std::size_t i = last + 1; i < shown_.size(); ++i) {
        put(shown_[i].stream, "\r\n");
        put_silent(shown_[i].stream, shown_[i].text);
    }
    write_pending();
    write_cursor();
}

void Console::put_silent(Stream stream, std::string_view text) {
    if (stream != pending_stream_) write_pending();
    pending_stream_ = stream;
    append_silent(bytes_, text);
}

// Back to where the cursor stands, when that is not the end of the last row (a mark
// follows the prompt there): the start of the row, then the row up to the cursor again.
void Console::write_cursor() {
    if (shown_.cursor_bytes == std::string::npos || shown_.empty()) return;
    bytes_.clear();
    bytes_ += '\r';
    append_silent(bytes_, std::string_view(shown_.back().text).substr(0, shown_.cursor_bytes));
    write(Stream::out, bytes_);
}

void Console::ring_new_bells(const Frame& source) {
    const std::size_t bells = bells_in(source);
    if (bells > bells_rung_) {
        bytes_.assign(bells - bells_rung_, '\a');
        write(Stream::out, bytes_);
    }
    bells_rung_ = std::max(bells_rung_, bells);
}

// Rows as lines of text, each written once, to its own stream with its line end: a log
// of the drill reads as the screens did. Only what is new is written: the rest of the row
// written last, then the rows after it.
void Console::draw_lines(bool fresh) {
    page_ = Page{};
    std::fflush(stdout);
    std::fflush(stderr);
    if (fresh) {
        // A new screen starts on a line of its own, and the terminal, where there is one
        // beside the file, is cleared.
        if (line_bytes_ > 0) write(line_stream_, "\n");
        terminal_clear();
        lines_written_ = 0;
        line_bytes_ = 0;
    }
    const Frame& rows = content_;
    std::size_t i = lines_written_;
    bytes_.clear();
    pending_stream_ = i < rows.size() ? rows[i].stream : Stream::out;
    if (i < rows.size()) {
        const std::string& text = rows[i].text;
        if (text.size() >= line_bytes_) {
            put(rows[i].stream, std::string_view(text).substr(line_bytes_));
        } else {
            // The row written last changed (a word moved on): the rest on a line of its own.
            put(line_stream_, "\n");
            put(rows[i].stream, text);
        }
    }
    for (++i; i < rows.size(); ++i) {
        put(rows[i - 1].stream, "\n");
        put(rows[i].stream, rows[i].text);
    }
    write_pending();
    lines_written_ = rows.size() - 1;
    line_bytes_ = rows.back().text.size();
    line_stream_ = rows.back().stream;
}

// Gathers bytes for one stream and writes them when the stream changes: one write for a
// whole screen of text.
void Console::put(Stream stream, std::string_view bytes) {
    if (stream != pending_stream_) write_pending();
    pending_stream_ = stream;
    bytes_.append(bytes);
}

void Console::write_pending() {
    write(pending_stream_, bytes_);
    bytes_.clear();
}

// A screen's bytes that the system refuses (standard output sent to a full disk, say)
// are not written again, and the drill goes on: every graded answer is written to the
// index and synced apart from the screen, and its own failure is reported; the screen
// has no other place to go, so ending the drill would save nothing more.
void Console::write(Stream stream, std::string_view bytes) {
    if (bytes.empty()) return;
    std::FILE* out = stream == Stream::err ? stderr : stdout;
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fflush(out);
}

bool Console::scroll(Key key) {
    int top = top_;
    switch (key) {
        case Key::page_up: top -= page_.height; break;
        case Key::page_down: top += page_.height; break;
        case Key::line_up: --top; break;
        case Key::line_down: ++top; break;
        default: return false;
    }
    top = std::clamp(top, 0, page_.last_top);
    if (top == top_) return false;
    top_ = top;
    draw(false);
    return true;
}

Key Console::read_key(const KeyTable& keys) { return read_key_until(keys, kNoDeadline); }

Key Console::read_key(const KeyTable& keys, int milliseconds) {
    return read_key_until(keys, monotonic_ms() + std::max(0, milliseconds));
}

Key Console::read_key_until(const KeyTable& keys, long long deadline_ms) {
    for (;;) {
        const NextCode first = next_code(deadline_ms);
        if (first.outcome == CodeRead::time_out) return Key::time_out;
        if (first.outcome == CodeRead::gone) return Key::end_of_input;
        bool took_second = false;
        const Key key = program_key(first.code, pending_code_, page_.pages, takes_arrows(keys), &took_second);
        if (took_second) pending_code_ = 0;
        if (key == Key::end_of_input) return key;
        const bool paging = key == Key::page_up || key == Key::page_down || key == Key::line_up || key == Key::line_down;
        if (paging && page_.pages) {
            if (!scroll(key)) bell();  // already at that end
            continue;
        }
        // Nothing of the screen shows: no key may act on it.
        if (screen_mode() && too_small(window_)) {
            bell();
            continue;
        }
        if (keys.takes(key)) return key;
        bell();
    }
}

void Console::drain_keyboard() {
    while (key_waiting() != 0)
        if (read_code() == 0) read_code();  // a key of two codes goes whole
}

int Console::key_waiting() {
    if (pending_code_ != 0) return 255;
    if (!decoder_.empty()) return 255;
    return terminal_keys_waiting() ? 255 : 0;
}

Console::NextCode Console::hand_out(int first, int second) {
    pending_code_ = static_cast<unsigned char>(second);
    return {CodeRead::code, static_cast<unsigned char>(first)};
}

void Console::on_screen_change(unsigned changes) {
    if ((changes & (kTerminalResized | kTerminalResumed)) != 0) read_window_size();
    // A terminal that cannot be drawn on again keeps what it shows; so does a log.
    if (!screen_mode()) return;
    if (picture_ != nullptr) {
        draw_picture();
        return;
    }
    if (current_ == nullptr) return;
    drawn_.clear();
    draw(false);
}

std::optional<unsigned char> Console::read_code() {
    const NextCode next = next_code(kNoDeadline);
    if (next.outcome != CodeRead::code) return std::nullopt;
    return next.code;
}

Console::NextCode Console::next_code(long long deadline_ms) {
    if (pending_code_ != 0) {
        const unsigned char code = pending_code_;
        pending_code_ = 0;
        return {CodeRead::code, code};
    }
    std::fflush(stdout);
    std::fflush(stderr);
    for (;;) {
        const DecodedKey key = decoder_.next(false);
        if (key.wait == KeyWait::ready) return hand_out(key.codes[0], key.count == 2 ? key.codes[1] : 0);
        int wait = key.wait == KeyWait::brief ? kEscapeWaitMs : kSequenceWaitMs;
        if (key.wait == KeyWait::empty) {
            wait = -1;
            if (deadline_ms != kNoDeadline) {
                const long long left = deadline_ms - monotonic_ms();
                if (left <= 0) return {CodeRead::time_out};
                wait = static_cast<int>(std::min<long long>(left, 60000));
            }
        }
        unsigned char bytes[KeyDecoder::kCapacity];
        const KeyBytes got = terminal_read_keys(bytes, decoder_.space(), wait);
        if (got.outcome == KeysRead::screen_changed) {
            // In the background (Ctrl+Z, then bg) the screen is the shell's; the next fg
            // brings the program back with a SIGCONT, and the screen is drawn then.
            const unsigned changes = terminal_take_screen_changes();
            if (terminal_in_foreground()) on_screen_change(changes);
            continue;
        }
        if (got.outcome == KeysRead::keys) {
            decoder_.feed(bytes, got.count);
            continue;
        }
        // The wait ran out, or the input has ended: settle what is there.
        const DecodedKey settled = decoder_.next(true);
        if (settled.wait == KeyWait::ready)
            return hand_out(settled.codes[0], settled.count == 2 ? settled.codes[1] : 0);
        if (got.outcome == KeysRead::gone) return {CodeRead::gone};
    }
}

std::string Console::keyboard_loss() const { return terminal_keyboard_lost(); }

bool Console::ignore_interrupt(std::string* err) {
    // The drill goes on: Ctrl+C then ends it as a deadly signal does, the mode given
    // back and every graded answer already saved.
    if (terminal_ignore_interrupt()) return true;
    return fail(err, std::string("Ctrl+C cannot be ignored: ") + std::strerror(errno) + "\n");
}
