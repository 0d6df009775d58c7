#include "tests/support/waiting_question.h"

#include <functional>

#include "tests/support/text.h"

namespace {

// A question at one of `prompts` whose header `wanted` accepts, read off one capture.
std::optional<WaitingQuestion> waiting(Tmux& tmux, const std::vector<std::string>& prompts,
                                       const std::function<bool(const std::string& id, const std::string& header)>& wanted) {
    std::vector<std::string> rows = tmux.trimmed_rows();
    std::size_t last = rows.size();
    while (last > 0 && rows[last - 1].empty()) --last;
    // The header's row and the prompt's are two rows at least.
    if (last < 2) return std::nullopt;
    bool at_prompt = false;
    for (const std::string& prompt : prompts) at_prompt = at_prompt || rows[last - 1] == prompt;
    const std::string id = rows[0].substr(0, rows[0].find(' '));
    if (!at_prompt || id.empty() || !wanted(id, rows[0])) return std::nullopt;
    return WaitingQuestion{id, std::move(rows)};
}

std::optional<WaitingQuestion> poll(Tmux& tmux, const std::vector<std::string>& prompts, double seconds,
                                    const std::function<bool(const std::string&, const std::string&)>& wanted) {
    std::optional<WaitingQuestion> found;
    eventually([&] { return (found = waiting(tmux, prompts, wanted)).has_value(); }, seconds);
    return found;
}

}  // namespace

std::optional<WaitingQuestion> wait_for_question(Tmux& tmux, const std::string& not_id,
                                                 const std::vector<std::string>& prompts, double seconds) {
    return poll(tmux, prompts, seconds, [&](const std::string& id, const std::string&) { return id != not_id; });
}

std::optional<WaitingQuestion> wait_for_exam_question(Tmux& tmux, int number, int of,
                                                      const std::vector<std::string>& prompts, double seconds) {
    const std::string wanted = "     Question " + std::to_string(number) + " of " + std::to_string(of);
    return poll(tmux, prompts, seconds,
                [&](const std::string&, const std::string& header) { return header.find(wanted) != std::string::npos; });
}
