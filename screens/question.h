// The question screen of the drill and of the practice exam, and the review's: a header
// row, a rule across the whole width, the question's text as the pool holds it, and below
// it the prompt and what follows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "console/frame.h"
#include "console/keys.h"
#include "screens/transcript.h"

// The 24-character date text, e.g. "Sun Dec 20 02:03:04 2026" (day with a leading zero).
inline constexpr std::size_t kDateTextBytes = 25;
void write_date_text(const std::tm& local, char (&text)[kDateTextBytes]);
std::string format_date_text(const std::tm& local);
// The date text of `when` in local time.
void local_date_text(std::time_t when, char (&text)[kDateTextBytes]);

struct QuestionModel {
    std::string id;  // the question's ID, bytes from the pool
    // The header's middle: a drill's counters and open count, or an exam's "Question
    // number of count".
    bool exam = false;
    int answered = 0, correct = 0, in_row = 0, open = 0;
    std::size_t number = 0, count = 0;
    bool flagged = false;   // an exam's question flagged to look at again
    std::string time_left;  // an exam's time left, "12:05", or empty without a limit
    char date[kDateTextBytes] = {};
    std::string_view text;    // what could be read of the question's text
    bool unreadable = false;  // the text could not be read whole: the message follows it
    Transcript below;         // the prompt and what follows it
};

// The screen's rows. The header is one row: at a width where the header and the date
// fit, "ID     [a/b/c]     > N open questions <" (or "ID     Question n of m", then
// "  FLAGGED" and "  12:05 left" where they are) with the date flush right, the whole
// width exactly; narrower, without the date; narrower still with the words around the
// open count (or the exam's words) shortened, then dropped; the ID and the counters
// always stay, cut at the row's end only where nothing else is left. The rows from the
// prompt on stay at the bottom of a window that pages.
void draw_question(const QuestionModel& question, Size size, FrameWriter& out);

// The keys of the answer prompts.
inline constexpr KeyTable kMultipleChoiceKeys = key_table({Key::a, Key::b, Key::c, Key::d, Key::enter, Key::x});
inline constexpr KeyTable kSelfGradedKeys = key_table({Key::y, Key::n, Key::enter, Key::x});
// The same on a question that names a figure: V shows it.
inline constexpr KeyTable kMultipleChoiceFigureKeys =
    key_table({Key::a, Key::b, Key::c, Key::d, Key::enter, Key::x, Key::v});
inline constexpr KeyTable kSelfGradedFigureKeys = key_table({Key::y, Key::n, Key::enter, Key::x, Key::v});
// A pause: any key goes on.
inline constexpr KeyTable kAnyKey = key_table({}, true);

// The letter a key answers or ends with: 'A' to 'D', 'Y', 'N', 'X' (end of input too),
// 'V', 13 for Enter, 0 for any other key.
int key_letter(Key key);
