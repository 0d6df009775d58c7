// indexer: reads a question pool once and writes its index, one record per question.
#include <cstdio>
#include <string>

#include "cli/exit_status.h"
#include "cli/failure.h"
#include "cli/standard_output.h"
#include "console/terminal.h"
#include "files/file.h"
#include "files/new_file_guard.h"
#include "files/replace_file.h"
#include "index/file.h"
#include "index/file_names.h"
#include "indexer/arguments.h"
#include "indexer/indexing.h"
#include "indexer/keep_progress.h"
#include "text/append_format.h"
#include "text/message_text.h"

namespace {

// The index is written all the same when standard output refuses this line: the run
// then ends with the refusal once the index is done.
bool print_building_line(const std::string& index_name, const std::string& pool_name, Failure* failure) {
    const std::string line = formatted("Building index %s from pool %s\n", quoted_name(index_name).c_str(),
                                       quoted_name(pool_name).c_str());
    return write_standard_output(line, indexer_exit::kNotShown, failure);
}

}  // namespace

int main(int argc, char** argv) {
    // A new file of this run that has a name goes with it when a signal ends it.
    install_ending_signal_guard({terminal_hold_ending_signals, terminal_release_ending_signals,
                                 terminal_remove_on_ending_signal, terminal_forget_ending_signal_removal});
    Arguments arguments;
    Failure failure;
    if (!read_indexer_arguments(argc, argv, arguments, &failure)) return print_failure(failure);
    std::string index_name, pool_name;
    make_file_names(arguments.name, index_name, pool_name);

    // The pool first: when it is missing, an existing index is left as it was.
    File pool;
    if (!open_pool(pool_name, pool, &failure)) return print_failure(failure);

    if (!arguments.keep_progress) {
        // indexer NAME: the index written in place, every counter 0; progress it held is
        // kept in a copy.
        File index;
        long reset = 0;
        if (!open_new_index(index_name, pool_name, pool.get(), index, reset, &failure))
            return print_failure(failure);
        Failure not_shown;
        const bool shown = print_building_line(index_name, pool_name, &not_shown);
        if (reset > 0) std::fputs(progress_reset_line(reset, backup_name(index_name)).c_str(), stderr);
        std::string warning;
        const bool written = write_index(pool, pool_name, index, &warning, &failure);
        std::fputs(warning.c_str(), stderr);
        if (!written) return print_failure(failure);
        return shown ? indexer_exit::kDone : print_failure(not_shown);
    }

    // indexer --keep-progress NAME: the same records, with the counters of the old index
    // carried over. The new index is written beside the old one and renamed onto it, so
    // that any failure leaves the old one and all its progress as they were.
    File old_index;  // holds the lock until the end
    IndexRecords old_records;
    if (!load_old_index(index_name, pool_name, pool.get(), old_index, old_records, &failure))
        return print_failure(failure);
    FileReplacement replacement;
    if (!begin_new_index(index_name, replacement, &failure)) return print_failure(failure);
    Failure not_shown;
    bool shown = print_building_line(index_name, pool_name, &not_shown);
    CarriedProgress carried;
    std::string warning;
    const bool written =
        write_index_keeping_progress(pool, pool_name, old_records, replacement, carried, &warning, &failure);
    std::fputs(warning.c_str(), stderr);
    if (!written) return print_failure(failure);
    if (shown && !old_records.empty())
        shown = write_standard_output(carried_progress_line(carried) + restarted_line(carried), indexer_exit::kNotShown,
                                      &not_shown);
    return shown ? indexer_exit::kDone : print_failure(not_shown);
}
