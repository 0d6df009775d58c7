// A multiple-choice question's text as its screen shows it: the choices found in the
// pool's text (pool/choices.h) in an order of their own, lettered A to D from the top
// down, and the letters of the screen and of the pool told one from the other. The drill
// and the practice exam both show their questions through it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pool/choices.h"

struct ShownChoices {
    std::string_view pool_text;  // the text as the pool holds it; must outlive this
    Choices choices;             // found in pool_text
    Arrangement arrangement;     // their places on the screen (count 0: the text as it is)
    std::string text;            // what the screen shows
};

// The choices of `pool_text` in a new order drawn from `seed` (shuffle_choices): a text
// whose choices cannot be found, or may not move, is shown as it is.
void shuffle_shown_choices(std::string_view pool_text, std::uint32_t seed, ShownChoices& shown);
// The same in an order kept from an earlier showing of the same question.
void show_choices_in(std::string_view pool_text, const Arrangement& arrangement, ShownChoices& shown);

// The pool's letter of the choice that `screen_key` ('A' to 'D') stands for on the screen;
// any other key as it is.
char pool_key(const ShownChoices& shown, char screen_key);
// The letter on the screen of the pool's `pool_letter` (the answer letter): what every
// message names. A letter that is no choice shown stays as it is.
char shown_letter(const ShownChoices& shown, char pool_letter);
// The words of the choice at `screen_key` on one line (choice_text), or none.
std::optional<std::string> shown_choice_text(const ShownChoices& shown, char screen_key);
