#include "poolconv/json_input.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "text/ascii_case.h"
#include "text/width.h"

using nlohmann::json;

namespace {

// Which member a name stands for, by its place in this list; -1 for an ignored one.
enum Member { kId, kQuestion, kAnswers, kAnswer, kCorrectLetter, kCorrect, kRefs, kReference,
              kSelfGraded, kFigure, kImage, kMemberCount };
constexpr const char* kMemberNames[kMemberCount] = {
    "id", "question", "answers", "answer", "correct_letter", "correct", "refs", "reference",
    "selfgraded", "figure", "image"};

int member_of(std::string_view name) {
    for (int m = 0; m < kMemberCount; ++m)
        if (equal_ignoring_case(name, kMemberNames[m])) return m;
    return -1;
}

std::string named(int member) {
    return std::string("`") + kMemberNames[member] + "'";
}

// A member's value, as far as a question needs it. Of an array only its first strings
// are kept, and the fault of its first element that is no clean string; what stands
// inside other arrays and objects is read past.
struct Value {
    enum class Kind { null, boolean, integer, unsigned_integer, other_number, string, array, object };
    Kind kind = Kind::null;
    bool boolean = false;
    std::int64_t integer = 0;
    std::uint64_t unsigned_integer = 0;
    std::string text;
    std::vector<std::string> strings;  // up to one more than a question's answers
    std::string element_fault;

    bool is_whole_number() const { return kind == Kind::integer || kind == Kind::unsigned_integer; }
    std::string number_text() const {
        return kind == Kind::integer ? std::to_string(integer) : std::to_string(unsigned_integer);
    }
};

// A string member with the line ends made plain; false with the fault in `*err` when it is not a
// string or holds a control character.
bool take_string(const Value& value, int member, std::string& out, std::string* err) {
    if (value.kind != Value::Kind::string) {
        *err = named(member) + " is not a string";
        return false;
    }
    const std::size_t bad = find_control_character(value.text);
    if (bad != std::string::npos) {
        *err = control_character_message(value.text, bad, named(member));
        return false;
    }
    out = normalize_line_ends(value.text);
    return true;
}

bool take_id(const Value& value, std::string& id, std::string* err) {
    if (value.is_whole_number()) {
        id = value.number_text();
        return true;
    }
    if (!take_string(value, kId, id, err)) {
        if (value.kind != Value::Kind::string) *err = named(kId) + " is neither a string nor a whole number";
        return false;
    }
    id = std::string(trim_blanks(id));
    return true;
}

bool take_answers(const Value& value, std::vector<std::string>& answers, std::string* err) {
    if (value.kind != Value::Kind::array) {
        *err = named(kAnswers) + " is not an array of strings";
        return false;
    }
    if (!value.element_fault.empty()) {
        *err = value.element_fault;
        return false;
    }
    for (const std::string& text : value.strings) answers.push_back(normalize_line_ends(text));
    return true;
}

bool take_member(int member, const Value& value, Question& q, std::string* err) {
    std::string text;
    switch (member) {
        case kId: return take_id(value, q.id, err);
        case kQuestion: return take_string(value, member, q.text, err);
        case kAnswers: return take_answers(value, q.answers, err);
        case kAnswer:
        case kCorrectLetter:
            return take_string(value, member, text, err) &&
                   take_answer_letter(text, kMemberNames[member], q.answer_letter, err);
        case kCorrect:
            if (!value.is_whole_number()) {
                *err = named(member) + " is not a whole number";
                return false;
            }
            if (value.kind == Value::Kind::unsigned_integer && value.unsigned_integer >= kMaxAnswers) {
                *err = named(member) + " holds " + value.number_text() + ", not an answer from 0 to 3";
                return false;
            }
            return take_answer_index(value.kind == Value::Kind::integer ? value.integer
                                                                        : static_cast<long long>(value.unsigned_integer),
                                     kMemberNames[member], q.answer_letter, err);
        case kRefs:
        case kReference:
            if (!take_string(value, member, text, err)) return false;
            if (q.reference.empty()) q.reference = std::string(trim_blanks(text));
            return true;
        case kFigure:
        case kImage:
            // A figure may be named by its number alone.
            if (value.is_whole_number()) text = value.number_text();
            else if (!take_string(value, member, text, err)) return false;
            if (q.figure.empty()) q.figure = std::string(trim_blanks(text));
            return true;
        case kSelfGraded:
            if (value.kind != Value::Kind::boolean) {
                *err = named(member) + " is neither true nor false";
                return false;
            }
            q.self_graded = value.boolean;
            return true;
    }
    return true;
}

// The members of one record by their names as written. A name written twice keeps its
// last value; names that differ in case only stand apart, in the order of their bytes.
using Members = std::map<std::string, Value>;

bool take_record(const Members& members, Question& q, std::string* err) {
    bool seen[kMemberCount] = {};
    // The members in a fixed order, so that a letter and an index are compared alike
    // whatever order the file has them in.
    const Value* values[kMemberCount] = {};
    for (const auto& [name, value] : members) {
        const int member = member_of(name);
        if (member < 0 || value.kind == Value::Kind::null) continue;
        if (seen[member]) {
            *err = named(member) + " is given twice";
            return false;
        }
        seen[member] = true;
        values[member] = &value;
    }
    for (int m = 0; m < kMemberCount; ++m)
        if (values[m] && !take_member(m, *values[m], q, err)) return false;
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
        if (is_utf8_c1_control_at(text, i)) {
            char code[16];
            std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned char>(text[i + 1]));
            shown += code;
            ++i;
        } else {
            shown += text[i];
        }
    }
    return "not valid JSON: " + shown;
}

// A number too large for the parser ("1e999") is reported with the number but not its
// place: the line is where that number first stands.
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

// Where the bracket that opens level `depth` + 1 stands. The parser has read the input
// up to it without a fault, so its quotes alone tell strings from the structure.
std::size_t deep_bracket(std::string_view input, int depth) {
    int level = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < input.size(); ++i) {
        const char c = input[i];
        if (in_string) {
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++level > depth) return i;
        } else if (c == ']' || c == '}') {
            --level;
        }
    }
    return input.size();
}

// Takes the parser's events and keeps only what the questions need, record by record:
// memory grows with the questions, not with the nesting or the number of values. Level 1
// is the array of records, level 2 a record, level 3 a member's array or object.
class PoolReader final : public nlohmann::json_sax<json> {
public:
    explicit PoolReader(std::vector<Question>& questions) : questions_(questions) {}

    bool null() override { return scalar(Value{}); }
    bool boolean(bool b) override {
        Value v;
        v.kind = Value::Kind::boolean;
        v.boolean = b;
        return scalar(std::move(v));
    }
    bool number_integer(number_integer_t n) override {
        Value v;
        v.kind = Value::Kind::integer;
        v.integer = n;
        return scalar(std::move(v));
    }
    bool number_unsigned(number_unsigned_t n) override {
        Value v;
        v.kind = Value::Kind::unsigned_integer;
        v.unsigned_integer = n;
        return scalar(std::move(v));
    }
    bool number_float(number_float_t, const string_t&) override { return scalar(kind_only(Value::Kind::other_number)); }
    bool string(string_t& s) override {
        Value v;
        v.kind = Value::Kind::string;
        v.text = std::move(s);
        return scalar(std::move(v));
    }
    bool binary(binary_t&) override { return scalar(kind_only(Value::Kind::other_number)); }
    bool start_object(std::size_t) override { return open(Value::Kind::object); }
    bool start_array(std::size_t) override { return open(Value::Kind::array); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& name) override {
        if (depth_ == 2 && in_record_) {
            member_known_ = member_of(name) >= 0;
            member_ = std::move(name);
        }
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        syntax_error_ = SyntaxError{position, e.id, e.what()};
        return false;
    }

    // What the parser reported of a syntax error or a number out of range.
    struct SyntaxError {
        std::size_t position = 0;
        int id = 0;
        std::string what;
    };
    std::optional<SyntaxError> syntax_error_;
    bool too_deep_ = false;
    Value::Kind top_ = Value::Kind::null;
    std::optional<Problem> first_fault_;  // of the first record that cannot be taken

private:
    static Value kind_only(Value::Kind kind) {
        Value v;
        v.kind = kind;
        return v;
    }

    void record_fault(const std::string& what) {
        if (first_fault_) return;
        first_fault_ = Problem{records_, what};
    }

    // A new element of the array of records; only an object is a record.
    void start_record(Value::Kind kind) {
        ++records_;
        in_record_ = false;
        if (first_fault_) return;
        if (records_ > kMaxQuestions) record_fault(too_many_questions_message());
        else if (kind != Value::Kind::object) record_fault("the record is not an object");
        else {
            in_record_ = true;
            members_.clear();
        }
    }

    void finish_record() {
        if (!in_record_) return;
        in_record_ = false;
        Question q;
        q.line = records_;
        std::string fault;
        if (!take_record(members_, q, &fault)) record_fault(fault);
        else questions_.push_back(std::move(q));
        members_.clear();
    }

    // An element of a member's array: the answers are its strings.
    void take_element(Value&& element) {
        if (!member_known_ || member_of(member_) != kAnswers || !value_.element_fault.empty()) return;
        if (element.kind != Value::Kind::string) {
            value_.element_fault = named(kAnswers) + " is not an array of strings";
            return;
        }
        const std::size_t bad = find_control_character(element.text);
        if (bad != std::string::npos) {
            value_.element_fault = control_character_message(element.text, bad, named(kAnswers));
            return;
        }
        if (value_.strings.size() <= kMaxAnswers) value_.strings.push_back(std::move(element.text));
    }

    bool scalar(Value&& v) {
        if (depth_ == 0) top_ = v.kind;
        else if (depth_ == 1 && top_ == Value::Kind::array) start_record(v.kind);
        else if (depth_ == 2 && in_record_ && member_known_) members_[member_] = std::move(v);
        else if (depth_ == 3 && in_record_ && member_known_ && value_.kind == Value::Kind::array) take_element(std::move(v));
        return true;
    }

    bool open(Value::Kind kind) {
        if (depth_ == 0) top_ = kind;
        else if (depth_ == 1 && top_ == Value::Kind::array) start_record(kind);
        else if (depth_ == 2 && in_record_ && member_known_) value_ = kind_only(kind);
        else if (depth_ == 3 && in_record_ && member_known_ && value_.kind == Value::Kind::array) take_element(kind_only(kind));
        if (++depth_ > kMaxJsonDepth) {
            too_deep_ = true;
            return false;
        }
        return true;
    }

    bool close() {
        if (depth_ == 3 && in_record_ && member_known_) members_[member_] = std::move(value_);
        else if (depth_ == 2 && top_ == Value::Kind::array) finish_record();
        --depth_;
        return true;
    }

    std::vector<Question>& questions_;
    int depth_ = 0;
    long records_ = 0;
    bool in_record_ = false;    // the element at level 2 is a record being read
    Members members_;
    std::string member_;        // the name of the member being read
    bool member_known_ = false;
    Value value_;               // the member's array or object being read
};

}  // namespace

bool read_json_pool(std::string_view input, std::vector<Question>& questions, std::vector<Problem>& errors) {
    input = skip_byte_order_mark(input);
    PoolReader reader(questions);
    json::sax_parse(input.begin(), input.end(), &reader);
    if (const auto& syntax = reader.syntax_error_) {
        // 406: a number too large for any number.
        if (syntax->id == 406) {
            errors.push_back(overflow_problem(input, syntax->what.c_str()));
        } else {
            const std::size_t at = syntax->position > 0 ? syntax->position - 1 : 0;
            errors.push_back({line_at(input, at, 1), syntax_message(syntax->what.c_str())});
        }
        return false;
    }
    if (reader.too_deep_) {
        errors.push_back({line_at(input, deep_bracket(input, kMaxJsonDepth), 1),
                          "arrays and objects nested more than " + std::to_string(kMaxJsonDepth) +
                              " levels deep; a pool needs 3"});
        return false;
    }
    if (reader.top_ != Value::Kind::array) {
        errors.push_back({0, "the file is not an array of questions"});
        return false;
    }
    if (reader.first_fault_) {
        errors.push_back(*reader.first_fault_);
        return false;
    }
    return true;
}
