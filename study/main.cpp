// study: drills the questions of an indexed pool.
#include <string>

#include "cli/exit_status.h"
#include "cli/failure.h"
#include "history/saved_answer.h"
#include "pool/check.h"
#include "console/console.h"
#include "study/drill.h"
#include "study/session.h"
#include "study/summary.h"

int main(int argc, char** argv) {
    Console console;
    Session session;
    Failure failure;
    if (!start_session(argc, argv, console, session, &failure)) return print_failure(failure);
    // Refused, the drill goes on, and Ctrl+C ends it as it would any program.
    std::string interrupt_note;
    console.ignore_interrupt(&interrupt_note);
    run_drill(console, session);
    const bool saved = finish_session(console, session, &failure);
    // Said once, after the drill: what could not be saved, what the drill went on
    // without, and a pool that changed under it. An index not saved ends with its status,
    // since that run's answers are lost; the stale pool is said all the same.
    Failure end{study_exit::kDone, saved ? "" : failure.message, ""};
    end.message += interrupt_note + console.keyboard_loss() + answer_log_report(session.answer_log);
    if (session.pool_changed) end.message += index_mismatch_message(session.index_name, session.pool_name);
    end.status = !saved ? study_exit::kNotSaved : session.pool_changed ? study_exit::kIndexUnusable : study_exit::kDone;
    return print_failure(end);
}
