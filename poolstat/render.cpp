#include "poolstat/render.h"

#include <algorithm>
#include <vector>

#include "text/append_format.h"
#include "text/message_text.h"

namespace {

// Longer than any topic name can be (10 bytes), so it never stands for a topic.
const char* const kWholePoolLabel = "(whole pool)";
const char* const kNoPrefixLabel = "(no prefix)";

// Short names and single blanks between the columns keep a row with its bar inside an
// 80-column screen. "New" questions have never been answered.
const char* const kColumnNames[] = {"Total", "Closed", "Open", "New", "Answered", "Correct", "Score"};
constexpr int kNumberColumns = 7;

std::string decimal(std::int64_t value) { return std::to_string(value); }

// The table's cells as text, one array per row; the last cell carries its percent sign.
std::vector<std::string> number_cells(const TopicRow& row) {
    return {decimal(row.questions), decimal(row.closed),   decimal(row.open),
            decimal(row.never_answered), decimal(row.answered), decimal(row.correct),
            decimal(score_percent(row.correct, row.answered)) + "%"};
}

std::string topic_label(const TopicRow& row) {
    return row.topic.empty() ? kNoPrefixLabel : printable(row.topic);
}

void append_row(std::string& out, const std::string& label, int label_width,
                const std::vector<std::string>& cells, const int* widths) {
    append_format(out, "%-*s", label_width, label.c_str());
    for (int c = 0; c < kNumberColumns; ++c) append_format(out, " %*s", widths[c], cells[c].c_str());
}

void append_table(std::string& out, const Report& report, bool bars) {
    int label_width = static_cast<int>(std::string("Topic").size());
    label_width = std::max(label_width, static_cast<int>(std::string(kWholePoolLabel).size()));
    int widths[kNumberColumns];
    for (int c = 0; c < kNumberColumns; ++c) widths[c] = static_cast<int>(std::string(kColumnNames[c]).size());

    std::vector<std::string> labels;
    std::vector<std::vector<std::string>> cells;
    std::vector<const TopicRow*> rows;
    for (const TopicRow& row : report.topics) rows.push_back(&row);
    rows.push_back(&report.whole_pool);
    for (const TopicRow* row : rows) {
        labels.push_back(row == &report.whole_pool ? kWholePoolLabel : topic_label(*row));
        cells.push_back(number_cells(*row));
        label_width = std::max(label_width, static_cast<int>(labels.back().size()));
        for (int c = 0; c < kNumberColumns; ++c)
            widths[c] = std::max(widths[c], static_cast<int>(cells.back()[c].size()));
    }

    const std::vector<std::string> names(std::begin(kColumnNames), std::end(kColumnNames));
    append_row(out, "Topic", label_width, names, widths);
    out += "\n";
    int table_width = label_width;
    for (int c = 0; c < kNumberColumns; ++c) table_width += 1 + widths[c];
    const std::string rule(static_cast<std::size_t>(table_width), '-');

    out += rule + "\n";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r] == &report.whole_pool && !report.topics.empty()) out += rule + "\n";
        append_row(out, labels[r], label_width, cells[r], widths);
        if (bars && rows[r]->closed > 0) out += "  " + closed_bar(rows[r]->closed, rows[r]->questions);
        out += "\n";
    }
}

void append_weakest(std::string& out, const Report& report) {
    if (report.weakest.empty()) {
        out += "No question has been answered wrongly yet.\n";
        return;
    }
    out += "Weakest questions (most wrong answers first):\n";
    std::vector<std::string> ids, counters;
    int id_width = 0, counter_width = 0, wrong_width = 0, score_width = 0;
    for (const WeakQuestion& q : report.weakest) {
        ids.push_back(printable(q.id));
        std::string text;
        append_format(text, "[%d/%d/%d]", q.times_answered, q.times_correct, q.correct_in_row);
        counters.push_back(text);
        id_width = std::max(id_width, static_cast<int>(ids.back().size()));
        counter_width = std::max(counter_width, static_cast<int>(text.size()));
        wrong_width = std::max(wrong_width, static_cast<int>(decimal(q.wrong).size()));
        score_width = std::max(score_width, static_cast<int>(decimal(q.score).size()));
    }
    for (std::size_t i = 0; i < report.weakest.size(); ++i) {
        const WeakQuestion& q = report.weakest[i];
        append_format(out, "  %-*s  %-*s  %*lld wrong  %*lld%%\n", id_width, ids[i].c_str(), counter_width,
               counters[i].c_str(), wrong_width, static_cast<long long>(q.wrong), score_width,
               static_cast<long long>(q.score));
    }
}

}  // namespace

std::string printable(const std::string& bytes) {
    std::string out;
    for (const char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte == '\\') out += "\\\\";
        else if (byte >= 0x20 && byte < 0x7F) out += ch;
        else append_format(out, "\\x%02X", byte);
    }
    return out;
}

std::string closed_bar(std::int64_t closed, std::int64_t questions) {
    // U+2588 is the full block; U+2589 to U+258F are seven eighths down to one eighth.
    static const char* const kEighths[] = {"", "\u258F", "\u258E", "\u258D", "\u258C", "\u258B", "\u258A", "\u2589"};
    if (questions <= 0 || closed <= 0) return "";
    const std::int64_t eighths = std::min<std::int64_t>(closed, questions) * kBarColumns * 8 / questions;
    std::string bar;
    for (std::int64_t i = 0; i < eighths / 8; ++i) bar += "\u2588";
    bar += kEighths[eighths % 8];
    return bar;
}

std::string render_text(const std::string& index_name, std::int16_t cutoff, const Report& report,
                        bool bars, bool weakest_list) {
    std::string out;
    const std::int64_t questions = report.whole_pool.questions;
    append_format(out, "Index file %s: %lld question%s, cutoff %d\n\n", quoted_name(index_name).c_str(),
           static_cast<long long>(questions), questions == 1 ? "" : "s", cutoff);
    append_table(out, report, bars);
    if (weakest_list) {
        out += "\n";
        append_weakest(out, report);
    }
    return out;
}

std::string csv_field(const std::string& bytes) {
    bool quote = !bytes.empty() && (bytes.front() == ' ' || bytes.back() == ' ');
    for (const char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == ',' || ch == '"' || byte < 0x20 || byte == 0x7F) quote = true;
    }
    if (!quote) return bytes;
    std::string out = "\"";
    for (const char ch : bytes) {
        if (ch == '"') out += '"';
        out += ch;
    }
    return out + "\"";
}

std::string render_csv(const Report& report) {
    std::string out = "Topic";
    for (const char* name : kColumnNames) out += std::string(",") + name;
    out += "\r\n";
    const auto add_row = [&out](const std::string& topic, const TopicRow& row) {
        out += csv_field(topic);
        append_format(out, ",%lld,%lld,%lld,%lld,%lld,%lld,%lld\r\n", static_cast<long long>(row.questions),
               static_cast<long long>(row.closed), static_cast<long long>(row.open),
               static_cast<long long>(row.never_answered), static_cast<long long>(row.answered),
               static_cast<long long>(row.correct),
               static_cast<long long>(score_percent(row.correct, row.answered)));
    };
    for (const TopicRow& row : report.topics) add_row(row.topic, row);
    add_row(kWholePoolLabel, report.whole_pool);
    return out;
}
