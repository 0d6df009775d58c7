#include "indexer/scan_status.h"

#include "cli/exit_status.h"

int indexer_status(ScanEnd end) {
    switch (end) {
        case ScanEnd::done: return indexer_exit::kDone;
        case ScanEnd::line_too_long: return indexer_exit::kLineTooLong;
        case ScanEnd::no_id: return indexer_exit::kNoId;
        case ScanEnd::id_too_long: return indexer_exit::kIdTooLong;
        case ScanEnd::no_text: return indexer_exit::kNoText;
        case ScanEnd::text_too_long: return indexer_exit::kTextTooLong;
        case ScanEnd::too_many_questions: return indexer_exit::kTooManyQuestions;
        case ScanEnd::pool_too_large: return indexer_exit::kPoolTooLarge;
        case ScanEnd::read_error: return indexer_exit::kPoolUnusable;
        case ScanEnd::stopped: return indexer_exit::kWriteFailed;
    }
    return indexer_exit::kWriteFailed;
}
