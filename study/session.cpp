#include "study/session.h"

#include <ctime>

#include "cli/exit_status.h"
#include "index/file_names.h"
#include "pool/open_with_index.h"
#include "text/message_text.h"
#include "console/console.h"
#include "study/arguments.h"
#include "study/picker.h"
#include "study/question_set.h"

bool load_index(Session& session, Failure* failure) {
    std::string err;
    switch (load_index_file(session.index_name, IndexAccess::update, session.index_stream, session.records, &err)) {
        case IndexLoad::loaded: break;
        case IndexLoad::unusable: return fail(failure, study_exit::kIndexUnusable, err);
        case IndexLoad::no_memory: return fail(failure, study_exit::kNoMemory, err);
    }
    session.record_count = static_cast<std::int16_t>(session.records.size());
    return true;
}

std::int16_t count_open(const Session& session) {
    std::int16_t open = 0;
    for (const IndexRecord& record : session.records)
        if (record.correct_in_row < session.cutoff) ++open;
    return open;
}

std::int16_t count_open_in_set(const Session& session) {
    std::int16_t open = 0;
    for (const std::size_t i : session.set)
        if (i < session.records.size() && session.records[i].correct_in_row < session.cutoff) ++open;
    return open;
}

namespace {

void print_introduction(const Session& session) {
    console_print(
        "Please refer to the file STUDY.DOC for information regarding the\n"
        "use and distribution of this program.\n\n"
        " Pool file: \"%s\"\nIndex file: \"%s\"\nThere are %d questions in the pool.\n",
        message_text(session.pool_name).c_str(), message_text(session.index_name).c_str(), session.record_count);
}

void finish_when_all_closed(const Session& session) {
    console_print("\nYou have answered all of the questions at least %d time%s\nNo further study is required.\n",
                  session.cutoff, session.cutoff == 1 ? "" : "s in a row");
    pause_for_key("\nPress any key to end program\n");
    clear_screen();
}

// A narrowed drill says which questions it takes, and ends at once when it takes none.
bool print_set(const Session& session, const SetChoice& choice) {
    const std::string what = set_description(choice);
    if (session.set.empty()) {
        console_print("There is no question %s.\nThere is nothing to drill.\n", what.c_str());
        pause_for_key("\nPress any key to end program\n");
        clear_screen();
        return false;
    }
    const bool one = session.set.size() == 1;
    console_print("This drill takes the %zu question%s %s.\n", session.set.size(), one ? "" : "s", what.c_str());
    return true;
}

void finish_when_set_closed(const Session& session) {
    console_print(
        "\nYou have answered all of the questions of this set at least %d time%s\nNo further study is required.\n",
        session.cutoff, session.cutoff == 1 ? "" : "s in a row");
    pause_for_key("\nPress any key to end program\n");
    clear_screen();
}

void print_study_notes(const Session& session) {
    console_print(
        "Of these, %d require%s further study.\n\n"
        "NOTE: Some of the questions may require you to draw a diagram or complete a\n"
        "      schematic.  In this case, you'll be referred to a figure in the notes,\n"
        "      then asked if you answered the question correctly (reply Y or N).\n\n"
        "NOTE: To skip over a question for the time being, just press the ENTER key.\n"
        "      (It won't be counted against you!)\n\n",
        session.open_count, session.open_count == 1 ? "s" : "");
}

}  // namespace

bool start_session(int argc, char** argv, Session& session, Failure* failure) {
    session.cutoff = kDefaultCutoff;
    session.session_answered = 0;
    session.session_correct = 0;

    StudyArguments args;
    if (!read_study_arguments(argc, argv, args, failure)) return false;
    make_file_names(args.name, session.index_name, session.pool_name);
    session.cutoff = args.cutoff;
    if (!open_pool_and_index(session.pool_name, session.index_name, session.pool_stream, session.index_stream,
                             session.records, failure))
        return false;
    session.record_count = static_cast<std::int16_t>(session.records.size());
    const SetChoice& choice = args.set;
    session.narrowed = choice.narrows();
    if (session.narrowed) session.set = choose_set(session.records, choice);

    // The console reports on standard error why it cannot be captured.
    if (!capture_console()) return fail(failure, study_exit::kNoKeyMode, "");
    draw_banner();
    print_introduction(session);
    if (session.narrowed && !print_set(session, choice)) return fail(failure, study_exit::kDone, "");
    session.open_count = session.narrowed ? count_open_in_set(session) : count_open(session);
    if (session.open_count == 0) {
        if (session.narrowed) finish_when_set_closed(session);
        else finish_when_all_closed(session);
        return fail(failure, study_exit::kDone, "");
    }
    print_study_notes(session);
    pause_for_key("Press any key to begin");
    console_ignore_interrupt();
    seed_random(static_cast<std::uint16_t>(std::time(nullptr) & 0xFFFF));
    return true;
}
