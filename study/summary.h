// The end of a drill: the whole index written back, then the statistics.
#pragma once

#include "console/console.h"
#include "screens/summary.h"
#include "study/session.h"

// Writes every record back, shows this run's and all runs' statistics on `console` and
// waits for a key. Returns the exit status: 0, or 1 when the index could not be written.
int finish_session(Console& console, Session& session);

// The statistics of `session` as the summary shows them.
SummaryModel summary_of(const Session& session);

// A percentage rounded down; 0 when nothing was answered.
int score(long long correct, long long answered);
