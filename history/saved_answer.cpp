/*
 * Saves each graded answer to the index and then to the log, and turns the log failures kept
 * during the run into one closing report.
 */
#include "history/saved_answer.h"

#include "index/writer.h"

SavedAnswer save_graded_answer(std::FILE* index_stream, std::size_t position, const IndexRecord& record,
                               RunAnswerLog& log, const LoggedAnswer& answer) {
    SavedAnswer saved;
    saved.counted = write_record_at(index_stream, position, record);
    // Later answers only raise the count: a second one after the failure makes it 2.
    if (!log.failure.empty()) {
        ++log.not_logged;
        return saved;
    }
    std::string err;
    saved.logged = append_answer(log.log, answer, &err);
    if (!saved.logged) {
        // Never left empty, since a non-empty `failure` is what stops later appends.
        log.failure = err.empty() ? log.log.name + ": the answer could not be written\n" : err;
        log.not_logged = 1;
    }
    return saved;
}

std::string answer_log_report(const RunAnswerLog& log) {
    // A log that could be neither read nor written has one report of the system's.
    std::string report = log.unread;
    if (log.failure != log.unread) report += log.failure;
    if (!log.unread.empty()) report += "The answer log was not read: the counters alone were used in its place.\n";
    // A log that was not read but took every append ends here, without a count.
    if (log.failure.empty()) return report;
    const std::string count = std::to_string(log.not_logged);
    return report + "The answers are counted in the index, but " + count + (log.not_logged == 1 ? " is" : " are") +
           " not in the answer log.\n";
}
