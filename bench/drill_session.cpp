#include "bench/drill_session.h"

#include <cerrno>
#include <cstdio>

#include "cli/failure.h"
#include "files/file_error.h"
#include "history/answer_log.h"

bool open_drill_session(Session& session, const std::string& pool_path, const std::string& index_path,
                        const Clock& clock, std::string* err) {
    session.clock = &clock;
    session.index_name = index_path;
    session.pool_name = pool_path;
    session.pool_stream.reset(std::fopen(pool_path.c_str(), "rb"));
    if (!session.pool_stream) {
        *err = file_error_message(pool_path, errno);
        return false;
    }
    Failure failure;
    if (!load_index(session, &failure)) {
        *err = failure.message;
        return false;
    }
    hash_texts_as_they_are(session);
    session.answer_log.log.name = answer_log_name(index_path);
    session.open_count = count_open(session);
    session.random.seed(1);
    return true;
}

Key right_key(const IndexRecord& record) {
    switch (record.answer_letter) {
        case 'A': return Key::a;
        case 'B': return Key::b;
        case 'C': return Key::c;
        case 'D': return Key::d;
        default: return Key::y;
    }
}
