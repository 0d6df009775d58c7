#include "study/session.h"

#include <ctime>

#include "cli/decimal.h"
#include "index/file_names.h"
#include "text/message_text.h"
#include "pool/open_with_index.h"
#include "cli/version.h"
#include "console/console.h"
#include "study/arguments.h"
#include "study/picker.h"
#include "study/question_set.h"

namespace {

constexpr int kBadArguments = 1;
constexpr int kNoKeyMode = 5;

void print_usage(const char* program) {
    console_print(
        "Usage:\n\n   %s pool.idx [cutoff]\n\n"
        "        pool.idx         - path/filename of index file\n"
        "        cutoff           - number of consecutive correct answers required\n"
        "                           to close a question\n",
        message_text(program).c_str());
}

void print_help(const char* program) {
    print_usage(program);
    console_print(
        "\n        --topic PREFIX   - drill only the questions whose ID starts with PREFIX\n"
        "        --missed         - drill only the questions whose last answer was wrong\n"
        "        -h, --help       - show this text\n"
        "        --version        - show the program's version\n");
}

}  // namespace

int load_index(Session& session) {
    std::string err;
    const int status = load_index(session.index_name, IndexAccess::update, session.index_stream, session.records, &err);
    if (status != 0) {
        console_error("%s", err.c_str());
        return status;
    }
    session.record_count = static_cast<std::int16_t>(session.records.size());
    return 0;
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

bool start_session(int argc, char** argv, Session& session, int& status) {
    session.cutoff = kDefaultCutoff;
    session.session_answered = 0;
    session.session_correct = 0;

    // argv[0] may be missing when the program is started with an empty argument list.
    const char* program = argc > 0 && argv[0] != nullptr ? argv[0] : "study";
    StudyArguments args;
    const bool fits = parse_study_arguments(argc, argv, args);
    if (!args.unknown.empty()) {
        console_error("%s: unknown option `%s'\n", message_text(program).c_str(), message_text(args.unknown).c_str());
        print_usage(program);
        status = kBadArguments;
        return false;
    }
    if (args.help || args.version) {
        if (args.help) print_help(program);
        else print_version("study");
        status = 0;
        return false;
    }
    if (args.topic_without_prefix) {
        console_error("%s: --topic needs the start of a question ID\n", message_text(program).c_str());
        print_usage(program);
        status = kBadArguments;
        return false;
    }
    if (!fits) {
        print_usage(program);
        status = kBadArguments;
        return false;
    }
    make_file_names(args.name, session.index_name, session.pool_name);
    if (args.cutoff != nullptr && !parse_cutoff(args.cutoff, session.cutoff)) {
        console_error("Invalid cutoff point: `%s'\n", message_text(args.cutoff).c_str());
        status = kBadArguments;
        return false;
    }
    std::string err;
    status = open_pool_and_index(session.pool_name, session.index_name, session.pool_stream, session.index_stream,
                                 session.records, &err);
    if (status != 0) {
        console_error("%s", err.c_str());
        return false;
    }
    session.record_count = static_cast<std::int16_t>(session.records.size());
    SetChoice choice;
    choice.by_topic = args.topic != nullptr;
    if (choice.by_topic) choice.prefix = args.topic;
    choice.missed = args.missed;
    session.narrowed = choice.narrows();
    if (session.narrowed) session.set = choose_set(session.records, choice);

    if (!capture_console()) {
        status = kNoKeyMode;
        return false;
    }
    draw_banner();
    print_introduction(session);
    status = 0;
    if (session.narrowed && !print_set(session, choice)) return false;
    session.open_count = session.narrowed ? count_open_in_set(session) : count_open(session);
    if (session.open_count == 0) {
        if (session.narrowed) finish_when_set_closed(session);
        else finish_when_all_closed(session);
        return false;
    }
    print_study_notes(session);
    pause_for_key("Press any key to begin");
    console_ignore_interrupt();
    seed_random(static_cast<std::uint16_t>(std::time(nullptr) & 0xFFFF));
    return true;
}
