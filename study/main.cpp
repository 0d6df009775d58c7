// study: drills the questions of an indexed pool.
#include "cli/failure.h"
#include "study/drill.h"
#include "study/session.h"
#include "study/summary.h"

int main(int argc, char** argv) {
    Session session;
    Failure failure;
    if (!start_session(argc, argv, session, &failure)) return print_failure(failure);
    run_drill(session);
    return finish_session(session);
}
