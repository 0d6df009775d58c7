#include "poolconv/question.h"

#include <cstdio>
#include <unordered_map>

#include "text/ascii_case.h"
#include "text/fail.h"
#include "text/width.h"

std::string normalize_line_ends(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
        } else {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        }
    }
    return out;
}

std::size_t find_control_character(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte < 0x20 && !is_pool_blank(text[i])) || byte == 0x7F) return i;
        if (is_utf8_c1_control_at(text, i)) return i;
    }
    return std::string_view::npos;
}

long line_at(std::string_view text, std::size_t position, long first_line) {
    long line = first_line;
    for (std::size_t i = 0; i < position && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

std::string control_character_message(std::string_view text, std::size_t position,
                                      const std::string& where) {
    unsigned code = static_cast<unsigned char>(text[position]);
    if (code == 0xC2) code = static_cast<unsigned char>(text[position + 1]);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "control character 0x%02X in ", code);
    return buffer + where;
}

std::string too_many_questions_message() {
    return "the " + std::to_string(kMaxQuestions + 1) + "th question: a pool holds at most " +
           std::to_string(kMaxQuestions) + " questions";
}

std::string_view skip_byte_order_mark(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return text;
}

namespace {

std::string quoted(const std::string& text) {
    return "`" + text + "'";
}

bool holds_blank(const std::string& text) {
    for (char c : text)
        if (is_pool_blank(c)) return true;
    return false;
}

bool text_is_blank(const std::string& text) {
    return trim_blanks(text).empty();
}

// A question's first fault in `*err`. A self-graded question gets the letter Y.
bool check_question(Question& q, std::string* err) {
    if (q.id.empty()) return fail(err, "question without an ID");
    if (q.id.size() > 10) return fail(err, "ID " + quoted(q.id) + " is longer than 10 bytes");
    if (holds_blank(q.id)) return fail(err, "ID " + quoted(q.id) + " holds a blank");
    const std::string name = "question " + quoted(q.id);
    if (text_is_blank(q.text)) return fail(err, name + " has no text");
    if (q.answers.size() > kMaxAnswers) return fail(err, name + " has more than four answers");
    for (std::size_t i = 0; i < q.answers.size(); ++i) {
        if (text_is_blank(q.answers[i]))
            return fail(err, std::string("answer ") + static_cast<char>('A' + i) + " of " + name + " is empty");
    }
    if (q.self_graded || q.answer_letter == kSelfGraded) {
        q.self_graded = true;
        q.answer_letter = kSelfGraded;
        return true;
    }
    if (q.answers.size() < 2) return fail(err, name + " has fewer than two answers");
    if (q.answer_letter == 0) return fail(err, name + " has no answer letter");
    const char last = static_cast<char>('A' + q.answers.size() - 1);
    if (q.answer_letter < 'A' || q.answer_letter > last) {
        return fail(err, "answer letter " + quoted(std::string(1, q.answer_letter)) + " of " + name +
                                " is not one of its answers A to " + last);
    }
    return true;
}

}  // namespace

void check_questions(std::vector<Question>& questions, const char* unit,
                     std::vector<Problem>& errors, std::vector<Problem>& warnings) {
    std::unordered_map<std::string, long> first_use;
    for (auto& q : questions) {
        std::string fault;
        if (!check_question(q, &fault)) errors.push_back({q.line, fault});
        if (q.id.empty()) continue;
        const auto [it, added] = first_use.emplace(q.id, q.line);
        if (!added) {
            warnings.push_back({q.line, "warning: ID " + quoted(q.id) + " is used before, at " +
                                            unit + " " + std::to_string(it->second)});
        }
    }
}

namespace {

bool merge_letter(char given, const std::string& name, char& letter, std::string* err) {
    if (letter != 0 && letter != given) {
        return fail(err, "the answer is given as " + quoted(std::string(1, letter)) + " and, in " + quoted(name) +
                                ", as " + quoted(std::string(1, given)));
    }
    letter = given;
    return true;
}

}  // namespace

bool take_answer_letter(std::string_view text, const std::string& name, char& letter, std::string* err) {
    const std::string_view t = trim_blanks(text);
    const char c = t.size() == 1 ? ascii_upper(t[0]) : 0;
    if (c < 'A' || c > 'Z') return fail(err, quoted(name) + " holds " + quoted(std::string(t)) + ", not an answer letter");
    return merge_letter(c, name, letter, err);
}

bool take_answer_index(long long index, const std::string& name, char& letter, std::string* err) {
    if (index < 0 || index >= static_cast<long long>(kMaxAnswers))
        return fail(err, quoted(name) + " holds " + std::to_string(index) + ", not an answer from 0 to 3");
    return merge_letter(static_cast<char>('A' + index), name, letter, err);
}

bool parse_yes_no(std::string_view text, bool& yes) {
    const std::string_view t = trim_blanks(text);
    for (const char* word : {"yes", "y", "true", "1"}) {
        if (equal_ignoring_case(t, word)) return yes = true;
    }
    for (const char* word : {"no", "n", "false", "0", ""}) {
        if (equal_ignoring_case(t, word)) {
            yes = false;
            return true;
        }
    }
    return false;
}
