// One question as a reader takes it from a published pool, before it is checked and
// written in the pool format.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "pool/format.h"

inline constexpr std::size_t kMaxAnswers = 4;
inline constexpr char kSelfGraded = 'Y';

struct Question {
    long line = 0;            // where it starts: an input line, or a record number for JSON
    std::string id;
    char answer_letter = 0;   // as given, in upper case; 0 when the input gives none
    bool self_graded = false; // a flag of its own in the input; the letter Y means the same
    std::string text;         // lines separated by '\n'
    std::vector<std::string> answers;
    std::string reference;    // empty when there is none
    std::string figure;       // the picture the question refers to; empty when there is none
};

// A fault found in the input. `line` is 0 for a fault of the whole file.
struct Problem {
    long line = 0;
    std::string what;
};

// Line ends of every kind (CR LF, a lone CR) become '\n'.
std::string normalize_line_ends(std::string_view text);

// Finds a control character that must not reach a pool (it would upset the indexer or the
// learner's terminal): C0 controls other than blanks, DEL, and the C1 controls as UTF-8.
// Returns its position in `text`, or npos.
std::size_t find_control_character(std::string_view text);
// The position's line, counting the '\n' before it from `first_line`.
long line_at(std::string_view text, std::size_t position, long first_line);
// "control character 0x1B in <where>"
std::string control_character_message(std::string_view text, std::size_t position,
                                      const std::string& where);

// The fault of the question after the most a pool may hold (kMaxQuestions), which
// indexer and study would refuse.
std::string too_many_questions_message();

// A byte order mark at the start of `text` is dropped.
std::string_view skip_byte_order_mark(std::string_view text);

// CSV and JSON can name the right answer in more than one column or member. Each of these
// takes one of them into `letter`; a letter named before must agree. False, with the
// fault in `*err`, otherwise. `name` is the column or member, for the message.
bool take_answer_letter(std::string_view text, const std::string& name, char& letter,
                        std::string* err);  // one letter, any case
bool take_answer_index(long long index, const std::string& name, char& letter,
                       std::string* err);   // 0 to 3
// "yes", "y", "true", "1" and "no", "n", "false", "0" or nothing, in any case.
bool parse_yes_no(std::string_view text, bool& yes);

// Applies the rules every layout shares to every question, in order. Each fault is added
// to `errors`; an ID used before is added to `warnings` only. `unit` names what a
// Question's `line` counts in this layout ("line" or "record"), for the warnings.
// Self-graded questions get the letter Y.
void check_questions(std::vector<Question>& questions, const char* unit,
                     std::vector<Problem>& errors, std::vector<Problem>& warnings);
