#include "pool/choices.h"

#include "pool/format.h"
#include "pool/random_draw.h"
#include "text/ascii_case.h"

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// A line of the text: its content [begin, content_end) and its line end
// [content_end, end), the carriage returns before the line feed included.
struct Line {
    std::size_t begin = 0;
    std::size_t content_end = 0;
    std::size_t end = 0;
};

Line line_at(std::string_view text, std::size_t begin) {
    const std::size_t feed = text.find('\n', begin);
    Line line{begin, feed == kNone ? text.size() : feed, feed == kNone ? text.size() : feed + 1};
    while (line.content_end > begin && text[line.content_end - 1] == '\r') --line.content_end;
    return line;
}

bool is_blank(std::string_view text, const Line& line) {
    return is_blank_line(text.substr(line.begin, line.content_end - line.begin));
}

bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }
bool is_small(char c) { return c >= 'a' && c <= 'z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The next byte of the line's content from `at` on that is not a carriage return.
std::size_t skip_returns(std::string_view text, const Line& line, std::size_t at) {
    while (at < line.content_end && text[at] == '\r') ++at;
    return at;
}

// A line that starts like an answer line ("A. ", "e. "): the offset of its letter,
// with `body` just past the space; kNone for any other line.
std::size_t answer_mark(std::string_view text, const Line& line, std::size_t& body) {
    const std::size_t letter = skip_returns(text, line, line.begin);
    if (letter >= line.content_end || !(is_capital(text[letter]) || is_small(text[letter]))) return kNone;
    const std::size_t stop = skip_returns(text, line, letter + 1);
    if (stop >= line.content_end || text[stop] != '.') return kNone;
    const std::size_t space = skip_returns(text, line, stop + 1);
    if (space >= line.content_end || text[space] != ' ') return kNone;
    body = space + 1;
    return letter;
}

// A blank, a capital A to D, a full stop, then a blank or the end of the content: the
// mark of a choice inside the content [from, to).
bool holds_mark(std::string_view text, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i + 2 < to; ++i) {
        if (!is_pool_blank(text[i]) || text[i + 1] < 'A' || text[i + 1] > 'D' || text[i + 2] != '.') continue;
        if (i + 3 == to || is_pool_blank(text[i + 3])) return true;
    }
    return false;
}

// Words of a choice, one at a time: runs of ASCII letters and digits (bytes from 0x80
// up count as letters, so a letter beside one is no word of its own), and the
// joining marks "," and "&" as words of their own. Other bytes separate.
struct Words {
    std::string_view text;
    std::size_t pos = 0;
    std::size_t end = 0;

    bool next(std::string_view& word) {
        while (pos < end && !starts_word(text[pos])) ++pos;
        if (pos >= end) return false;
        const std::size_t start = pos++;
        if (text[start] != ',' && text[start] != '&')
            while (pos < end && is_word_byte(text[pos])) ++pos;
        word = text.substr(start, pos - start);
        return true;
    }
    static bool is_word_byte(char c) {
        return is_capital(c) || is_small(c) || is_digit(c) || static_cast<unsigned char>(c) >= 0x80;
    }
    static bool starts_word(char c) { return is_word_byte(c) || c == ',' || c == '&'; }
};

bool same_word(std::string_view word, std::string_view other) { return equal_ignoring_case(word, other); }

template <std::size_t N>
bool one_of(std::string_view word, const std::array<std::string_view, N>& lowers) {
    for (const std::string_view lower : lowers)
        if (same_word(word, lower)) return true;
    return false;
}

// 0 to 3 for a word that is one letter A to D in either case, else -1.
int letter_word(std::string_view word) {
    if (word.size() != 1) return -1;
    if (word[0] >= 'A' && word[0] <= 'D') return word[0] - 'A';
    if (word[0] >= 'a' && word[0] <= 'd') return word[0] - 'a';
    return -1;
}

constexpr std::array<std::string_view, 3> kJoining{"and", "or", "nor"};
constexpr std::array<std::string_view, 7> kBeforeName{"only", "except", "not", "choice",
                                                      "choices", "answer", "answers"};
constexpr std::array<std::string_view, 6> kQuantities{"all", "none", "both", "neither", "either", "any"};
constexpr std::array<std::string_view, 4> kAlone{"all", "none", "both", "neither"};

// What a choice says of the others.
struct Speech {
    bool of_others = false;
    bool of_those_above = false;
    std::array<bool, kMaxChoices> names{};
};

// The phrases by which a choice speaks of the others, ending at `word`.
void take_phrase(std::string_view before2, std::string_view before1, std::string_view word, Speech& speech) {
    if (same_word(before1, "the") && same_word(word, "above")) {
        speech.of_others = true;
        speech.of_those_above = true;
    }
    if ((same_word(before1, "of") && (same_word(word, "these") || same_word(word, "those"))) ||
        (same_word(before1, "the") && same_word(word, "others")) || same_word(word, "choices") ||
        same_word(word, "answers") ||
        (one_of(before2, kQuantities) && same_word(before1, "of") && same_word(word, "them")))
        speech.of_others = true;
}

Speech read_choice(std::string_view text, const Choice& choice) {
    Speech speech;
    Words words{text, choice.letter + 1, choice.end};
    std::string_view word, before1, before2;
    std::size_t count = 0;
    int letter = -1;        // the letter word last read, while nothing but joining words followed
    bool letter_capital = false;
    bool joined = false;    // a joining word since that letter
    while (words.next(word)) {
        if (word == "," || word == "&") {
            joined = joined || letter >= 0;
            continue;
        }
        ++count;
        const int named = letter_word(word);
        if (named >= 0) {
            if (letter >= 0 && joined) speech.names[letter] = speech.names[named] = true;
            const bool capital = is_capital(word[0]);
            if (capital && one_of(before1, kBeforeName)) speech.names[named] = true;
            letter = named;
            letter_capital = capital;
            joined = false;
        } else if (one_of(word, kJoining)) {
            joined = joined || letter >= 0;
        } else {
            if (letter >= 0 && letter_capital && !joined && same_word(word, "only")) speech.names[letter] = true;
            letter = -1;
            joined = false;
        }
        take_phrase(before2, before1, word, speech);
        before2 = before1;
        before1 = word;
    }
    if (count == 1 && one_of(before1, kAlone)) speech.of_others = true;
    return speech;
}

void fix_choices(std::string_view text, Choices& found) {
    for (std::size_t i = 0; i < found.count; ++i) {
        Speech speech = read_choice(text, found.choice[i]);
        speech.names[i] = false;
        bool names_other = false;
        for (std::size_t j = 0; j < kMaxChoices; ++j) {
            if (!speech.names[j]) continue;
            names_other = true;
            if (j < found.count) found.choice[j].fixed = true;
        }
        if (speech.of_others || names_other) found.choice[i].fixed = true;
        if (speech.of_those_above)
            for (std::size_t j = i + 1; j < found.count; ++j) found.choice[j].fixed = true;
    }
}

Choices as_is(ChoicesLayout layout) {
    Choices none;
    none.layout = layout;
    return none;
}

// Appends the lines [from, to) of `text`, each with the line end of the next line of
// the old text from `next_end` on. The line at `letter_line` gets `letter` at offset
// `letter_at`.
void put_lines(std::string_view text, std::size_t from, std::size_t to, std::size_t letter_at, char letter,
               std::size_t& next_end, std::string& out) {
    for (std::size_t pos = from; pos < to;) {
        const Line line = line_at(text, pos);
        if (letter_at >= line.begin && letter_at < line.content_end) {
            out.append(text.substr(line.begin, letter_at - line.begin));
            out += letter;
            out.append(text.substr(letter_at + 1, line.content_end - letter_at - 1));
        } else {
            out.append(text.substr(line.begin, line.content_end - line.begin));
        }
        const Line ending = line_at(text, next_end);
        out.append(text.substr(ending.content_end, ending.end - ending.content_end));
        next_end = ending.end;
        pos = line.end;
    }
}

// The place (0 for A) of a key A to D of either case, with `base` set to 'A' or 'a';
// kMaxChoices for any other key.
std::size_t key_place(char key, char& base) {
    base = key >= 'a' && key <= 'd' ? 'a' : 'A';
    if (key < base || key > base + 3) return kMaxChoices;
    return static_cast<std::size_t>(key - base);
}

}  // namespace

Choices find_choices(std::string_view text) {
    Choices found;
    bool open = false;         // the line before belongs to a choice
    bool after_other = false;  // a line of other text came after a blank line
    for (std::size_t pos = 0; pos < text.size();) {
        const Line line = line_at(text, pos);
        pos = line.end;
        std::size_t body = 0;
        const std::size_t letter = answer_mark(text, line, body);
        // Before "A. " every line belongs to the question itself.
        if (found.count == 0 && (letter == kNone || text[letter] != 'A')) continue;
        if (letter == kNone) {
            if (is_blank(text, line)) {
                open = false;
            } else if (!open) {
                after_other = true;
            } else if (holds_mark(text, line.begin, line.content_end)) {
                return as_is(ChoicesLayout::choices_on_one_line);
            } else {
                found.choice[found.count - 1].end = line.end;
            }
            continue;
        }
        if (after_other) return as_is(ChoicesLayout::text_between_choices);
        if (found.count == kMaxChoices || text[letter] != static_cast<char>('A' + found.count))
            return as_is(ChoicesLayout::letter_out_of_order);
        if (holds_mark(text, letter + 1, line.content_end)) return as_is(ChoicesLayout::choices_on_one_line);
        found.choice[found.count++] = {line.begin, line.end, letter, body, false};
        open = true;
    }
    if (found.count == 0) return as_is(ChoicesLayout::no_choice_a);
    if (found.count == 1) return as_is(ChoicesLayout::single_choice);
    fix_choices(text, found);
    found.layout = ChoicesLayout::found;
    return found;
}

Arrangement pool_order(const Choices& choices) {
    Arrangement order;
    order.count = choices.count;
    return order;
}

Arrangement shuffle_choices(const Choices& choices, std::uint32_t seed) {
    Arrangement order = pool_order(choices);
    std::array<std::uint8_t, kMaxChoices> movable{};
    std::size_t moving = 0;
    for (std::size_t i = 0; i < choices.count; ++i)
        if (!choices.choice[i].fixed) movable[moving++] = static_cast<std::uint8_t>(i);
    if (moving < 2) return order;
    std::uint32_t orders = 1;
    for (std::size_t i = 2; i <= moving; ++i) orders *= static_cast<std::uint32_t>(i);
    std::uint32_t pick = SeededRandom(seed).below(orders);
    // The number read in the factorial number system picks, place by place, one of the
    // movable choices not yet placed.
    std::array<std::uint8_t, kMaxChoices> left = movable;
    std::size_t left_count = moving;
    for (std::size_t place = 0; place < moving; ++place) {
        orders /= static_cast<std::uint32_t>(moving - place);
        const std::size_t taken = pick / orders;
        pick %= orders;
        order.shown[movable[place]] = left[taken];
        for (std::size_t j = taken; j + 1 < left_count; ++j) left[j] = left[j + 1];
        --left_count;
    }
    return order;
}

char pool_letter(const Arrangement& arrangement, char screen_key) {
    char base = 'A';
    const std::size_t place = key_place(screen_key, base);
    if (place >= arrangement.count) return screen_key;
    return static_cast<char>(base + arrangement.shown[place]);
}

char screen_letter(const Arrangement& arrangement, char pool_key) {
    char base = 'A';
    const std::size_t choice = key_place(pool_key, base);
    for (std::size_t place = 0; place < arrangement.count; ++place)
        if (arrangement.shown[place] == choice) return static_cast<char>(base + place);
    return pool_key;
}

std::string render_choices(std::string_view text, const Choices& choices, const Arrangement& arrangement) {
    if (arrangement.count == 0 || arrangement.count != choices.count) return std::string(text);
    const std::size_t count = choices.count;
    const std::size_t region_begin = choices.choice[0].begin;
    const std::size_t region_end = choices.choice[count - 1].end;
    std::string out;
    out.reserve(text.size());
    out.append(text.substr(0, region_begin));
    std::size_t next_end = region_begin;
    for (std::size_t place = 0; place < count; ++place) {
        const Choice& shown = choices.choice[arrangement.shown[place]];
        put_lines(text, shown.begin, shown.end, shown.letter, static_cast<char>('A' + place), next_end, out);
        if (place + 1 < count)
            put_lines(text, choices.choice[place].end, choices.choice[place + 1].begin, kNone, ' ', next_end, out);
    }
    out.append(text.substr(region_end));
    return out;
}

std::optional<std::string> choice_text(std::string_view text, const Choices& choices,
                                       const Arrangement& arrangement, char screen_key) {
    char base = 'A';
    const std::size_t place = key_place(screen_key, base);
    if (place >= arrangement.count || arrangement.count != choices.count) return std::nullopt;
    const Choice& choice = choices.choice[arrangement.shown[place]];
    std::string words;
    words.reserve(choice.end - choice.body);
    for (std::size_t pos = choice.begin; pos < choice.end;) {
        const Line line = line_at(text, pos);
        std::size_t from = pos == choice.begin ? choice.body : line.begin;
        std::size_t to = line.content_end;
        while (from < to && is_pool_blank(text[from])) ++from;
        while (to > from && is_pool_blank(text[to - 1])) --to;
        if (from < to) {
            if (!words.empty()) words += ' ';
            words.append(text.substr(from, to - from));
        }
        pos = line.end;
    }
    return words;
}
