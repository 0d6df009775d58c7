#include "poolconv/json_input.h"

#include <cstdint>
#include <cstdio>

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// Which member a name stands for, by its place in this list; -1 for an ignored one.
enum Member { kId, kQuestion, kAnswers, kAnswer, kCorrectLetter, kCorrect, kRefs, kReference,
              kSelfGraded, kMemberCount };
constexpr const char* kMemberNames[kMemberCount] = {
    "id", "question", "answers", "answer", "correct_letter", "correct", "refs", "reference",
    "selfgraded"};

int member_of(std::string_view name) {
    for (int m = 0; m < kMemberCount; ++m)
        if (equal_ignoring_case(name, kMemberNames[m])) return m;
    return -1;
}

std::string named(int member) {
    return std::string("`") + kMemberNames[member] + "'";
}

// A string member with the line ends made plain; false with `fault` when it is not a string
// or holds a control character.
bool take_string(const json& value, int member, std::string& out, std::string& fault) {
    if (!value.is_string()) {
        fault = named(member) + " is not a string";
        return false;
    }
    const std::string& text = value.get_ref<const std::string&>();
    const std::size_t bad = find_control_character(text);
    if (bad != std::string::npos) {
        fault = control_character_message(text, bad, named(member));
        return false;
    }
    out = normalize_line_ends(text);
    return true;
}

bool take_id(const json& value, std::string& id, std::string& fault) {
    if (value.is_number_integer()) {
        id = value.dump();
        return true;
    }
    if (!take_string(value, kId, id, fault)) {
        if (!value.is_string()) fault = named(kId) + " is neither a string nor a whole number";
        return false;
    }
    id = std::string(trim_blanks(id));
    return true;
}

bool take_answers(const json& value, std::vector<std::string>& answers, std::string& fault) {
    if (!value.is_array()) {
        fault = named(kAnswers) + " is not an array of strings";
        return false;
    }
    for (const json& answer : value) {
        std::string text;
        if (!take_string(answer, kAnswers, text, fault)) {
            if (!answer.is_string()) fault = named(kAnswers) + " is not an array of strings";
            return false;
        }
        answers.push_back(std::move(text));
    }
    return true;
}

bool take_member(int member, const json& value, Question& q, std::string& fault) {
    std::string text;
    switch (member) {
        case kId: return take_id(value, q.id, fault);
        case kQuestion: return take_string(value, member, q.text, fault);
        case kAnswers: return take_answers(value, q.answers, fault);
        case kAnswer:
        case kCorrectLetter:
            return take_string(value, member, text, fault) &&
                   take_answer_letter(text, kMemberNames[member], q.answer_letter, fault);
        case kCorrect:
            if (!value.is_number_integer()) {
                fault = named(member) + " is not a whole number";
                return false;
            }
            if (value.is_number_unsigned() && value.get<std::uint64_t>() >= kMaxAnswers) {
                fault = named(member) + " holds " + value.dump() + ", not an answer from 0 to 3";
                return false;
            }
            return take_answer_index(value.get<long long>(), kMemberNames[member], q.answer_letter, fault);
        case kRefs:
        case kReference:
            if (!take_string(value, member, text, fault)) return false;
            if (q.reference.empty()) q.reference = std::string(trim_blanks(text));
            return true;
        case kSelfGraded:
            if (!value.is_boolean()) {
                fault = named(member) + " is neither true nor false";
                return false;
            }
            q.self_graded = value.get<bool>();
            return true;
    }
    return true;
}

bool take_record(const json& record, Question& q, std::string& fault) {
    if (!record.is_object()) {
        fault = "the record is not an object";
        return false;
    }
    bool seen[kMemberCount] = {};
    // The members in a fixed order, so that a letter and an index are compared alike
    // whatever order the file has them in.
    const json* values[kMemberCount] = {};
    for (const auto& [name, value] : record.items()) {
        const int member = member_of(name);
        if (member < 0 || value.is_null()) continue;
        if (seen[member]) {
            fault = named(member) + " is given twice";
            return false;
        }
        seen[member] = true;
        values[member] = &value;
    }
    for (int m = 0; m < kMemberCount; ++m)
        if (values[m] && !take_member(m, *values[m], q, fault)) return false;
    return true;
}

// nlohmann's own message without its prefix and position, which we give as a line.
std::string syntax_message(const char* what) {
    std::string text = what;
    const std::size_t column = text.find("column ");
    const std::size_t colon = text.find(": ", column == std::string::npos ? 0 : column);
    if (colon != std::string::npos) text = text.substr(colon + 2);
    // The parser quotes what it read last and writes C0 controls there as <U+001B>; the
    // C1 controls, which some terminals act on too, are written the same way.
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (static_cast<unsigned char>(text[i]) == 0xC2 && next >= 0x80 && next <= 0x9F) {
            char code[16];
            std::snprintf(code, sizeof code, "<U+%04X>", next);
            shown += code;
            ++i;
        } else {
            shown += text[i];
        }
    }
    return "not valid JSON: " + shown;
}

// A number too large for the parser ("1e999") fails with an exception that tells the
// number but not its place: the line is where that number first stands.
Problem overflow_problem(std::string_view input, const char* what) {
    std::string text = what;
    const std::size_t bracket = text.find("] ");
    if (bracket != std::string::npos) text = text.substr(bracket + 2);
    long line = 1;
    const std::size_t open = text.find('\'');
    const std::size_t close = text.rfind('\'');
    if (open != std::string::npos && close > open + 1) {
        const std::size_t at = input.find(text.substr(open + 1, close - open - 1));
        if (at != std::string_view::npos) line = line_at(input, at, 1);
    }
    return {line, "not valid JSON: " + text};
}

}  // namespace

bool read_json_pool(std::string_view input, std::vector<Question>& questions, Problem& problem) {
    input = skip_byte_order_mark(input);
    json document;
    // The parser reports where a syntax error is only through its exception.
    try {
        document = json::parse(input.begin(), input.end());
    } catch (const json::parse_error& e) {
        const std::size_t at = e.byte > 0 ? e.byte - 1 : 0;
        problem = {line_at(input, at, 1), syntax_message(e.what())};
        return false;
    } catch (const json::out_of_range& e) {
        problem = overflow_problem(input, e.what());
        return false;
    }
    if (!document.is_array()) {
        problem = {0, "the file is not an array of questions"};
        return false;
    }
    for (std::size_t i = 0; i < document.size(); ++i) {
        Question q;
        q.line = static_cast<long>(i) + 1;
        std::string fault;
        if (!take_record(document[i], q, fault)) {
            problem = {q.line, fault};
            return false;
        }
        questions.push_back(std::move(q));
    }
    return true;
}
