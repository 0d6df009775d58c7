// study: drills the questions of an indexed pool.
#include "study/drill.h"
#include "study/session.h"
#include "study/summary.h"

int main(int argc, char** argv) {
    Session session;
    int status = 0;
    if (!start_session(argc, argv, session, status)) return status;
    run_drill(session);
    return finish_session(session);
}
