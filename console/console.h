// The console: the only way the drill and the exam reach the screen and the keyboard.
// A program hands it a screen (what it shows, and how that is drawn for a size); the
// console draws the screen's rows for the window it has, and draws them again for the
// size of the moment after a resize, after `fg`, or when asked to. Nothing above this
// header knows about termios, escape sequences or signals.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "console/frame.h"
#include "console/keys.h"
#include "console/screen_text.h"

// A screen: what it shows, drawn for any size. The console asks for its rows each time
// it draws it.
class Screen {
public:
    virtual ~Screen() = default;
    // Writes the screen's rows for a window of `size` into `out` (size.rows 0: output
    // that is no window, where every row is a line of text).
    virtual void draw(Size size, FrameWriter& out) const = 0;
};

// A screen drawn by a function of its model. The model must outlive the screen's time on
// the console.
template <typename Model>
class ScreenOf final : public Screen {
public:
    using Draw = void (*)(const Model&, Size, FrameWriter&);
    ScreenOf(const Model& model, Draw draw) : model_(model), draw_(draw) {}
    void draw(Size size, FrameWriter& out) const override { draw_(model_, size, out); }

private:
    const Model& model_;
    Draw draw_;
};

// A screen that is a picture drawn for the terminal by a library (a figure's character
// art or image, escape sequences and all): its rows, written each at the start of its
// own row from the top, and one row of the program's text on the window's last row.
class PictureScreen {
public:
    virtual ~PictureScreen() = default;
    // The rows for a window of `size` (at most size.rows - 1 of them) and the last row's
    // text (UTF-8, cut at the window's width).
    virtual void draw(Size size, std::vector<std::string>& rows, std::string& last_row) const = 0;
};

class Console {
public:
    Console() = default;
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Takes the terminal for the rest of the run (keys without echo and without Enter)
    // and reads the window's size (else COLUMNS and LINES, else 80 by 25) and the
    // locale's character set. Without a terminal the program still runs: screens are
    // written as lines of text, and the keyboard answers "no keyboard" at once. False,
    // with the reason (a line) in `*err`, when there is a terminal whose mode cannot be
    // set: the program must not go on as if keys were read one at a time.
    bool capture(std::string* err);
    // Draws for a window of this size from now on, whatever the terminal says (rows 0:
    // lines of text); for tests and benchmarks.
    void set_size(Size size);
    // Draws on standard output as on a terminal's window of `size`, whatever standard
    // output is (standard error too): for benchmarks that time what a terminal gets.
    void draw_as_terminal(Size size);
    // The size screens are drawn for now (rows 0: lines of text).
    Size size() const;
    Charset charset() const { return charset_; }

    // Clears the screen and draws `screen` from its first row; it stays the current
    // screen until the next show or clear.
    void show(const Screen& screen);
    // Clears the screen and draws `picture`, which is the current screen until the next
    // show or clear, and is drawn again for the window's size after a resize or `fg`.
    // Where standard output is no screen, only its last row is written, as a line.
    void show_picture(const PictureScreen& picture);
    // The current screen has grown (a key's echo, the feedback): draws what is new.
    void update();
    // Draws the current screen again, whole, for the window's size now (after a figure
    // took the screen, for instance).
    void redraw();
    // Blanks the screen; no screen is current afterwards. The program's last call.
    void clear();
    // The current screen is gone: what it drew stays until the next screen is shown, and
    // is not drawn again meanwhile.
    void leave() {
        current_ = nullptr;
        picture_ = nullptr;
    }
    // Rings the bell once.
    void bell();

    // Waits for a key that `keys` takes and returns it; every other key rings the bell.
    // On a screen taller than the window, Page Up, Page Down, Up and Down move through it
    // first. Key::end_of_input when no key can be had any more, at once from then on.
    Key read_key(const KeyTable& keys);
    // The same, waiting no longer than `milliseconds` (0 and up) for it: Key::time_out
    // when none came by then. A key begun in time is read whole.
    Key read_key(const KeyTable& keys, int milliseconds);
    // Throws away every key typed ahead; returns at once when none is waiting.
    void drain_keyboard();

    // The keyboard's codes, as a PC gives them: the next code, 0 to 255, waiting for it;
    // none when the keyboard cannot be read (for good). A key without a character gives
    // two codes, 0 or 224 first; the second stays pending until it is read.
    std::optional<unsigned char> read_code();
    // 255 when a key code can be had without waiting, else 0.
    int key_waiting();
    unsigned char pending_code() const { return pending_code_; }

    // From now on Ctrl+C does not end the program. False, with "Ctrl+C cannot be ignored:
    // REASON" and a line end in `*err`, when the system refuses; the program goes on.
    bool ignore_interrupt(std::string* err);
    // After read_code gave -1 for a keyboard given up because keys would echo from then
    // on: "The terminal cannot be set to read single keys again (tcsetattr: REASON)" and
    // a line end, for main to say once. "" while the keyboard was not lost so.
    std::string keyboard_loss() const;

private:
    bool screen_mode() const;
    void read_window_size();
    void draw(bool fresh);
    const Frame& compose();
    void draw_on_screen(bool fresh, const Frame& source);
    void draw_lines(bool fresh);
    void write_whole();
    void write_growth();
    void write_cursor();
    void ring_new_bells(const Frame& source);
    void move_errors_off_screen();
    bool scroll(Key key);
    Key read_key_until(const KeyTable& keys, long long deadline_ms);
    // What a wait for the next code came to: a code, the deadline passed, or no keyboard.
    enum class CodeRead { code, time_out, gone };
    struct NextCode {
        CodeRead outcome = CodeRead::gone;
        unsigned char code = 0;
    };
    NextCode next_code(long long deadline_ms);
    void write(Stream stream, std::string_view bytes);
    void put(Stream stream, std::string_view bytes);
    void put_silent(Stream stream, std::string_view text);
    void write_pending();
    void on_screen_change(unsigned changes);
    NextCode hand_out(int first, int second);

    bool captured_ = false;
    bool fixed_size_ = false;
    Size window_{80, 25};
    Charset charset_ = Charset::utf8;
    bool stdout_on_screen_ = false;
    bool stderr_on_screen_ = false;
    bool clears_ = false;  // the terminal can be cleared and drawn on again

    void draw_picture();

    const Screen* current_ = nullptr;
    const PictureScreen* picture_ = nullptr;
    Frame content_;   // the current screen's rows at the window's width
    Frame on_screen_; // the same without the rows that go to standard error elsewhere
    Frame shown_;     // what the window shows of them
    Frame drawn_;     // what was last drawn
    Page page_;
    int top_ = 0;
    std::size_t bells_rung_ = 0;
    std::size_t errors_written_ = 0;
    // Lines of text: the rows of the current screen written whole, the bytes written of
    // the one after them, and its stream.
    std::size_t lines_written_ = 0;
    std::size_t line_bytes_ = 0;
    Stream line_stream_ = Stream::out;

    KeyDecoder decoder_;
    unsigned char pending_code_ = 0;
    std::string bytes_;  // what is being written, kept so that drawing allocates nothing
    Stream pending_stream_ = Stream::out;  // the stream bytes_ goes to
};
