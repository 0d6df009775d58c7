// Drives a program inside a real terminal: a private tmux server with a fixed window
// size, keys typed with send-keys, the screen read with capture-pane.
#pragma once

#include <string>
#include <vector>

class Tmux {
public:
    // Starts a private server (its own socket, no user configuration, no status line)
    // with one window of `cols` x `rows` running the shell command `command` (several
    // commands may follow each other), in the locale C.UTF-8 unless `env` sets LC_ALL.
    // The screen stays as the command left it.
    Tmux(int cols, int rows, const std::string& command, const std::vector<std::string>& env = {});
    ~Tmux();
    Tmux(const Tmux&) = delete;
    Tmux& operator=(const Tmux&) = delete;

    bool started() const { return started_; }

    // tmux key names, one key each: "Enter", "F1", "Up", "C-c", "x", "Escape".
    void send_keys(const std::vector<std::string>& keys);
    // Text typed as it stands, character by character.
    void send_text(const std::string& text);
    // Raw bytes, as if the terminal had sent them (escape sequences, split sequences).
    void send_bytes(const std::string& bytes);

    // The visible screen, one string per row, trailing blanks kept (each row is exactly
    // as wide as the window, in characters, not bytes).
    std::vector<std::string> rows();
    // The same rows with the blanks at their ends removed.
    std::vector<std::string> trimmed_rows();
    // The rows joined with line feeds, trailing blanks removed: handy for searching.
    std::string screen();
    // Cursor position, column first, both counted from 0.
    std::pair<int, int> cursor();

    // Polls the screen until `text` shows (true) or `timeout_seconds` pass (false).
    bool wait_for(const std::string& text, double timeout_seconds = 30);
    // Polls until `text` is gone from the screen.
    bool wait_gone(const std::string& text, double timeout_seconds = 30);
    // Polls until the command has ended; returns its exit status, or -1 on timeout.
    // A command killed by a signal gives 128 + the signal's number.
    int wait_exit(double timeout_seconds = 30);
    // The pid of the shell that runs the command.
    int pane_pid();
    // The pid of the first process below the pane's shell whose name is `name`
    // (the program's file name), or 0 when there is none.
    int find_pid(const std::string& name);
    // Resizes the window.
    void resize(int cols, int rows);

    // Runs a tmux command on this server and returns what it printed.
    std::string tmux(const std::vector<std::string>& args);

    // Logs every byte the window's program sends to the terminal from now on into the
    // file `log`, then makes the file `go` in `folder`, which lets a command made by
    // after_go start: so the log holds the program's output from its first byte.
    void log_then_go(const std::string& log, const std::string& folder);

private:
    std::string dir_;
    std::string socket_;
    std::string status_file_;
    bool started_ = false;
};

// The shell command that runs `command` in `folder` once the file `go` is there (see
// Tmux::log_then_go).
std::string after_go(const std::string& folder, const std::string& command);
