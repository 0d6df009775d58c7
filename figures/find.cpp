#include "figures/find.h"

#include "figures/lines.h"
#include "files/path_name.h"
#include "pool/format.h"
#include "text/ascii_case.h"

namespace {

constexpr std::string_view kOpening = "(figure:";

// Whether `text` holds "(figure:" in any case anywhere: only such a text can name a
// figure, and most texts are ruled out by this alone, without splitting them into lines.
bool may_name_figure(std::string_view text) {
    for (std::size_t at = text.find('('); at != std::string_view::npos; at = text.find('(', at + 1))
        if (starts_with_ignoring_case(text.substr(at), kOpening)) return true;
    return false;
}

}  // namespace

std::optional<std::string> figure_name(std::string_view text) {
    if (!may_name_figure(text)) return std::nullopt;
    const std::vector<std::string_view> lines = split_lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = trim_blanks(lines[i]);
        if (!starts_with_ignoring_case(line, kOpening)) continue;
        std::string name(line.substr(kOpening.size()));
        // A wrapped name ends on the first line after it that closes it; a blank line
        // ends the question's paragraph, and with it the search.
        for (std::size_t next = i + 1; (name.empty() || name.back() != ')') && next < lines.size(); ++next) {
            const std::string_view more = trim_blanks(lines[next]);
            if (more.empty()) break;
            name += ' ';
            name += more;
        }
        if (name.empty() || name.back() != ')') continue;
        name.pop_back();
        const std::string_view trimmed = trim_blanks(name);
        if (trimmed.empty()) continue;
        return std::string(trimmed);
    }
    return std::nullopt;
}

bool is_plain_file_name(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

std::vector<std::string> figure_places(const std::string& pool_path, const std::string& name) {
    if (!is_plain_file_name(name)) return {};
    const std::string folder = folder_of(pool_path);
    return {folder + name, folder + "figures/" + name};
}
