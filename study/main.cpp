// study: drills the questions of an indexed pool.
#include "cli/failure.h"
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
    return finish_session(console, session);
}
