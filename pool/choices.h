// The choices of a multiple-choice question, found in its text, and a new order for
// them. Pure: the text comes in as bytes, a new text goes out.
//
// Finding the choices. The text is taken line by line; a line ends at a line feed, the
// carriage returns right before it belonging to its line end, and the last line may
// have no line end at all.
// - An answer line starts, in its very first column, with a capital letter, a full stop
//   and a space: "A. Volt". Carriage returns are skipped while the start is read, as the
//   pool format drops them. An indented line is never an answer line: converted pools
//   indent the lines that continue a choice, and one of those may start with "B. ".
// - The first line that starts "A. " opens the choices; the lines before it are the
//   question itself, whatever they hold.
// - A choice is its answer line and the lines that continue it, up to the next answer
//   line, a blank line (blanks only, up to a NUL), or the end of the text.
// - From "A. " on, the answer lines must be A, B, C, D in that order, without a gap or
//   a letter twice; a line of that shape with any other letter, a small one included
//   ("E. ", "b. "), leaves the text as it is.
// - Only blank lines may stand between two choices. After the last choice and a blank
//   line, lines that are not answer lines may follow ("(Figure: circuit-2.png)"); they
//   keep their place.
// - A choice that holds the mark of another one, a blank, a capital A to D, a full
//   stop and then a blank or the end of the line ("A. Volt  B. Watt", or a line that
//   continues a choice with "   C. Ohm"), leaves the text as it is.
// - At least two choices. Otherwise the text is as it is: shown in the pool's order.
//
// Fixed choices. A choice that speaks of the others keeps its place, and so do the
// choices it names. Words are compared without regard to case. A choice speaks of the
// others when
// - it says "the above" ("All of the above", "None of the above"): then every choice
//   after it keeps its place as well, so that "above" stays true;
// - it says "of these" or "of those" ("All of these choices are correct",
//   "None of these");
// - it says "the others", or holds the word "choices" or "answers";
// - it says "all of them", "none of them", "both of them", "neither of them",
//   "either of them" or "any of them";
// - its only word is "all", "none", "both" or "neither";
// - it names a choice by its letter, one letter standing as a word of its own:
//   - two letters joined by "and", "or", "nor", "&" or a comma, in either case
//     ("Both A and B", "A and C", "Neither A nor B", "A, B or D");
//   - a capital letter after "only", "except", "not", "choice", "choices", "answer" or
//     "answers", or before "only" ("Only B", "C only").
//   A letter alone is not taken as a name: "A resistor", "3 A" and "Vitamin C" name no
//   choice. A choice that names only its own letter does not speak of the others.
// The other choices, the movable ones, are shuffled over the places they leave free.
//
// The new text holds the same bytes as the old one, except that the choices' lines move
// with their choices and the first line of each gets the letter of its place, so the
// letters stay A, B, C, D from the top of the screen down. Each line end stays where it
// was: the n-th line of the new text ends as the n-th line of the old one did (LF or
// CR LF, or nothing for a last line without one). So the new text is as long as the old.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::size_t kMaxChoices = 4;

// Why a text is shown as it is, or that its choices were found.
enum class ChoicesLayout {
    found,
    no_choice_a,           // no line starts "A. "
    letter_out_of_order,   // a gap, a letter twice, out of order, or not A to D
    text_between_choices,  // a line that is neither blank nor an answer line after a
                           // blank line in the choices, followed by another choice
    choices_on_one_line,   // a choice holds the mark of another one
    single_choice,         // "A. " and no other choice
};

// One choice, as byte offsets into the text it was found in.
struct Choice {
    std::size_t begin = 0;   // its answer line's first byte
    std::size_t end = 0;     // just past its last line's line end
    std::size_t letter = 0;  // its letter
    std::size_t body = 0;    // just past the space after its letter's full stop
    bool fixed = false;      // keeps its place
};

struct Choices {
    ChoicesLayout layout = ChoicesLayout::no_choice_a;
    std::size_t count = 0;  // 2 to 4 when found, else 0
    std::array<Choice, kMaxChoices> choice{};  // in the pool's order, A first
};

Choices find_choices(std::string_view text);

// An order of the choices on the screen, made by pool_order or shuffle_choices and kept
// as long as the question is to look the same (an exam's question gone back to).
// shown[p] is the pool's index (0 for A) of the choice at screen place p. A count of 0
// stands for a text shown as it is: then every letter is its own.
struct Arrangement {
    std::size_t count = 0;
    std::array<std::uint8_t, kMaxChoices> shown{0, 1, 2, 3};
};

// The pool's order.
Arrangement pool_order(const Choices& choices);

// A new order drawn with the standard's Mersenne Twister from `seed`: every order that
// keeps the fixed choices in place is as likely as the others, the pool's order
// included. The same choices and seed give the same order with every standard library.
Arrangement shuffle_choices(const Choices& choices, std::uint32_t seed);

// The key pressed on the screen to the pool's letter of the choice shown there, and
// the pool's letter to the screen's. A letter A to D of either case within the count
// comes back in its case; any other key comes back unchanged.
char pool_letter(const Arrangement& arrangement, char screen_key);
char screen_letter(const Arrangement& arrangement, char pool_key);

// The text as the screen shows it in `arrangement`: the text itself for a count of 0 or
// an arrangement of another count than `choices`, which were found in this text.
std::string render_choices(std::string_view text, const Choices& choices,
                           const Arrangement& arrangement);

// The words of the choice shown at `screen_key` (A to D, either case), without its
// letter, on one line: its lines' blanks at either end dropped, the lines joined by one
// space ("Your answer: B. <text>"). None for a text shown as it is or a letter beyond
// the count.
std::optional<std::string> choice_text(std::string_view text, const Choices& choices,
                                       const Arrangement& arrangement, char screen_key);
