#include "screens/summary.h"

#include "console/banner.h"

namespace {

void write_closing_lines(const SummaryModel& m, FrameWriter& out) {
    if (m.narrowed) {
        if (m.set_open == 0) {
            out.text("Every question of the set is now closed.\n");
        } else {
            const bool one = m.set_open == 1;
            out.print("There %s %d open question%s in the set.\n", one ? "is" : "are", m.set_open, one ? "" : "s");
        }
    }
    if (m.pool_open != 0) {
        const bool one = m.pool_open == 1;
        out.print("There %s %d open question%s in the pool.\n", one ? "is" : "are", m.pool_open, one ? "" : "s");
        return;
    }
    out.print(
        "Congratulations!\n\nYou have successfully completed this question pool by\n"
        "correctly answering all the questions %d time%s.\n\n",
        m.cutoff, m.cutoff == 1 ? "" : "s in a row");
}

}  // namespace

void draw_summary(const SummaryModel& m, Size, FrameWriter& out) {
    write_banner(out);
    out.print(
        "\n            Session   Overall\n\n"
        " Answered:    %5d     %5ld\n"
        "  Correct:    %5d     %5ld\n"
        "Incorrect:    %5d     %5ld\n"
        "    Score:    %5d%%    %5d%%\n",
        m.session_answered, m.overall_answered, m.session_correct, m.overall_correct,
        m.session_answered - m.session_correct, m.overall_answered - m.overall_correct, m.session_score,
        m.overall_score);
    write_closing_lines(m, out);
    out.begin_bottom();
    out.text("\n(Press any key to end the program)\n");
}
