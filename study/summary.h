// The end of a drill: the whole index written back, then the statistics.
#pragma once

#include "cli/failure.h"
#include "console/console.h"
#include "screens/summary.h"
#include "study/session.h"

// Writes every record back, shows this run's and all runs' statistics on `console` and
// waits for a key. False, with the index's write error and status 1 in `*failure`, when
// the index could not be written; nothing is shown then.
bool finish_session(Console& console, Session& session, Failure* failure);

// The statistics of `session` as the summary shows them.
SummaryModel summary_of(const Session& session);

// A percentage rounded down; 0 when nothing was answered.
int score(long long correct, long long answered);
