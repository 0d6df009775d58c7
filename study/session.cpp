#include "study/session.h"

#include <cstdint>
#include <ctime>
#include <utility>

#include "cli/exit_status.h"
#include "index/file_names.h"
#include "index/no_index_hint.h"
#include "pool/open_with_index.h"
#include "text/message_text.h"
#include "screens/introduction.h"
#include "screens/question.h"
#include "screens/question_text.h"
#include "study/arguments.h"
#include "study/question_set.h"

bool load_index(Session& session, Failure* failure) {
    std::string err;
    const IndexLoad load =
        load_index_file(session.index_name, IndexAccess::update, session.index_stream, session.records, &err);
    if (!index_loaded(load, std::move(err), study_exit::kIndexUnusable, study_exit::kNoMemory, failure)) return false;
    session.record_count = static_cast<std::int16_t>(session.records.size());
    return true;
}

void hash_texts_as_they_are(Session& session) {
    session.text_hashes.assign(session.records.size(), 0);
    std::string text;
    for (std::size_t i = 0; i < session.records.size(); ++i) {
        read_question_text(session.records[i], session.pool_stream.get(), text);
        session.text_hashes[i] = question_text_hash(text);
    }
}

std::int16_t count_open(const Session& session) {
    std::int16_t open = 0;
    for (const IndexRecord& record : session.records)
        if (is_open(record, session.cutoff)) ++open;
    return open;
}

std::int16_t count_open_in_set(const Session& session) {
    std::int16_t open = 0;
    for (const std::size_t i : session.set)
        if (i < session.records.size() && is_open(session.records[i], session.cutoff)) ++open;
    return open;
}

void start_spaced_drill(Session& session, std::uint64_t seed) {
    session.spaced = true;
    // An answer log that cannot be read leaves the counters to start from.
    AnswerLogContents log;
    if (!read_answer_log(session.answer_log.log.name, log, &session.answer_log.unread)) log = AnswerLogContents{};
    start_spaced_picker(session.spaced_picker, session.records, log.answers, session.clock->now(), seed);
    session.spaced_view.assign(session.records.begin(), session.records.end());
    if (!session.narrowed) return;
    std::vector<bool> in_set(session.records.size(), false);
    for (const std::size_t i : session.set)
        if (i < in_set.size()) in_set[i] = true;
    for (std::size_t i = 0; i < in_set.size(); ++i)
        if (!in_set[i]) session.spaced_view[i].correct_in_row = session.cutoff;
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

bool start_session(int argc, char** argv, Console& console, Session& session, Failure* failure) {
    session.cutoff = kDefaultCutoff;
    session.session_answered = 0;
    session.session_correct = 0;

    StudyArguments args;
    if (!read_study_arguments(argc, argv, args, failure)) return false;
    make_file_names(args.name, session.index_name, session.pool_name);
    session.answer_log.log.name = answer_log_name(session.index_name);
    session.cutoff = args.cutoff;
    if (!open_pool_and_index(session.pool_name, session.index_name, session.pool_stream, session.index_stream,
                             session.records, failure, &session.text_hashes)) {
        if (failure != nullptr && failure->status == study_exit::kIndexUnusable)
            add_no_index_hint(session.index_name, args.name, failure->message);
        return false;
    }
    session.record_count = static_cast<std::int16_t>(session.records.size());
    const SetChoice& choice = args.set;
    session.narrowed = choice.narrows();
    if (session.narrowed) session.set = choose_set(session.records, choice);

    std::string err;
    if (!console.capture(&err)) return fail(failure, study_exit::kNoKeyMode, err);
    IntroductionModel introduction = introduction_of(session, choice);
    session.open_count = session.narrowed ? count_open_in_set(session) : count_open(session);
    introduction.open_count = session.open_count;
    if (session.narrowed && session.set.empty())
        introduction.end = IntroductionEnd::set_empty;
    else if (session.open_count == 0)
        introduction.end = session.narrowed ? IntroductionEnd::set_closed : IntroductionEnd::all_closed;
    show_introduction(console, introduction);
    if (introduction.end != IntroductionEnd::begin_drill) {
        console.clear();
        return fail(failure, study_exit::kDone, "");
    }
    session.random.seed(args.seed ? *args.seed : static_cast<std::uint16_t>(session.clock->now() & 0xFFFF));
    session.shuffle = args.shuffle;
    if (args.spaced) start_spaced_drill(session, args.seed ? *args.seed : static_cast<std::uint64_t>(session.clock->now()));
    session.shuffle_random.seed(args.seed ? ~*args.seed : static_cast<std::uint32_t>(session.clock->now()));
    return true;
}
