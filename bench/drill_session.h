// The drill's session for the benchmarks that run the drill's own functions on a
// generated pool: as start-up leaves it, without the terminal.
#pragma once

#include <string>

#include "console/clock.h"
#include "console/keys.h"
#include "index/record.h"
#include "study/session.h"

// Both files open, the records loaded, each text's hash taken from the pool as it is,
// the answer log named beside the index (as study names it), the open questions
// counted and the order seeded with 1; the time is `clock`'s. False with the message in
// `*err`.
bool open_drill_session(Session& session, const std::string& pool_path, const std::string& index_path,
                        const Clock& clock, std::string* err);

// The key that answers `record` right.
Key right_key(const IndexRecord& record);
