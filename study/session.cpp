#include "study/session.h"

#include <cstdio>
#include <ctime>

#include "cli/decimal.h"
#include "index/file_names.h"
#include "text/message_text.h"
#include "pool/open_with_index.h"
#include "cli/version.h"
#include "screens/introduction.h"
#include "screens/question.h"
#include "study/arguments.h"
#include "study/question_set.h"

namespace {

constexpr int kBadArguments = 1;
constexpr int kNoKeyMode = 5;

void print_usage(const char* program) {
    std::printf(
        "Usage:\n\n   %s pool.idx [cutoff]\n\n"
        "        pool.idx         - path/filename of index file\n"
        "        cutoff           - number of consecutive correct answers required\n"
        "                           to close a question\n",
        message_text(program).c_str());
}

void print_help(const char* program) {
    print_usage(program);
    std::printf(
        "\n        --topic PREFIX   - drill only the questions whose ID starts with PREFIX\n"
        "        --missed         - drill only the questions whose last answer was wrong\n"
        "        --seed S         - the order of the questions, 0 to 4294967295 (default: the clock)\n"
        "        -h, --help       - show this text\n"
        "        --version        - show the program's version\n");
}

}  // namespace

int load_index(Session& session) {
    std::string err;
    const int status = load_index(session.index_name, IndexAccess::update, session.index_stream, session.records, &err);
    if (status != 0) {
        std::fputs(err.c_str(), stderr);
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

IntroductionModel introduction_of(const Session& session, const SetChoice& choice) {
    IntroductionModel model;
    model.pool_name = message_text(session.pool_name);
    model.index_name = message_text(session.index_name);
    model.record_count = session.record_count;
    model.narrowed = session.narrowed;
    if (session.narrowed) {
        model.set_description = set_description(choice);
        model.set_size = session.set.size();
    }
    model.cutoff = session.cutoff;
    return model;
}

// Shows the introduction and waits for a key (Page Up and Page Down move through it
// where it is taller than the window).
void show_introduction(Console& console, const IntroductionModel& model) {
    const ScreenOf<IntroductionModel> screen(model, draw_introduction);
    console.show(screen);
    console.drain_keyboard();
    console.read_key(kAnyKey);
    console.leave();
}

}  // namespace

bool start_session(int argc, char** argv, Console& console, Session& session, int& status) {
    session.cutoff = kDefaultCutoff;
    session.session_answered = 0;
    session.session_correct = 0;

    // argv[0] may be missing when the program is started with an empty argument list.
    const char* program = argc > 0 && argv[0] != nullptr ? argv[0] : "study";
    StudyArguments args;
    const bool fits = parse_study_arguments(argc, argv, args);
    if (!args.unknown.empty()) {
        std::fprintf(stderr, "%s: unknown option `%s'\n", message_text(program).c_str(), message_text(args.unknown).c_str());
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
        std::fprintf(stderr, "%s: --topic needs the start of a question ID\n", message_text(program).c_str());
        print_usage(program);
        status = kBadArguments;
        return false;
    }
    if (args.seed_without_value) {
        std::fprintf(stderr, "%s: --seed needs a value\n", message_text(program).c_str());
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
        std::fprintf(stderr, "Invalid cutoff point: `%s'\n", message_text(args.cutoff).c_str());
        status = kBadArguments;
        return false;
    }
    std::uint32_t seed = 0;
    if (args.seed != nullptr && !parse_drill_seed(args.seed, seed)) {
        std::fprintf(stderr, "Invalid seed: `%s'\n", message_text(args.seed).c_str());
        status = kBadArguments;
        return false;
    }
    std::string err;
    status = open_pool_and_index(session.pool_name, session.index_name, session.pool_stream, session.index_stream,
                                 session.records, &err);
    if (status != 0) {
        std::fputs(err.c_str(), stderr);
        return false;
    }
    session.record_count = static_cast<std::int16_t>(session.records.size());
    SetChoice choice;
    choice.by_topic = args.topic != nullptr;
    if (choice.by_topic) choice.prefix = args.topic;
    choice.missed = args.missed;
    session.narrowed = choice.narrows();
    if (session.narrowed) session.set = choose_set(session.records, choice);

    if (!console.capture(&err)) {
        std::fputs(err.c_str(), stderr);
        status = kNoKeyMode;
        return false;
    }
    IntroductionModel introduction = introduction_of(session, choice);
    status = 0;
    session.open_count = session.narrowed ? count_open_in_set(session) : count_open(session);
    introduction.open_count = session.open_count;
    if (session.narrowed && session.set.empty())
        introduction.end = IntroductionEnd::set_empty;
    else if (session.open_count == 0)
        introduction.end = session.narrowed ? IntroductionEnd::set_closed : IntroductionEnd::all_closed;
    show_introduction(console, introduction);
    if (introduction.end != IntroductionEnd::begin_drill) {
        console.clear();
        return false;
    }
    console.ignore_interrupt();
    session.random.seed(args.seed != nullptr ? seed : static_cast<std::uint16_t>(session.clock->now() & 0xFFFF));
    return true;
}
