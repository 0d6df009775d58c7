#include "screens/introduction.h"

#include "console/banner.h"

namespace {

void write_all_closed(const IntroductionModel& m, const char* of_what, FrameWriter& out) {
    out.print("\nYou have answered all of the questions%s at least %d time%s\nNo further study is required.\n",
              of_what, m.cutoff, m.cutoff == 1 ? "" : "s in a row");
}

}  // namespace

void draw_introduction(const IntroductionModel& m, Size, FrameWriter& out) {
    const IntroductionEnd end = m.end;
    write_banner(out);
    out.print(
        "Please refer to the file STUDY.DOC for information regarding the\n"
        "use and distribution of this program.\n\n"
        " Pool file: \"%s\"\nIndex file: \"%s\"\nThere are %d questions in the pool.\n",
        m.pool_name.c_str(), m.index_name.c_str(), m.record_count);
    if (m.narrowed) {
        if (end == IntroductionEnd::set_empty)
            out.print("There is no question %s.\nThere is nothing to drill.\n", m.set_description.c_str());
        else
            out.print("This drill takes the %zu question%s %s.\n", m.set_size, m.set_size == 1 ? "" : "s",
                      m.set_description.c_str());
    }
    switch (end) {
        case IntroductionEnd::begin_drill:
            out.print(
                "Of these, %d require%s further study.\n\n"
                "NOTE: Some of the questions may require you to draw a diagram or complete a\n"
                "      schematic.  In this case, you'll be referred to a figure in the notes,\n"
                "      then asked if you answered the question correctly (reply Y or N).\n\n"
                "NOTE: To skip over a question for the time being, just press the ENTER key.\n"
                "      (It won't be counted against you!)\n\n",
                m.open_count, m.open_count == 1 ? "s" : "");
            out.begin_bottom();
            out.text("Press any key to begin");
            return;
        case IntroductionEnd::all_closed:
            write_all_closed(m, "", out);
            break;
        case IntroductionEnd::set_closed:
            write_all_closed(m, " of this set", out);
            break;
        case IntroductionEnd::set_empty:
            break;
    }
    out.begin_bottom();
    out.text("\nPress any key to end program\n");
}
