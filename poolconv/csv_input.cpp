#include "poolconv/csv_input.h"

#include <array>

#include "poolconv/csv_reader.h"
#include "text/ascii_case.h"

namespace {

constexpr int kNone = -1;

// Where each known column stands in the records; kNone when the header row lacks it.
struct Columns {
    int id = kNone, question = kNone, answer = kNone, correct_letter = kNone, correct = kNone,
        refs = kNone, reference = kNone, selfgraded = kNone, figure = kNone, image = kNone;
    std::array<int, kMaxAnswers> answers{kNone, kNone, kNone, kNone};
};

int* column_slot(Columns& c, std::string_view name) {
    static const char* const kAnswerNames[] = {"a", "b", "c", "d"};
    for (std::size_t i = 0; i < kMaxAnswers; ++i)
        if (equal_ignoring_case(name, kAnswerNames[i])) return &c.answers[i];
    const std::pair<const char*, int*> named[] = {
        {"id", &c.id},           {"question", &c.question},   {"answer", &c.answer},
        {"correct_letter", &c.correct_letter},                {"correct", &c.correct},
        {"refs", &c.refs},       {"reference", &c.reference}, {"selfgraded", &c.selfgraded},
        {"figure", &c.figure},   {"image", &c.image},
    };
    for (const auto& [known, slot] : named)
        if (equal_ignoring_case(name, known)) return slot;
    return nullptr;
}

bool read_header(const CsvRecord& header, Columns& columns, std::vector<Problem>& errors) {
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        const std::string_view name = trim_blanks(header.fields[i]);
        int* slot = column_slot(columns, name);
        if (!slot) continue;
        if (*slot != kNone) {
            errors.push_back({header.line, "the column `" + std::string(name) + "' is named twice"});
            return false;
        }
        *slot = static_cast<int>(i);
    }
    const char* missing = nullptr;
    if (columns.id == kNone) missing = "no column `id'";
    else if (columns.question == kNone) missing = "no column `question'";
    else if (columns.answer == kNone && columns.correct_letter == kNone &&
             columns.correct == kNone && columns.selfgraded == kNone)
        missing = "no column `answer', `correct_letter' or `correct' for the right answer";
    if (missing) {
        std::string what = std::string(missing) + " in the header row";
        // Spreadsheets set to some languages separate columns by semicolons.
        if (header.fields.size() == 1 && header.fields[0].find(';') != std::string::npos)
            what += "; columns must be separated by commas";
        errors.push_back({header.line, what});
        return false;
    }
    return true;
}

struct Row {
    const CsvRecord& record;
    const CsvRecord& header;

    std::string_view field(int column) const {
        if (column == kNone || column >= static_cast<int>(record.fields.size())) return {};
        return record.fields[column];
    }
    std::string name(int column) const { return std::string(trim_blanks(header.fields[column])); }

    // A control character in a column that is used stops the conversion.
    bool clean(int column, std::vector<Problem>& errors) const {
        const std::string_view value = field(column);
        const std::size_t bad = find_control_character(value);
        if (bad == std::string_view::npos) return true;
        errors.push_back({line_at(value, bad, record.field_lines[column]),
                          control_character_message(value, bad, "column `" + name(column) + "'")});
        return false;
    }
};

// The answer key's columns into `q`, each agreeing with those before it.
bool take_answer_key(const Row& row, const Columns& c, Question& q, std::string* err) {
    for (int column : {c.answer, c.correct_letter}) {
        if (column == kNone || trim_blanks(row.field(column)).empty()) continue;
        if (!take_answer_letter(row.field(column), row.name(column), q.answer_letter, err)) return false;
    }
    const std::string_view correct = trim_blanks(row.field(c.correct));
    if (!correct.empty()) {
        const bool digit = correct.size() == 1 && correct[0] >= '0' && correct[0] <= '9';
        if (!digit) {
            *err = "`" + row.name(c.correct) + "' holds `" + std::string(correct) + "', not an answer from 0 to 3";
            return false;
        }
        if (!take_answer_index(correct[0] - '0', row.name(c.correct), q.answer_letter, err)) return false;
    }
    if (c.selfgraded != kNone && !parse_yes_no(row.field(c.selfgraded), q.self_graded)) {
        *err = "`" + row.name(c.selfgraded) + "' holds `" + std::string(trim_blanks(row.field(c.selfgraded))) +
               "', neither yes nor no";
        return false;
    }
    return true;
}

bool read_answer_key(const Row& row, const Columns& c, Question& q, std::vector<Problem>& errors) {
    std::string err;
    if (take_answer_key(row, c, q, &err)) return true;
    errors.push_back({row.record.line, err});
    return false;
}

bool read_row(const Row& row, const Columns& c, Question& q, std::vector<Problem>& errors) {
    // The answer key's columns too: a value that is not understood is quoted in the message.
    for (int column : {c.id, c.question, c.answers[0], c.answers[1], c.answers[2], c.answers[3],
                       c.refs, c.reference, c.figure, c.image, c.answer, c.correct_letter, c.correct,
                       c.selfgraded}) {
        if (column != kNone && !row.clean(column, errors)) return false;
    }
    const std::size_t known = row.header.fields.size();
    for (std::size_t i = known; i < row.record.fields.size(); ++i) {
        if (!trim_blanks(row.record.fields[i]).empty()) {
            errors.push_back({row.record.line, "the record has " + std::to_string(row.record.fields.size()) +
                                                   " fields, the header row names " + std::to_string(known)});
            return false;
        }
    }
    q.line = row.record.line;
    q.id = std::string(trim_blanks(row.field(c.id)));
    q.text = normalize_line_ends(row.field(c.question));
    std::size_t given = 0;  // answers up to the last one that is not empty
    for (std::size_t i = 0; i < kMaxAnswers; ++i)
        if (!trim_blanks(row.field(c.answers[i])).empty()) given = i + 1;
    for (std::size_t i = 0; i < given; ++i) q.answers.push_back(normalize_line_ends(row.field(c.answers[i])));
    for (int column : {c.refs, c.reference}) {
        if (q.reference.empty()) q.reference = normalize_line_ends(trim_blanks(row.field(column)));
    }
    for (int column : {c.figure, c.image}) {
        if (q.figure.empty()) q.figure = normalize_line_ends(trim_blanks(row.field(column)));
    }
    return read_answer_key(row, c, q, errors);
}

}  // namespace

bool read_csv_pool(std::string_view input, std::vector<Question>& questions, std::vector<Problem>& errors) {
    input = skip_byte_order_mark(input);
    // A fault in the layout anywhere in the file is the one reported, as when every
    // record was read first; the records are read again one at a time after this pass.
    CsvRecord record;
    CsvRead got;
    for (CsvReader check{input}; (got = read_csv_record(check, record, errors)) == CsvRead::record;) {}
    if (got == CsvRead::fault) return false;

    CsvReader reader{input};
    CsvRecord header;
    if (read_csv_record(reader, header, errors) != CsvRead::record) return true;
    Columns columns;
    if (!read_header(header, columns, errors)) return false;
    while (read_csv_record(reader, record, errors) == CsvRead::record) {
        if (questions.size() == static_cast<std::size_t>(kMaxQuestions)) {
            errors.push_back({record.line, too_many_questions_message()});
            return false;
        }
        Question q;
        if (!read_row(Row{record, header}, columns, q, errors)) return false;
        questions.push_back(std::move(q));
    }
    return true;
}
