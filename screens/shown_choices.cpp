#include "screens/shown_choices.h"

void show_choices_in(std::string_view pool_text, const Arrangement& arrangement, ShownChoices& shown) {
    shown.pool_text = pool_text;
    shown.choices = find_choices(pool_text);
    shown.arrangement = arrangement.count == shown.choices.count ? arrangement : Arrangement{};
    shown.text = render_choices(pool_text, shown.choices, shown.arrangement);
}

void shuffle_shown_choices(std::string_view pool_text, std::uint32_t seed, ShownChoices& shown) {
    shown.pool_text = pool_text;
    shown.choices = find_choices(pool_text);
    shown.arrangement = shuffle_choices(shown.choices, seed);
    shown.text = render_choices(pool_text, shown.choices, shown.arrangement);
}

char pool_key(const ShownChoices& shown, char screen_key) { return pool_letter(shown.arrangement, screen_key); }

char shown_letter(const ShownChoices& shown, char pool_letter) {
    return screen_letter(shown.arrangement, pool_letter);
}

std::optional<std::string> shown_choice_text(const ShownChoices& shown, char screen_key) {
    return choice_text(shown.pool_text, shown.choices, shown.arrangement, screen_key);
}
