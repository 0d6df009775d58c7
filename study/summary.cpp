#include "study/summary.h"

#include <climits>

#include "cli/exit_status.h"
#include "progress/score_percent.h"
#include "screens/question.h"

int score(long long correct, long long answered) {
    const long long percent = score_percent(correct, answered);
    // Only counters that no drill produces can leave the range of int.
    if (percent > INT_MAX) return INT_MAX;
    if (percent < INT_MIN) return INT_MIN;
    return static_cast<int>(percent);
}

SummaryModel summary_of(const Session& session) {
    SummaryModel m;
    // Sums over a long-used index pass 32767; they are kept in 32 bits.
    for (const IndexRecord& record : session.records) {
        m.overall_answered += record.times_answered;
        m.overall_correct += record.times_correct;
    }
    m.session_answered = session.session_answered;
    m.session_correct = session.session_correct;
    m.session_score = score(session.session_correct, session.session_answered);
    m.overall_score = score(m.overall_correct, m.overall_answered);
    // A narrowed drill counts the open questions of its set first, then those of the
    // whole pool.
    m.narrowed = session.narrowed;
    m.set_open = session.open_count;
    m.pool_open = session.narrowed ? count_open(session) : session.open_count;
    m.cutoff = session.cutoff;
    return m;
}

bool finish_session(Console& console, Session& session, Failure* failure) {
    session.pool_stream.reset();
    if (!rewrite_index_file(session.index_stream, session.records))
        return fail(failure, study_exit::kNotSaved, index_write_error_message(session.index_name));
    const SummaryModel summary = summary_of(session);
    session.records.release();
    const ScreenOf<SummaryModel> screen(summary, draw_summary);
    console.show(screen);
    console.drain_keyboard();
    console.read_key(kAnyKey);
    console.clear();
    return true;
}
