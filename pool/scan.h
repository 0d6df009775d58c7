// The pool scan: finds each question's header line and text, the one reading of the
// pool format. indexer writes what it finds; study checks an index against it.
#pragma once

#include <string>

#include "index/record.h"
#include "pool/line_reader.h"

// How a scan ends: at the pool's end, at the first fault of the pool, or stopped by the
// sink. indexer turns each into its exit status.
enum class ScanEnd {
    done,
    line_too_long,       // a line of more than kMaxLineBytes bytes
    no_id,               // a header line with nothing before its answer letter
    id_too_long,         // an ID of more than kMaxIdLength bytes
    no_text,             // a header line with no text after it
    text_too_long,       // a text of more than kMaxTextBytes bytes
    too_many_questions,  // more than kMaxQuestions
    pool_too_large,      // a text starting 2 GiB or more into the pool
    read_error,          // a read of the pool failed
    stopped,             // the sink stopped the scan or failed to finish
};

// Takes each question's record as the scan finds it, in pool order.
class QuestionSink {
public:
    // True to go on; false stops the scan, with the reason (if any) in `*err`.
    virtual bool take(const IndexRecord& record, std::string* err) = 0;
    // Called once as the scan ends, however it ends: a sink that holds records back hands
    // them on. False, with the reason in `*err`, puts `stopped` and that reason in place
    // of the scan's own end and message: taking each record at once would have stopped
    // it there.
    virtual bool finish(std::string*) { return true; }

protected:
    ~QuestionSink() = default;
};

// Reads the pool to its end and hands one record per question to `sink`, its counters
// 0. Anything but `done` comes with the message of the fault, line end included, or the
// sink's reason, in `*err`. The records of the questions before a fault have been
// handed on. A read of the pool that fails stops the scan with `read_error` at the
// first line it touches, before that line's question is handed on, and without a
// message: the caller, who knows the pool's name, gives it from `pool.read_error`.
//
// A UTF-8 byte order mark that starts the pool is read as the start of the file, not
// as part of its first line; the positions still count its three bytes.
//
// A header line whose answer letter is none of A to D and Y (a header such as "Q1"
// alone, read as the ID "Q" with the letter "1") is taken as it stands, and the first
// of them gives a warning, line end included, in `*warning` (when given): the number of
// its line, the line, and what it was taken as. One per pool, however many there are.
ScanEnd scan_pool(LineReader& pool, QuestionSink& sink, std::string* err, std::string* warning = nullptr);

// Whether `letter`, as the scan stores it, is one that the drill grades: A to D, or Y for
// a question the learners grade themselves.
bool is_gradable_letter(char letter);
