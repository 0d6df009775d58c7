#include "poolconv/convert.h"

#include "poolconv/csv_input.h"
#include "poolconv/json_input.h"
#include "poolconv/pool_writer.h"
#include "poolconv/text_input.h"
#include "text/ascii_case.h"

bool layout_from_name(std::string_view name, Layout& layout) {
    if (name == "text") layout = Layout::Text;
    else if (name == "csv") layout = Layout::Csv;
    else if (name == "json") layout = Layout::Json;
    else return false;
    return true;
}

bool layout_from_extension(std::string_view path, Layout& layout) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return false;
    const std::string_view extension = path.substr(dot + 1);
    if (equal_ignoring_case(extension, "txt")) layout = Layout::Text;
    else if (equal_ignoring_case(extension, "csv")) layout = Layout::Csv;
    else if (equal_ignoring_case(extension, "json")) layout = Layout::Json;
    else return false;
    return true;
}

bool convert_pool(Layout layout, std::string_view input, std::size_t width, Conversion& result) {
    std::vector<Question> questions;
    bool read = false;
    switch (layout) {
        case Layout::Text: read = read_text_pool(input, questions, result.errors); break;
        case Layout::Csv: read = read_csv_pool(input, questions, result.errors); break;
        case Layout::Json: read = read_json_pool(input, questions, result.errors); break;
    }
    if (!read) return false;
    check_questions(questions, layout == Layout::Json ? "record" : "line", result.errors,
                    result.warnings);
    if (!result.errors.empty()) return false;
    if (questions.empty()) {
        result.errors.push_back({0, "no questions found"});
        return false;
    }
    std::string pool;
    if (!render_pool(questions, width, pool, result.errors)) return false;
    result.pool = std::move(pool);
    result.question_count = questions.size();
    result.questions = std::move(questions);
    return true;
}
