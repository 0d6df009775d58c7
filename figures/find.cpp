#include "figures/find.h"

#include "figures/lines.h"
#include "pool/format.h"

namespace {

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_pool_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_pool_blank(text.back())) text.remove_suffix(1);
    return text;
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

constexpr std::string_view kOpening = "(figure:";

}  // namespace

std::optional<std::string> figure_name(std::string_view text) {
    const std::vector<std::string_view> lines = split_lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = trim(lines[i]);
        if (!starts_with_ignoring_case(line, kOpening)) continue;
        std::string name(line.substr(kOpening.size()));
        // A wrapped name ends on the first line after it that closes it; a blank line
        // ends the question's paragraph, and with it the search.
        for (std::size_t next = i + 1; (name.empty() || name.back() != ')') && next < lines.size(); ++next) {
            const std::string_view more = trim(lines[next]);
            if (more.empty()) break;
            name += ' ';
            name += more;
        }
        if (name.empty() || name.back() != ')') continue;
        name.pop_back();
        const std::string_view trimmed = trim(name);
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
    const std::size_t slash = pool_path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : pool_path.substr(0, slash + 1);
    return {folder + name, folder + "figures/" + name};
}
