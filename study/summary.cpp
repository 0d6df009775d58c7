#include "study/summary.h"

#include <climits>

#include "cli/exit_status.h"
#include "console/console.h"

namespace {

void print_statistics(const Session& session) {
    // Sums over a long-used index pass 32767; they are kept in 32 bits.
    long overall_answered = 0;
    long overall_correct = 0;
    for (const IndexRecord& record : session.records) {
        overall_answered += record.times_answered;
        overall_correct += record.times_correct;
    }
    console_print(
        "\n            Session   Overall\n\n"
        " Answered:    %5d     %5d\n"
        "  Correct:    %5d     %5d\n"
        "Incorrect:    %5d     %5d\n"
        "    Score:    %5d%%    %5d%%\n",
        session.session_answered, static_cast<int>(overall_answered), session.session_correct,
        static_cast<int>(overall_correct), session.session_answered - session.session_correct,
        static_cast<int>(overall_answered - overall_correct),
        score(session.session_correct, session.session_answered), score(overall_correct, overall_answered));
}

// A narrowed drill counts the open questions of its set first, then those of the
// whole pool, which the line below counts as it always does.
void print_set_line(std::int16_t set_open) {
    if (set_open == 0) {
        console_print("Every question of the set is now closed.\n");
        return;
    }
    const bool one = set_open == 1;
    console_print("There %s %d open question%s in the set.\n", one ? "is" : "are", set_open, one ? "" : "s");
}

void print_closing_line(const Session& session) {
    std::int16_t pool_open = session.open_count;
    if (session.narrowed) {
        print_set_line(session.open_count);
        pool_open = count_open(session);
    }
    if (pool_open != 0) {
        const bool one = pool_open == 1;
        console_print("There %s %d open question%s in the pool.\n", one ? "is" : "are", pool_open, one ? "" : "s");
        return;
    }
    console_print(
        "Congratulations!\n\nYou have successfully completed this question pool by\n"
        "correctly answering all the questions %d time%s.\n\n",
        session.cutoff, session.cutoff == 1 ? "" : "s in a row");
}

}  // namespace

int score(long long correct, long long answered) {
    if (answered == 0) return 0;
    const long long percent = correct * 100 / answered;  // rounds towards zero
    // Only counters that no drill produces can leave the range of int.
    if (percent > INT_MAX) return INT_MAX;
    if (percent < INT_MIN) return INT_MIN;
    return static_cast<int>(percent);
}

int finish_session(Session& session) {
    session.pool_stream.reset();
    if (!rewrite_index_file(session.index_stream, session.records)) {
        console_error("%s", index_write_error_message(session.index_name).c_str());
        return study_exit::kNotSaved;
    }
    draw_banner();
    print_statistics(session);
    print_closing_line(session);
    session.records.release();
    pause_for_key("\n(Press any key to end the program)\n");
    clear_screen();
    return study_exit::kDone;
}
