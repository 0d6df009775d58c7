#include "poolconv/pool_writer.h"

#include "text/width.h"

namespace {

// The next word of `text` from `pos` on, or an empty view when none is left.
std::string_view next_word(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && is_pool_blank(text[pos])) ++pos;
    const std::size_t start = pos;
    while (pos < text.size() && !is_pool_blank(text[pos])) ++pos;
    return text.substr(start, pos - start);
}

std::string_view reference_line(std::string_view text, std::string& bracketed) {
    text = trim_blanks(text);
    if (text.empty()) return text;
    if (text.front() == '[' && text.back() == ']') return text;
    bracketed = "[" + std::string(text) + "]";
    return bracketed;
}

// The start of `word` for a message, never cut inside a UTF-8 sequence.
std::string first_characters(const std::string& word, std::size_t bytes) {
    if (word.size() <= bytes) return word;
    while (bytes > 0 && (static_cast<unsigned char>(word[bytes]) & 0xC0) == 0x80) --bytes;
    return word.substr(0, bytes);
}

// Adds the wrapped lines of `text` to `out`; false with the fault in `*err` on a word
// too long.
bool add_wrapped(std::string_view text, std::size_t width, std::string_view first_prefix,
                 std::string_view next_prefix, std::string& out, std::string* err) {
    std::vector<std::string> lines;
    if (!wrap_words(text, width, first_prefix, next_prefix, lines, err)) return false;
    for (const auto& line : lines) out += line + '\n';
    return true;
}

}  // namespace

bool wrap_words(std::string_view text, std::size_t width, std::string_view first_prefix,
                std::string_view next_prefix, std::vector<std::string>& lines, std::string* err) {
    std::string line;
    std::size_t columns = 0;
    bool line_has_word = false;
    std::size_t pos = 0;
    for (std::string_view word = next_word(text, pos); !word.empty(); word = next_word(text, pos)) {
        const auto word_columns = static_cast<std::size_t>(text_columns(word));
        if (line_has_word && columns + 1 + word_columns <= width &&
            line.size() + 1 + word.size() <= kMaxLineBytes) {
            line += ' ';
            line += word;
            columns += 1 + word_columns;
            continue;
        }
        if (line_has_word) lines.push_back(line);
        const std::string_view prefix = lines.empty() ? first_prefix : next_prefix;
        if (prefix.size() + word.size() > kMaxLineBytes) {
            *err = "a word of " + std::to_string(word.size()) + " bytes does not fit on a pool line of " +
                   std::to_string(kMaxLineBytes) + " bytes: " + first_characters(std::string(word), 20) + "...";
            return false;
        }
        line = std::string(prefix) + std::string(word);
        columns = static_cast<std::size_t>(text_columns(prefix)) + word_columns;
        line_has_word = true;
    }
    if (line_has_word) lines.push_back(line);
    return true;
}

bool render_question(const Question& q, std::size_t width, std::string& out, std::string* err) {
    const std::string name = "question `" + q.id + "'";
    std::string body;
    // Each line of the text is wrapped on its own; a run of blank lines becomes one, so a
    // question never holds the two blank lines that end it in the pool.
    bool pending_break = false;
    std::size_t start = 0;
    while (start <= q.text.size()) {
        std::size_t end = q.text.find('\n', start);
        if (end == std::string::npos) end = q.text.size();
        const std::string_view line = std::string_view(q.text).substr(start, end - start);
        if (trim_blanks(line).empty()) {
            pending_break = !body.empty();
        } else {
            if (pending_break) body += '\n';
            pending_break = false;
            if (!add_wrapped(line, width, "", "", body, err)) {
                *err = name + ": " + *err;
                return false;
            }
        }
        start = end + 1;
    }
    // The picture the question refers to, so that the learner knows which one to look at.
    bool fits = q.figure.empty() || add_wrapped("(Figure: " + q.figure + ")", width, "", "", body, err);
    std::string bracketed;
    const std::string_view reference = reference_line(q.reference, bracketed);
    fits = fits && add_wrapped(reference, width, "", "", body, err);
    for (std::size_t i = 0; fits && i < q.answers.size(); ++i) {
        const std::string prefix = std::string(1, static_cast<char>('A' + i)) + ". ";
        fits = add_wrapped(q.answers[i], width, prefix, "   ", body, err);
    }
    if (!fits) {
        *err = name + ": " + *err;
        return false;
    }
    if (body.size() > static_cast<std::size_t>(kMaxTextBytes)) {
        *err = name + " takes " + std::to_string(body.size()) + " bytes in the pool, more than " +
               std::to_string(kMaxTextBytes);
        return false;
    }
    out += q.id + ' ' + q.answer_letter + '\n' + body;
    return true;
}

bool render_pool(const std::vector<Question>& questions, std::size_t width, std::string& out,
                 std::vector<Problem>& errors) {
    const std::size_t errors_before = errors.size();
    for (std::size_t i = 0; i < questions.size(); ++i) {
        if (i > 0) out += "\n\n";
        std::string fault;
        if (!render_question(questions[i], width, out, &fault)) errors.push_back({questions[i].line, fault});
    }
    return errors.size() == errors_before;
}
