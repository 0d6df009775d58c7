#include "tests/support/tmux_drill.h"

#include "tests/support/drill_fixture.h"
#include "tests/support/shell_command.h"
#include "tests/support/text.h"
#include "tests/support/waiting_question.h"

LoggedDrill::LoggedDrill(const std::string& study, const std::vector<std::string>& env)
    : log(dir.file("screen.log")), tmux(80, 24, after_go(dir.path(), shell_quoted(study) + " pool"), env) {
    // The program waits for the log to start; its pool is in place by then.
    write_fixture(dir.file("pool"), {three_questions()[0]});
    tmux.log_then_go(log, dir.path());
}

bool LoggedDrill::at_question() {
    if (!tmux.wait_for("Press any key to begin")) return false;
    tmux.send_keys({"Space"});
    return wait_for_question(tmux).has_value();
}

HoldingDrill::HoldingDrill(const std::string& study, const TempDir& dir, const std::string& name)
    : tmux(80, 24, in_folder(dir, study, shell_quoted(name))) {}

bool HoldingDrill::at_introduction() { return tmux.started() && tmux.wait_for("Press any key to begin"); }

bool HoldingDrill::end() {
    tmux.send_keys({"Space"});
    if (!wait_for_question(tmux)) return false;
    tmux.send_text("x");
    if (!tmux.wait_for("(Press any key to end the program)")) return false;
    tmux.send_keys({"Space"});
    return tmux.wait_exit() == 0;
}
