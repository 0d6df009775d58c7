// poolexam's exit statuses. The faults it shares with study end as study's do.
#pragma once

#include "index/file.h"
#include "pool/open_with_index.h"

inline constexpr int kExamEnded = 0;      // the result was shown; also --help, --version
inline constexpr int kWrongCall = 1;      // a wrong command line or value
inline constexpr int kNotSaved = 1;       // the index or the history could not be written at the end
// kPoolUnusable (2), kIndexUnusable (3) and kIndexNoMemory (4) come from common.
inline constexpr int kNoKeyMode = 5;      // the terminal cannot be set to read single keys
inline constexpr int kNoSuchExam = 6;     // the pool has no gradable question, or fewer than asked for
