// The console layer in a real terminal: a probe program calls its operations inside
// a private tmux server, and the tests read the screen, the cursor and the mode.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"
#include "tests/support/text.h"

namespace {

const std::string kProbe = CONSOLE_PROBE_PATH;
const std::string kTitle = "Pemry License Exam Study Assistant";

std::string probe(const std::vector<std::string>& steps) {
    std::string command = shell_quoted(kProbe);
    for (const std::string& step : steps) command += " " + shell_quoted(step);
    return command;
}

// The first `count` rows of the screen, trailing blanks removed.
std::vector<std::string> top_rows(Tmux& t, std::size_t count) {
    std::vector<std::string> rows = t.rows();
    rows.resize(count);
    for (std::string& row : rows) row = rtrim(row);
    return rows;
}

// A file that a command in the pane writes, once it is complete.
std::string wait_for_file(const std::string& path, const std::string& ending = "\n") {
    std::string text;
    eventually([&] {
        text = read_file(path);
        return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
    });
    return text;
}

std::string pane_tty(Tmux& t) {
    const std::string text = t.tmux({"display-message", "-p", "-t", "t", "#{pane_tty}"});
    return text.substr(0, text.find('\n'));
}

// The flags of the terminal's mode, as `stty -a` names them.
std::vector<std::string> mode_flags(const std::string& stty_output) {
    std::vector<std::string> flags;
    std::istringstream in(stty_output);
    std::string word;
    while (in >> word)
        if (word.find('=') == std::string::npos && word.back() != ';') flags.push_back(word);
    return flags;
}

bool has_flag(const std::vector<std::string>& flags, const std::string& flag) {
    for (const std::string& f : flags)
        if (f == flag) return true;
    return false;
}

std::vector<std::string> live_mode(Tmux& t) {
    return mode_flags(run_program({"/bin/stty", "-F", pane_tty(t), "-a"}).out);
}

TEST(ConsoleTerminal, BannerLandsCentredAt80Columns) {
    Tmux t(80, 24, "echo left-over text; " + probe({"capture", "banner", "pause"}));
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.wait_for(kTitle)) << t.screen();
    const std::vector<std::string> rows = t.rows();
    EXPECT_EQ(rtrim(rows[0]), std::string(21, ' ') + "┌" + repeat("─", 36) + "┐");
    EXPECT_EQ(rows[1], repeat("─", 21) + "┤ " + kTitle + " ├" + repeat("─", 21));
    EXPECT_EQ(rtrim(rows[2]), std::string(21, ' ') + "└" + repeat("─", 36) + "┘");
    EXPECT_EQ(rtrim(rows[3]), "");
    EXPECT_EQ(t.cursor(), std::make_pair(0, 4));
    EXPECT_EQ(t.screen().find("left-over"), std::string::npos);
    t.send_keys({"x"});
    EXPECT_EQ(t.wait_exit(), 0);
}

// Narrower than the box, the title stands over a rule of the window's width, wrapped
// between its words; nothing runs over.
TEST(ConsoleTerminal, NarrowScreenShowsTheTitleOverARule) {
    Tmux t(30, 12, probe({"capture", "banner", "pause"}));
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.wait_for("Assistant")) << t.screen();
    const std::vector<std::string> expected = {
        "Pemry License Exam Study",
        "Assistant",
        repeat("─", 30),
        "",
    };
    EXPECT_EQ(top_rows(t, 4), expected);
    EXPECT_EQ(t.cursor(), std::make_pair(0, 4));
    t.send_keys({"x"});
    EXPECT_EQ(t.wait_exit(), 0);
}

// A PC text console moves on to the next row as soon as a character lands in its last
// column; a line feed or carriage return that follows a full row acts from there.
TEST(ConsoleTerminal, OutputAfterAFullRowStartsOnTheNextRow) {
    Tmux t(20, 10,
           probe({"capture", "clear", "fill", "print=\\n", "print=after line feed\\n", "fill",
                  "print=\\rZ", "glyph=196", "pause"}));
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.wait_for("Z─")) << t.screen();
    const std::vector<std::string> expected = {std::string(20, 'x'), "", "after line feed",
                                               std::string(20, 'x'), "Z─"};
    EXPECT_EQ(top_rows(t, 5), expected);
    t.send_keys({"x"});
    EXPECT_EQ(t.wait_exit(), 0);
}

TEST(ConsoleTerminal, PausesDiscardTypedAheadKeysAndTakeWholeKeys) {
    Tmux t(60, 20,
           probe({"capture", "print=ready\\n", "await", "pause=P1>", "key", "pause=P2>", "key",
                  "pause=P3>", "pending", "waiting", "key"}));
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.wait_for("ready")) << t.screen();
    // Two letters and F1 typed before the pause: it throws them away and waits.
    t.send_bytes("ab\x1bOP");
    ASSERT_TRUE(t.wait_for("P1>")) << t.screen();
    t.send_text("z");
    t.send_text("q");
    ASSERT_TRUE(t.wait_for("P1>key=113")) << t.screen();
    // F1 ends a pause with both its codes: the next key is a new one.
    ASSERT_TRUE(t.wait_for("P2>")) << t.screen();
    t.send_keys({"F1"});
    t.send_text("q");
    ASSERT_TRUE(t.wait_for("P2>key=113")) << t.screen();
    // The up arrow ends a pause on 224; its 72 stays pending.
    ASSERT_TRUE(t.wait_for("P3>")) << t.screen();
    t.send_keys({"Up"});
    ASSERT_TRUE(t.wait_for("P3>pending=72\nwaiting=255\nkey=72")) << t.screen();
    EXPECT_EQ(t.wait_exit(), 0);
}

TEST(ConsoleTerminal, KeysGiveTheirPcCodes) {
    struct Key {
        std::string send;  // tmux key name, or "text:" / "bytes:" and what to send
        std::string codes;
    };
    const std::vector<Key> keys = {
        {"Enter", "13"},        {"C-j", "10"},           {"a", "97"},
        {"X", "88"},            {"C-v", "22"},           {"Escape", "27"},
        {"Up", "224 72"},       {"Down", "224 80"},      {"Left", "224 75"},
        {"Right", "224 77"},    {"Home", "224 71"},      {"End", "224 79"},
        {"PPage", "224 73"},    {"NPage", "224 81"},     {"IC", "224 82"},
        {"DC", "224 83"},       {"C-Up", "224 72"},      {"S-Left", "224 75"},
        {"F1", "0 59"},         {"F7", "0 65"},          {"F10", "0 68"},
        {"F11", "0 133"},       {"F12", "0 134"},        {"M-a", "0 30"},
        {"M-x", "0 45"},        {"text:é", "130"},       {"bytes:\x1b[[A", "0 59"},
        {"bytes:\x1b[2X", "0 255"},
    };
    Tmux t(60, 40, probe({"capture", "print=ready\\n", "echo-keys"}));
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.wait_for("ready")) << t.screen();
    int count = 0;
    for (const Key& key : keys) {
        if (key.send.rfind("text:", 0) == 0)
            t.send_text(key.send.substr(5));
        else if (key.send.rfind("bytes:", 0) == 0)
            t.send_bytes(key.send.substr(6));
        else
            t.send_keys({key.send});
        ++count;
        ASSERT_TRUE(t.wait_for("\n#" + std::to_string(count) + " " + key.codes + "\n", 5))
            << key.send << "\n" << t.screen();
    }
    // A sequence that arrives in two writes is still one key.
    t.send_bytes("\x1b[1;5");
    t.send_bytes("B");
    ASSERT_TRUE(t.wait_for("\n#" + std::to_string(++count) + " 224 80\n", 5)) << t.screen();
    t.send_keys({"q"});
    EXPECT_EQ(t.wait_exit(), 0);
}

struct WayOut {
    const char* what;
    std::vector<std::string> steps;
    std::string key;  // sent at the pause; empty: the signal below
    int sig;
    int status;
};

TEST(ConsoleTerminal, KeyModeWhileRunningAndTheModeBackOnEveryWayOut) {
    const std::vector<WayOut> ways = {
        {"normal end", {"capture", "pause=P>"}, "x", 0, 0},
        {"other exit status", {"capture", "pause=P>", "exit=3"}, "x", 0, 3},
        {"Ctrl+C", {"capture", "pause=P>"}, "C-c", 0, 128 + SIGINT},
        {"SIGTERM", {"capture", "pause=P>"}, "", SIGTERM, 128 + SIGTERM},
        {"SIGHUP", {"capture", "pause=P>"}, "", SIGHUP, 128 + SIGHUP},
        {"SIGQUIT", {"capture", "pause=P>"}, "", SIGQUIT, 128 + SIGQUIT},
    };
    for (const WayOut& way : ways) {
        SCOPED_TRACE(way.what);
        TempDir dir;
        Tmux t(60, 10,
               "ulimit -c 0; cd " + shell_quoted(dir.path()) + "; stty -a > before; " + probe(way.steps) +
                   "; s=$?; stty -a > after; exit $s");
        ASSERT_TRUE(t.started());
        ASSERT_TRUE(t.wait_for("P>")) << t.screen();
        const std::vector<std::string> before = mode_flags(wait_for_file(dir.file("before")));
        const std::vector<std::string> running = live_mode(t);
        for (const char* flag : {"-icanon", "-echo", "isig", "-icrnl"}) EXPECT_TRUE(has_flag(running, flag)) << flag;
        // Output processing is left as it was.
        for (const char* flag : {"opost", "onlcr"}) EXPECT_EQ(has_flag(running, flag), has_flag(before, flag)) << flag;

        if (!way.key.empty()) {
            t.send_keys({way.key});
        } else {
            const int pid = t.find_pid("console_probe");
            ASSERT_GT(pid, 0);  // kill(0, ...) would hit the test itself
            kill(pid, way.sig);
        }
        EXPECT_EQ(t.wait_exit(), way.status);
        EXPECT_EQ(read_file(dir.file("after")), read_file(dir.file("before")));
    }
}

TEST(ConsoleTerminal, CtrlZGivesTheModeBackUntilTheProgramContinues) {
    TempDir dir;
    // A shell with job control, as at a prompt: Ctrl+Z stops the probe, the shell
    // records the mode it then has, and `fg` continues it.
    Tmux t(60, 10,
           "set -m; cd " + shell_quoted(dir.path()) + "; stty -a > before; " +
               probe({"capture", "pause=P>", "key"}) +
               "; stty -a > stopped.tmp; mv stopped.tmp stopped; fg; s=$?; stty -a > after; exit $s");
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.wait_for("P>")) << t.screen();
    t.send_keys({"C-z"});
    const std::string stopped = wait_for_file(dir.file("stopped"));
    EXPECT_EQ(stopped, read_file(dir.file("before")));
    // Continued in the foreground, it has its key mode again.
    EXPECT_TRUE(eventually([&] { return has_flag(live_mode(t), "-icanon"); })) << t.screen();
    t.send_text("z");
    t.send_text("q");
    ASSERT_TRUE(t.wait_for("key=113")) << t.screen();
    EXPECT_EQ(t.wait_exit(), 0);
    EXPECT_EQ(read_file(dir.file("after")), read_file(dir.file("before")));
}

TEST(ConsoleTerminal, CtrlCIsNoKeyAndIsIgnoredOnceGivenUp) {
    Tmux t(60, 10, probe({"capture", "ignore-int", "pause=P>", "key"}));
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.wait_for("P>")) << t.screen();
    t.send_keys({"C-c"});
    t.send_text("z");
    t.send_text("r");
    ASSERT_TRUE(t.wait_for("P>key=114")) << t.screen();
    EXPECT_EQ(t.wait_exit(), 0);
}

TEST(ConsoleTerminal, ClearActsOnTheScreenWhileStandardOutputGoesToAFile) {
    TempDir dir;
    Tmux t(80, 10,
           "cd " + shell_quoted(dir.path()) + "; echo left-over text; " +
               probe({"capture", "print=hello\\n", "banner", "error=P>", "pause"}) + " > out");
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.wait_for("P>")) << t.screen();
    EXPECT_EQ(top_rows(t, 2), (std::vector<std::string>{"P>", ""}));
    t.send_keys({"x"});
    EXPECT_EQ(t.wait_exit(), 0);
    const std::string out = read_file(dir.file("out"));
    EXPECT_EQ(out.rfind("hello\n", 0), 0u) << out;
    EXPECT_NE(out.find(kTitle), std::string::npos) << out;
    EXPECT_EQ(out.find('\x1b'), std::string::npos) << out;
    EXPECT_EQ(out.find('\r'), std::string::npos) << out;
}

TEST(ConsoleTerminal, ADumbTerminalGetsNoClearButAFreshRow) {
    Tmux t(80, 10,
           "echo left-over text; TERM=dumb " +
               probe({"capture", "print=abc", "clear", "print=def", "clear", "pause=P>"}));
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.wait_for("P>")) << t.screen();
    EXPECT_EQ(top_rows(t, 4), (std::vector<std::string>{"left-over text", "abc", "def", "P>"}));
    t.send_keys({"x"});
    EXPECT_EQ(t.wait_exit(), 0);
}

// Hang-up with SIGHUP ignored: the terminal's input ends for good, and the keyboard
// answers -1 at once from then on.
TEST(ConsoleTerminal, AHungUpTerminalEndsTheKeyboardForGood) {
    TempDir dir;
    const std::string out = dir.file("out");
    Tmux t(60, 10,
           "trap '' HUP; " +
               probe({"capture", "pause=P>", "key", "drain", "waiting", "pause", "key"}) + " > " +
               shell_quoted(out));
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(eventually([&] { return read_file(out) == "P>"; }));
    t.tmux({"kill-server"});
    EXPECT_EQ(wait_for_file(out, "waiting=0\nkey=-1\n"), "P>key=-1\nwaiting=0\nkey=-1\n");
}

TEST(ConsoleWithoutTerminal, KeysAreMinusOneAtOnceAndTheWidthComesFromColumns) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"COLUMNS=100", "cols=100"}, {"COLUMNS=", "cols=80"},
        {"COLUMNS=0", "cols=80"},    {"COLUMNS=12x", "cols=80"},
    };
    for (const auto& [env, cols] : cases) {
        RunOptions options;
        options.new_session = true;  // no controlling terminal
        options.env = {env};
        options.timeout_seconds = 10;
        const RunResult result = run_program(
            {kProbe, "capture", "cols", "clear", "banner", "pause=P>", "key", "waiting", "drain", "key"},
            options);
        EXPECT_EQ(result.status, 0) << env;
        EXPECT_EQ(result.out.rfind(cols + "\n", 0), 0u) << env << "\n" << result.out;
        EXPECT_NE(result.out.find(kTitle), std::string::npos) << result.out;
        EXPECT_EQ(result.out.find('\x1b'), std::string::npos) << result.out;
        const std::string ending = "P>key=-1\nwaiting=0\nkey=-1\n";
        EXPECT_TRUE(result.out.size() > ending.size() &&
                    result.out.compare(result.out.size() - ending.size(), ending.size(), ending) == 0)
            << result.out;
    }
}

}  // namespace
