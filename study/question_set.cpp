#include "study/question_set.h"

#include "text/ascii_case.h"
#include "text/message_text.h"

bool in_set(const IndexRecord& record, const SetChoice& choice) {
    if (choice.by_topic && !starts_with_ignoring_case(record_id_view(record), choice.prefix)) return false;
    if (choice.missed && !(record.times_answered > 0 && record.correct_in_row == 0)) return false;
    return true;
}

std::vector<std::size_t> choose_set(std::span<const IndexRecord> records, const SetChoice& choice) {
    std::vector<std::size_t> set;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (in_set(records[i], choice)) set.push_back(i);
    return set;
}

std::string set_description(const SetChoice& choice) {
    std::string text;
    if (choice.by_topic) text = "whose ID starts with " + message_text(choice.prefix);
    if (choice.missed) text += std::string(text.empty() ? "" : "\nand ") + "whose last answer was wrong";
    return text;
}
