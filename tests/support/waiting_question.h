// The wait for a question that waits for its answer in a real terminal: a question other
// than the one before, at a prompt with nothing typed behind it. The header and the
// prompt are read off one capture of the screen, so that they are of the same screen and
// never the header of one question with the prompt of the next.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/support/tmux.h"

// The prompts as the screens show them, without the blank after the colon; a question
// that names a figure says how to view it.
inline constexpr char kAnswerPrompt[] = "Answer? (X to exit):";
inline constexpr char kSelfGradedPrompt[] = "Did you get it right? (Y or N, X to exit):";
inline constexpr char kFigureAnswerPrompt[] = "Answer? (V to view the figure, X to exit):";
inline constexpr char kFigureSelfGradedPrompt[] = "Did you get it right? (Y or N, V to view the figure, X to exit):";
inline constexpr char kExamPrompt[] = "Answer? (X to end the exam):";
inline constexpr char kFigureExamPrompt[] = "Answer? (V to view the figure, X to end the exam):";

struct WaitingQuestion {
    std::string id;                 // the header's first word
    std::vector<std::string> rows;  // the capture it was read off, blanks at the rows' ends removed
    const std::string& header() const { return rows.front(); }
};

// Polls until the screen shows the header of a question other than `not_id` on its first
// row and one of `prompts` as the last row that is not blank; nullopt after `seconds`.
std::optional<WaitingQuestion> wait_for_question(
    Tmux& tmux, const std::string& not_id = "",
    const std::vector<std::string>& prompts = {kAnswerPrompt, kSelfGradedPrompt, kFigureAnswerPrompt,
                                               kFigureSelfGradedPrompt},
    double seconds = 15);

// Polls until question `number` of `of` of an exam waits at one of `prompts`.
std::optional<WaitingQuestion> wait_for_exam_question(
    Tmux& tmux, int number, int of, const std::vector<std::string>& prompts = {kExamPrompt, kFigureExamPrompt},
    double seconds = 15);
