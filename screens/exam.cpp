#include "screens/exam.h"

#include <algorithm>
#include <cstdio>

#include "console/banner.h"

namespace {

const char* plural(std::size_t n) { return n == 1 ? "" : "s"; }

void write_files(const ExamIntroductionModel& m, FrameWriter& out) {
    out.print(" Pool file: \"%s\"\nIndex file: \"%s\"\n", m.pool_name.c_str(), m.index_name.c_str());
}

void write_full_introduction(const ExamIntroductionModel& m, FrameWriter& out) {
    const std::size_t count = m.questions;
    const std::size_t topics = m.topics;
    write_banner(out);
    out.text(
        "Please refer to the file STUDY.DOC for information regarding the\n"
        "use and distribution of this program.\n\n");
    write_files(m, out);
    if (count == topics)
        out.print("This practice exam has %zu question%s, one from each of %zu topic%s.\n", count, plural(count),
                  topics, plural(topics));
    else if (count < topics)
        out.print("This practice exam has %zu question%s, one from each of %zu of the %zu topics.\n", count,
                  plural(count), count, topics);
    else
        out.print("This practice exam has %zu questions from all %zu topic%s.\n", count, topics, plural(topics));
    out.print("The pass mark is %d%%: %d right answer%s of %zu.\n", m.pass_percent, m.pass_count,
              plural(static_cast<std::size_t>(m.pass_count)), count);
    if (!m.chance.empty()) out.print("%s\n", m.chance.c_str());
    if (m.minutes > 0)
        out.print("The time limit is %d minute%s: then the exam ends by itself.\n", m.minutes,
                  plural(static_cast<std::size_t>(m.minutes)));
    out.print("The draw's seed is %u: --seed %u draws the same exam again.\n\n", m.seed, m.seed);
    out.text(
        "NOTE: Right (or N) goes to the next question and Left (or P) back, where a\n"
        "      new answer replaces the one you gave. ENTER leaves a question for\n"
        "      later, F flags it to look at again, X asks whether to end the exam.\n\n"
        "NOTE: Your answers are counted in the index when the exam ends; then you\n"
        "      see how you did. Questions not answered count as wrong.\n\n");
}

void write_short_introduction(const ExamIntroductionModel& m, FrameWriter& out) {
    const std::size_t count = m.questions;
    const std::size_t topics = m.topics;
    write_banner(out);
    write_files(m, out);
    if (count == topics)
        out.print("%zu question%s, one of each topic.\n", count, plural(count));
    else if (count < topics)
        out.print("%zu question%s from %zu of the %zu topics.\n", count, plural(count), count, topics);
    else
        out.print("%zu questions from all %zu topic%s.\n", count, topics, plural(topics));
    out.print("Pass mark %d%%: %d of %zu right.\n", m.pass_percent, m.pass_count, count);
    if (!m.chance.empty()) out.print("%s\n", m.chance.c_str());
    if (m.minutes > 0) out.print("Time limit %d minute%s.\n", m.minutes, plural(static_cast<std::size_t>(m.minutes)));
    out.print("Seed %u (--seed %u draws it again).\n", m.seed, m.seed);
    out.text("Right/N: next. Left/P: back. ENTER: later. F: flag. X: end.\n");
}

void write_count(const char* what, const std::vector<std::size_t>& numbers, FrameWriter& out) {
    out.print("%s %zu", what, numbers.size());
    if (!numbers.empty()) out.print(" (%s %s)", numbers.size() == 1 ? "question" : "questions", number_runs(numbers).c_str());
    out.text("\n");
}

int count_columns(const TopicLine& t) {
    char text[48];
    return std::snprintf(text, sizeof text, "%d of %d", t.missed, t.asked);
}

int name_columns(const TopicLine& t, FrameWriter& out) {
    return t.topic.empty() ? 11 : out.pool_columns(t.topic);
}

void write_topic(const TopicLine& t, int name_width, int count_width, bool last_in_row, FrameWriter& out) {
    out.text("  ");
    // A topic's bytes come from the pool: shown the way its IDs are.
    int used = 11;
    if (t.topic.empty()) {
        out.text("(no prefix)");
    } else {
        used = out.pool_columns(t.topic);
        out.pool_text(t.topic);
    }
    out.print("%*s  %d of %d", std::max(0, name_width - used), "", t.missed, t.asked);
    if (!last_in_row) out.print("%*s", std::max(0, count_width - count_columns(t)), "");
}

// The missed questions of each topic in `columns` columns, filled column by column.
void write_topics(const ExamResultModel& m, int columns, FrameWriter& out) {
    int name_width = 0, count_width = 0;
    for (const TopicLine& t : m.topics) {
        name_width = std::max(name_width, name_columns(t, out));
        count_width = std::max(count_width, count_columns(t));
    }
    const int n = static_cast<int>(m.topics.size());
    if (columns <= 0) {
        const int cell = 2 + name_width + 2 + count_width;
        columns = std::max(1, (out.cols() - 1) / cell);
    }
    const int rows = (n + columns - 1) / columns;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int i = c * rows + r;
            if (i >= n) break;
            const bool last_in_row = c + 1 == columns || (c + 1) * rows + r >= n;
            write_topic(m.topics[static_cast<std::size_t>(i)], name_width, count_width, last_in_row, out);
        }
        out.text("\n");
    }
}

}  // namespace

void draw_exam_introduction(const ExamIntroductionModel& m, Size size, FrameWriter& out) {
    write_full_introduction(m, out);
    if (size.rows > 0 && out.kept_rows() > static_cast<std::size_t>(size.rows)) {
        out.restart();
        write_short_introduction(m, out);
    }
    out.begin_bottom();
    out.text("Press any key to begin");
}

std::string number_runs(const std::vector<std::size_t>& numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t last = i;
        while (last + 1 < numbers.size() && numbers[last + 1] == numbers[last] + 1) ++last;
        if (!text.empty()) text += ", ";
        text += std::to_string(numbers[i]);
        if (last > i) text += "-" + std::to_string(numbers[last]);
        i = last + 1;
    }
    return text;
}

void draw_exam_end_check(const ExamEndCheckModel& m, Size, FrameWriter& out) {
    write_banner(out);
    out.text("\n");
    write_count("Answered:", m.answered, out);
    write_count("Not answered:", m.not_answered, out);
    write_count("Flagged:", m.flagged, out);
    if (!m.time_left.empty()) out.print("\nTime left: %s\n", m.time_left.c_str());
    if (!m.not_answered.empty()) out.text("\nThe questions not answered count as wrong.\n");
    out.text("\n");
    out.begin_bottom();
    out.text("End the exam now? (Y/N) ");
}

void draw_exam_result(const ExamResultModel& m, Size size, FrameWriter& out) {
    write_banner(out);
    out.print("\nScore: %d of %d (%d%%)\n", m.correct, m.questions, m.percent);
    out.print("%s (pass mark %d%%: %d of %d)\n", m.passed ? "PASSED" : "FAILED", m.pass_percent, m.pass_count,
              m.questions);
    if (!m.time_taken.empty()) out.print("Time: %s\n", m.time_taken.c_str());
    const auto n = static_cast<std::size_t>(m.not_answered);
    if (m.time_up && n == 0)
        out.text("The time ran out.\n");
    else if (m.time_up)
        out.print("The time ran out: %zu question%s %s not answered.\n", n, plural(n), n == 1 ? "was" : "were");
    else if (m.ended_early)
        out.print("The exam was ended early: %zu question%s %s not answered.\n", n, plural(n), n == 1 ? "was" : "were");
    if (!m.problems.empty()) {
        out.text("\n", Stream::err);
        out.text(m.problems, Stream::err);
    }
    if (m.missed == 0) {
        out.text("\nNo question was missed.\n\n");
        out.begin_bottom();
        out.text("Press any key to end");
        return;
    }
    out.text("\nMissed questions by topic:\n");
    // One topic a row where the whole screen fits; else as many columns as fit.
    const std::size_t rows_in_one_column = out.rows() + m.topics.size() + 1;
    const bool one_column = size.rows <= 0 || rows_in_one_column <= static_cast<std::size_t>(size.rows);
    write_topics(m, one_column ? 1 : 0, out);
    out.begin_bottom();
    if (!m.reviewable)
        out.text("\nPress any key to end");
    else if (m.missed == 1)
        out.text("\nPress any key to review the missed question, X to end");
    else
        out.print("\nPress any key to review the %zu missed questions, X to end", m.missed);
}
