// study: drills the questions of an indexed pool.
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
    run_drill(console, session);
    const int status = finish_session(console, session);
    // Said once, after the drill: the answers went on being counted without the log.
    std::fputs(answer_log_report(session.answer_log).c_str(), stderr);
    if (status != study_exit::kDone || !session.pool_changed) return status;
    Failure stale;
    fail(&stale, study_exit::kIndexUnusable, index_mismatch_message(session.index_name, session.pool_name));
    return print_failure(stale);
}
