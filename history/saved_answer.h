// A graded answer saved the one way the drill and the practice exam save it: the
// question's record written back to the index and the answer's line appended to the
// answer log beside it, each through to the disk, under the index's lock that the
// program holds for its whole run.
//
// The order: the record first, then the log line. The index is the learner's progress
// and the log only tells when each answer came, so the counters reach the disk as soon
// as the answer is graded, whatever becomes of the log. A kill at any moment then loses
// at most the answer being saved: before the record's write nothing of it is kept (the
// write is one call, which a kill does not cut in two); after it and before the log's
// the counters hold it and the log does not; during the log's write a torn last line,
// which every reader of the log skips. So the log and the counters differ by at most
// that one answer, and always in the same direction: the log never tells of an answer
// the counters lack.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>

#include "history/answer_log.h"
#include "index/record.h"

// The answer log as one run of a program writes it. It is opened at the first answer.
// After the first write that fails nothing more is written to it in this run (a log with
// a gap at its end, rather than holes), and the failure is kept to be reported once,
// after the run: the answers are still counted in the index. A log that could not be
// read at the start (what --spaced and the exam's chance draw on) is kept to be
// reported with it: the run went on from the counters alone.
struct RunAnswerLog {
    RunAnswerLog() = default;
    explicit RunAnswerLog(std::string name) : log(std::move(name)) {}

    AnswerLog log;
    std::string unread;    // the report of the log that could not be read; empty when read
    std::string failure;   // the first failure's "name: reason\n"; empty while there is none
    long not_logged = 0;   // answers left out of the log since then
};

struct SavedAnswer {
    bool counted = false;  // the record reached the index file and the disk
    bool logged = false;   // the answer's line reached the log and the disk
};

// Writes `record` at record place `position` of the open index `index_stream` and syncs
// it, then appends `answer`'s line to `log` and syncs that. A record that was not written
// leaves the caller to say so ("Can't update question record!") and to keep the record in
// memory for the rewrite at the end; a log line that was not written is kept in `log` for
// answer_log_report.
SavedAnswer save_graded_answer(std::FILE* index_stream, std::size_t position, const IndexRecord& record,
                               RunAnswerLog& log, const LoggedAnswer& answer);

// What to say on standard error after a run whose log could not be read or written:
// for a log not read, the system's report and that the counters were used alone; for a
// log not written, the system's report and how many answers it lacks. Empty when
// nothing failed.
std::string answer_log_report(const RunAnswerLog& log);
