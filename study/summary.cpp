#include "study/summary.h"

#include <climits>
#include <cstdio>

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

int finish_session(Console& console, Session& session) {
    session.pool_stream.reset();
    if (!rewrite_index_file(session.index_stream, session.records)) {
        std::fputs(index_write_error_message(session.index_name).c_str(), stderr);
        return study_exit::kNotSaved;
    }
    const SummaryModel summary = summary_of(session);
    session.records.release();
    const ScreenOf<SummaryModel> screen(summary, draw_summary);
    console.show(screen);
    console.drain_keyboard();
    console.read_key(kAnyKey);
    console.clear();
    return study_exit::kDone;
}
