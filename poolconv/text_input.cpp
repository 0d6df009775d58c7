#include "poolconv/text_input.h"

#include "text/ascii_case.h"

namespace {

bool is_ascii_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// An answer line starts, after any indentation, with a capital letter, a dot and a blank
// (or nothing more). Its letter goes to `letter` and what follows to `rest`.
bool parse_answer_line(std::string_view line, char& letter, std::string_view& rest) {
    const std::string_view t = trim_blanks(line);
    if (t.size() < 2 || t[0] < 'A' || t[0] > 'Z' || t[1] != '.') return false;
    if (t.size() > 2 && !is_pool_blank(t[2])) return false;
    letter = t[0];
    rest = trim_blanks(t.substr(2));
    return true;
}

// The line at `pos`, which moves past its end: lines end at LF, CR LF or a lone CR, and
// a line end at the very end makes no further line. False when no line is left. Lines
// are taken one at a time, so that a file of line ends costs no memory.
bool next_line(std::string_view input, std::size_t& pos, std::string_view& line) {
    if (pos >= input.size()) return false;
    std::size_t end = pos;
    while (end < input.size() && input[end] != '\n' && input[end] != '\r') ++end;
    line = input.substr(pos, end - pos);
    if (end < input.size() && input[end] == '\r' && end + 1 < input.size() && input[end + 1] == '\n') ++end;
    pos = end + 1;
    return true;
}

enum class Place { Outside, Text, Answers };

struct Reader {
    std::vector<Question>& questions;
    std::vector<Problem>& errors;
    Place place = Place::Outside;
    bool after_blank = false;  // a blank line came since the last line of the question

    bool start(const TextHeader& header, long line) {
        if (questions.size() == static_cast<std::size_t>(kMaxQuestions)) return fail(line, too_many_questions_message());
        Question q;
        q.line = line;
        q.id = header.id;
        q.answer_letter = ascii_upper(header.answer_letter);
        q.reference = header.reference;
        questions.push_back(std::move(q));
        place = Place::Text;
        after_blank = false;
        return true;
    }

    bool fail(long line, std::string what) {
        errors.push_back({line, std::move(what)});
        return false;
    }

    bool take(std::string_view line, long number) {
        const std::string_view t = trim_blanks(line);
        TextHeader header;
        if (place == Place::Outside) {
            if (t.empty() || t == "~~") return true;
            if (!parse_text_header(t, header)) {
                return fail(number, "expected a header line such as `Q1 (A)', found `" +
                                        std::string(t.substr(0, 40)) + "'");
            }
            return start(header, number);
        }
        if (t == "~~") {
            place = Place::Outside;
            return true;
        }
        if (t.empty()) {
            after_blank = true;
            return true;
        }
        if (after_blank && parse_text_header(t, header)) return start(header, number);
        Question& q = questions.back();
        char letter;
        std::string_view rest;
        const bool answer = parse_answer_line(t, letter, rest);
        if (place == Place::Text && answer && letter == 'A') place = Place::Answers;
        if (place == Place::Text) {
            if (after_blank && !q.text.empty()) q.text += '\n';
            q.text += std::string(line) + '\n';
        } else if (answer) {
            const char expected = static_cast<char>('A' + q.answers.size());
            if (letter != expected) {
                std::string what = std::string("answer line `") + letter + ".' where `" + expected +
                                   ".' was expected";
                if (letter == 'A') what += "; is `~~' or a blank line missing before a header line?";
                return fail(number, what);
            }
            q.answers.emplace_back(rest);
        } else {
            // A line that carries on the answer above it.
            q.answers.back() += ' ';
            q.answers.back() += t;
        }
        after_blank = false;
        return true;
    }
};

}  // namespace

bool parse_text_header(std::string_view line, TextHeader& header) {
    const std::string_view t = trim_blanks(line);
    for (std::size_t p = t.find('('); p != std::string_view::npos; p = t.find('(', p + 1)) {
        if (p + 2 >= t.size() || !is_ascii_letter(t[p + 1]) || t[p + 2] != ')') continue;
        const std::string_view rest = trim_blanks(t.substr(p + 3));
        if (!rest.empty() && (rest.front() != '[' || rest.back() != ']')) continue;
        header.id = std::string(trim_blanks(t.substr(0, p)));
        header.answer_letter = t[p + 1];
        // The brackets are the layout's own; what stands inside them is the reference.
        header.reference = rest.empty() ? "" : std::string(trim_blanks(rest.substr(1, rest.size() - 2)));
        return true;
    }
    return false;
}

bool read_text_pool(std::string_view input, std::vector<Question>& questions, std::vector<Problem>& errors) {
    Reader reader{questions, errors};
    std::size_t pos = 0;
    std::string_view read;
    for (long number = 1; next_line(input, pos, read); ++number) {
        // Pools joined from several files carry a byte order mark at the start of each.
        const std::string_view line = skip_byte_order_mark(read);
        const std::size_t bad = find_control_character(line);
        if (bad != std::string_view::npos) return reader.fail(number, control_character_message(line, bad, "this line"));
        if (!reader.take(line, number)) return false;
    }
    return true;
}
