#include "tests/support/tmux.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/run_program.h"
#include "tests/support/text.h"

namespace {

std::string tmux_path() {
    for (const char* candidate : {"/usr/bin/tmux", "/usr/local/bin/tmux", "/bin/tmux"})
        if (std::filesystem::exists(candidate)) return candidate;
    return "/usr/bin/tmux";
}

void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

Tmux::Tmux(int cols, int rows, const std::string& command, const std::vector<std::string>& env) {
    char pattern[] = "/tmp/pooltmux.XXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    dir_ = pattern;
    socket_ = dir_ + "/socket";
    const std::string conf = dir_ + "/tmux.conf";
    std::ofstream(conf) << "set -g status off\n"
                           "set -g remain-on-exit on\n"
                           "set -g remain-on-exit-format \"\"\n"
                           "set -g default-terminal tmux-256color\n"
                           "set -g escape-time 0\n"
                           "set -g history-limit 0\n";
    // -u: UTF-8 on the screen whatever the locale of the test run.
    std::vector<std::string> args = {tmux_path(), "-u", "-S", socket_, "-f", conf,
                                     "new-session", "-d", "-s", "t",
                                     "-x", std::to_string(cols), "-y", std::to_string(rows)};
    // The programs' screens depend on the locale's character set: UTF-8 unless the test
    // asks for another.
    args.push_back("-e");
    args.push_back("LC_ALL=C.UTF-8");
    for (const auto& entry : env) {
        args.push_back("-e");
        args.push_back(entry);
    }
    // The command runs in a shell that outlives it and records its status: tmux's own
    // record of a dead pane's status is not reliable. The trap keeps the shell alive
    // through Ctrl+C and friends; the command itself gets the default dispositions.
    status_file_ = dir_ + "/status";
    const std::string script = dir_ + "/command.sh";
    std::ofstream(script) << "trap : INT TERM HUP QUIT\n"
                          << "trap 'echo $? > " << status_file_ << ".tmp; mv " << status_file_
                          << ".tmp " << status_file_ << "' EXIT\n"
                          << command << "\n";
    args.push_back("/bin/sh " + script);
    const RunResult result = run_program(args);
    started_ = result.status == 0;
    // The window keeps its size even when no client is attached.
    if (started_) tmux({"set-option", "-g", "window-size", "manual"});
}

Tmux::~Tmux() {
    if (!socket_.empty()) run_program({tmux_path(), "-S", socket_, "kill-server"});
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
}

std::string Tmux::tmux(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {tmux_path(), "-u", "-S", socket_};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_program(argv).out;
}

void Tmux::send_keys(const std::vector<std::string>& keys) {
    std::vector<std::string> args = {"send-keys", "-t", "t"};
    args.insert(args.end(), keys.begin(), keys.end());
    tmux(args);
}

void Tmux::send_text(const std::string& text) { tmux({"send-keys", "-t", "t", "-l", text}); }

void Tmux::send_bytes(const std::string& bytes) {
    std::vector<std::string> args = {"send-keys", "-t", "t", "-H"};
    char hex[3];
    for (unsigned char c : bytes) {
        std::snprintf(hex, sizeof hex, "%02x", c);
        args.push_back(hex);
    }
    tmux(args);
}

std::vector<std::string> Tmux::rows() {
    return split_lines(tmux({"capture-pane", "-p", "-N", "-t", "t"}));
}

std::vector<std::string> Tmux::trimmed_rows() {
    std::vector<std::string> result = rows();
    for (std::string& row : result) row = rtrim(row);
    return result;
}

std::string Tmux::screen() {
    std::string joined;
    for (const auto& row : trimmed_rows()) joined += row + "\n";
    return joined;
}

std::pair<int, int> Tmux::cursor() {
    const std::string text = tmux({"display-message", "-p", "-t", "t", "#{cursor_x} #{cursor_y}"});
    int x = -1, y = -1;
    std::sscanf(text.c_str(), "%d %d", &x, &y);
    return {x, y};
}

bool Tmux::wait_for(const std::string& text, double timeout_seconds) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long>(timeout_seconds * 1000));
    while (std::chrono::steady_clock::now() < deadline) {
        if (screen().find(text) != std::string::npos) return true;
        sleep_ms(20);
    }
    return screen().find(text) != std::string::npos;
}

bool Tmux::wait_gone(const std::string& text, double timeout_seconds) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long>(timeout_seconds * 1000));
    while (std::chrono::steady_clock::now() < deadline) {
        if (screen().find(text) == std::string::npos) return true;
        sleep_ms(20);
    }
    return false;
}

int Tmux::wait_exit(double timeout_seconds) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long>(timeout_seconds * 1000));
    for (;;) {
        std::ifstream in(status_file_);
        int status = -1;
        if (in >> status) return status;
        if (std::chrono::steady_clock::now() >= deadline) return -1;
        sleep_ms(20);
    }
}

int Tmux::find_pid(const std::string& name) {
    // Breadth-first over the pane's descendants.
    std::vector<int> queue = {pane_pid()};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const int pid = queue[i];
        if (pid <= 0) continue;
        const std::string proc = "/proc/" + std::to_string(pid);
        std::string comm;
        std::getline(std::ifstream(proc + "/comm"), comm);
        if (i > 0 && comm == name.substr(0, 15)) return pid;
        std::ifstream children(proc + "/task/" + std::to_string(pid) + "/children");
        int child = 0;
        while (children >> child) queue.push_back(child);
    }
    return 0;
}

int Tmux::pane_pid() {
    const std::string text = tmux({"display-message", "-p", "-t", "t", "#{pane_pid}"});
    return std::atoi(text.c_str());
}

void Tmux::resize(int cols, int rows) {
    tmux({"resize-window", "-t", "t", "-x", std::to_string(cols), "-y", std::to_string(rows)});
}

void Tmux::log_then_go(const std::string& log, const std::string& folder) {
    tmux({"pipe-pane", "-t", "t", "-o", "cat > " + shell_quoted(log)});
    std::ofstream(folder + "/go");
}

std::string after_go(const std::string& folder, const std::string& command) {
    return "cd " + shell_quoted(folder) + " && while [ ! -e go ]; do sleep 0.02; done; " + command;
}
