// The pool scan: finds each question's header line and text, the one reading of the
// pool format. indexer writes what it finds; study checks an index against it.
#pragma once

#include <string>

#include "index/record.h"
#include "pool/line_reader.h"

// What a scan ends with. The numbers are indexer's exit statuses for the same faults.
inline constexpr int kScanDone = 0;
inline constexpr int kScanLineTooLong = 1;
inline constexpr int kScanNoId = 2;
inline constexpr int kScanIdTooLong = 3;
inline constexpr int kScanNoText = 4;
inline constexpr int kScanTextTooLong = 4;
inline constexpr int kScanReadError = 4;
inline constexpr int kScanTooManyQuestions = 4;  // more than kMaxQuestions
inline constexpr int kScanPoolTooLarge = 4;      // a text starting 2 GiB or more into the pool

// Takes each question's record as the scan finds it, in pool order.
class QuestionSink {
public:
    // kScanDone to go on; any other status stops the scan, which then returns it.
    virtual int take(const IndexRecord& record) = 0;
    // Called once as the scan ends, however it ends: a sink that holds records back
    // hands them on. kScanDone, or a status that the scan then returns instead of its own
    // and without its message: taking each record at once would have stopped it there.
    virtual int finish() { return kScanDone; }

protected:
    ~QuestionSink() = default;
};

// Reads the pool to its end and hands one record per question to `sink`, its counters
// 0. Returns kScanDone, or the status of the first fault with its message (line end
// included) in `*err`, or the status with which the sink stopped the scan or failed to
// finish (`*err` untouched). The records of the questions before a fault have been
// handed on. A read of the pool that fails stops the scan with kScanReadError at the
// first line it touches, before that line's question is handed on; the caller, who
// knows the pool's name, gives the message (pool_read_error_message with
// `pool.read_error`).
int scan_pool(LineReader& pool, QuestionSink& sink, std::string* err);

// The report of a pool that could not be read: "Error reading pool `name': reason\n".
std::string pool_read_error_message(const std::string& pool_name, int error);
