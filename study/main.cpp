// study: drills the questions of an indexed pool.
#include "console/console.h"
#include "study/drill.h"
#include "study/session.h"
#include "study/summary.h"

int main(int argc, char** argv) {
    Console console;
    Session session;
    int status = 0;
    if (!start_session(argc, argv, console, session, status)) return status;
    run_drill(console, session);
    return finish_session(console, session);
}
